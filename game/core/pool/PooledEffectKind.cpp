/*
 * Turns an effect kind into the text that its pooled copies carry as their object name.
 */
#include "game/core/pool/PooledEffectKind.hpp"

#include <array>
#include <string_view>

namespace ef::game {

std::string NameTemplatePoolName(PooledEffectKind kind) {
    static constexpr std::array<std::string_view, kNameTemplatePoolCount> kNames = {
        "DeadFireVFX",
        "DeadIceVFX",
        "StarReviveFireVFX",
        "StarReviveIceVFX",
        "ChangeCharacterVFXRed",
        "ChangeCharacterVFXBlue",
        "SmokeRuns",
        "RockFallBreak",
    };
    // The table is indexed by value, so its order must follow the enumeration: 6 gives
    // "SmokeRuns", while 8 gives "8".
    const int v = static_cast<int>(kind);
    if (v >= 0 && v < kNameTemplatePoolCount) return std::string(kNames[size_t(v)]);
    return std::to_string(v);
}

}  // namespace ef::game
