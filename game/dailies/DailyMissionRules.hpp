#pragma once
// DailyMissionRules: the three daily missions (easy, normal, hard), their counters, points and
// four chests. The day rolls over at local midnight before any counter moves, so a counter
// earned before the mission tab is first opened that day is kept. Only missions on a counter
// the game really advances are drawn.
#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class DailyMissionRules {
  public:
    enum Tier { Easy = 0, Normal = 1, Hard = 2 };
    static constexpr int kTiers = 3;
    static constexpr int kChests = 4;
    static constexpr int kBarPoints = 50;
    static constexpr std::string_view kKeyLastQuest = "lastQuest";
    static constexpr std::string_view kKeyPoint = "point";
    static constexpr std::string_view kKeyWin = "win";
    static constexpr std::string_view kKeyWatchAds = "watchAds";
    static constexpr std::string_view kKeyCollectGold = "collectGold";
    static constexpr std::string_view kKeyUseItemSkip = "useItemSkip";
    // Mission states.
    static constexpr int kOpen = 0, kDone = 1, kClaimed = 2;

    struct Mission {
        std::string_view counter;
        int target;                   // done when the counter reaches it
        std::string_view targetText;  // "/4"
    };
    static const std::vector<Mission>& Table(Tier tier);
    // Indexes of the missions of a tier that can be drawn (their counter is advanced by play).
    static std::vector<int> Drawable(Tier tier);

    static std::string_view StateKey(Tier tier);  // "questE" ...
    static std::string_view DrawnKey(Tier tier);  // "nhanQuestE" ...
    static int State(Tier tier);
    static int Drawn(Tier tier);
    static float Counter(std::string_view counter);

    // Starts a new mission day when none is stored, it is unreadable, or the local date moved
    // on: states 0, every counter 0, a fresh draw. Answers whether it did.
    static bool RollDayOver(EpochSeconds now, std::mt19937& random);
    // Adds to a daily counter, after rolling the day over; marks missions done.
    static void Add(std::string_view counter, float amount, EpochSeconds now);
    // Marks done every open mission whose counter passes its test.
    static void Refresh();
    // Pays a done mission (coins, points, and 2 more points when it completes all three) and
    // marks it claimed, in one transaction. Answers whether it paid.
    static bool Claim(Tier tier);
    // The coins a claim of the tier pays.
    static int CoinsOf(Tier tier);
    // What the drawn mission asks, in the player's words ("通关关卡").
    static std::string Description(Tier tier);
    // The progress text: the counter's value followed by the target text.
    static std::string ProgressText(Tier tier);

    struct Chest {
        int points;
        int coins;
    };
    static constexpr std::array<Chest, kChests> kChestTable = {
        {{8, 1000}, {15, 2000}, {30, 3000}, {45, 5000}}};
    static bool ChestOpened(int chest);
    // Opens a chest whose points are reached, in one transaction. When all four are open the
    // bar starts again, keeping the points beyond the last chest.
    static bool OpenChest(int chest);

    static std::mt19937& Random();
};

}  // namespace ef::game
