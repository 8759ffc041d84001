#pragma once
// The events of the bus. Values are fixed: the arena events 13..22 are matched by number in
// saved layouts, so never renumber. The parameter each event carries is noted per value.
#include <cstdint>
#include <string>

namespace ef::game {

enum class EventID : int32_t {
    UpdateData = 0,
    Victory = 1,
    UpdateCoin = 2,
    UpdateShopSkin = 3,
    ActiveMagnet = 4,
    DeActiveMagnet = 5,
    PlayerDead = 6,
    RevivePlayer = 7,
    WatchAd = 8,
    // 9 and 10 have no name in use; they are kept so the values after them stay put.
    Unused9 = 9,
    Unused10 = 10,
    UpdateMagnetTime = 11,
    BannerShowing = 12,  // param: bool, true when a banner is shown, false when hidden
    UpdateStickClashModeGameLevel = 13,
    UpdateStickClashModeCharacterLevel = 14,
    UpdateStickClashModeEnemyLevel = 15,
    StickClashCharacterLevelUp = 16,
    StickClashModeWinStep = 17,
    StickClashModeWinLevel = 18,
    StickClashModeLose = 19,
    StickClashModeNextStep = 20,
    StickClashModeNextLevel = 21,
    StickClashModeReplayLevel = 22,
    PauseGame = 23,
    ContinueGame = 24,
    SetSound = 25,  // param: bool, the new sound-effects setting (true = on)
    SelectPet = 26,
};

inline constexpr int kEventIDCount = 27;

// The event's name as written in log lines ("PauseGame"). The two unnamed values print as
// their number, the way an enumeration value without a name prints.
std::string EventIDName(EventID id);

}  // namespace ef::game
