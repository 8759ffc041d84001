/*
 * Turns an event value into log text through a table indexed by that value, falling back to the
 * number.
 */
#include "game/core/EventID.hpp"

#include <array>
#include <string_view>

namespace ef::game {
namespace {

// Order must follow the enumeration. Too many names fail to compile, but too few leave empty
// entries at the end, which print as numbers.
constexpr std::array<std::string_view, kEventIDCount> kNames = {
    "UpdateData",
    "Victory",
    "UpdateCoin",
    "UpdateShopSkin",
    "ActiveMagnet",
    "DeActiveMagnet",
    "PlayerDead",
    "RevivePlayer",
    "WatchAd",
    "",  // 9: no name
    "",  // 10: no name
    "UpdateMagnetTime",
    "BannerShowing",
    "UpdateStickClashModeGameLevel",
    "UpdateStickClashModeCharacterLevel",
    "UpdateStickClashModeEnemyLevel",
    "StickClashCharacterLevelUp",
    "StickClashModeWinStep",
    "StickClashModeWinLevel",
    "StickClashModeLose",
    "StickClashModeNextStep",
    "StickClashModeNextLevel",
    "StickClashModeReplayLevel",
    "PauseGame",
    "ContinueGame",
    "SetSound",
    "SelectPet",
};

}  // namespace

std::string EventIDName(EventID id) {
    const auto v = static_cast<int32_t>(id);
    // The range test must precede the lookup: 9 gives "9", 40 gives "40".
    if (v < 0 || v >= kEventIDCount || kNames[v].empty()) return std::to_string(v);
    return std::string(kNames[v]);
}

}  // namespace ef::game
