#pragma once
// PooledEffectKind: the kinds of pooled level effects. The values are stored in layouts, so
// never renumber. A pooled copy is named after its kind, and copies are matched by that name.
#include <cstdint>
#include <string>

namespace ef::game {

enum class PooledEffectKind : int32_t {
    DeadFireVFX = 0,
    DeadIceVFX = 1,
    StarReviveFireVFX = 2,
    StarReviveIceVFX = 3,
    ChangeCharacterVFXRed = 4,
    ChangeCharacterVFXBlue = 5,
    SmokeRuns = 6,
    RockFallBreak = 7,
};

inline constexpr int kNameTemplatePoolCount = 8;

// The enumeration name ("SmokeRuns"); a value outside the list prints as its number, the way
// an enumeration value without a name prints.
std::string NameTemplatePoolName(PooledEffectKind kind);

}  // namespace ef::game
