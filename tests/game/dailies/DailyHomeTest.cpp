// The daily pages as a player meets them: pages of the shipped home scene, opened by its
// buttons and by its entry sequence, their rewards credited once and flying into the top bar.
#include <gtest/gtest.h>

#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/dailies/SpinManager.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

EpochSeconds Utc(const char* text) {
    return StoredTime::Parse(text, StoredTime::LegacyZone::Utc).value();
}

class DailyHome : public HomeFixture {
  protected:
    DailyHome() { ef::WallClock::SetNow(Utc("2027-03-01 12:00:00")); }
    float Coins() const { return GameConfig::Gold(); }
    // The pop-in of a page takes a moment.
    void Open(std::string_view button) {
        Tap(button);
        Seconds(0.4f);
    }
};

TEST_F(DailyHome, TheDailyButtonOpensTheStreakWhoseClaimPaysOnceAndFliesIn) {
    GameConfig::SetGold(100);
    LoadHome();
    Open("DailyButton");
    EXPECT_EQ(currentPage(), "DailyPage");
    ASSERT_TRUE(Shown("DailyPopup/ClaimButton"));
    EXPECT_TRUE(Shown("PlayButtonBig")) << "the home screen stays under the popup";
    Tap("DailyPopup/ClaimButton");
    // Credited at the claim; the icons only bring the counter up to it.
    EXPECT_EQ(Coins(), 2100);
    EXPECT_EQ(flyIn()->Pending(FlyingItemType::Coin), 2000);
    Seconds(3);
    EXPECT_EQ(flyIn()->Pending(FlyingItemType::Coin), 0);
    EXPECT_EQ(Coins(), 2100);
    EXPECT_FALSE(Shown("DailyPopup/ClaimButton"));
    EXPECT_TRUE(Shown("DailyPopup/Countdown"));
    Tap("DailyPopup/CloseButton");
    Seconds(0.4f);
    EXPECT_EQ(currentPage(), "HomePage");
    EXPECT_FALSE(Shown("DailyPopup"));
    // Opened again the same day: nothing more to claim.
    Open("DailyButton");
    EXPECT_FALSE(Shown("DailyPopup/ClaimButton"));
    EXPECT_EQ(Coins(), 2100);
}

TEST_F(DailyHome, TheGiftPopupComesOnADueVisitPaysOnceAndHandsTheScreenBack) {
    const struct {
        const char* what;
        int taken, lastGift, level;
        bool due;
    } cases[] = {
        {"first gift past level 3", 0, 0, 4, true},
        {"first gift before level 4", 0, 0, 3, false},
        {"taken on 31 December, now 1 January", 1, 20261231, 9, true},
        {"taken today", 1, 20270101, 9, false},
        {"all seven taken", 7, 20261231, 9, false},
    };
    ef::WallClock::SetNow(Utc("2027-01-01 09:00:00"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ef::Prefs::SetInt(DailyGift::kKeyDay, c.taken);
        ef::Prefs::SetInt(DailyGift::kKeyFirstDate, c.lastGift);
        GameConfig::SetLevelUnlocked(c.level - 1);
        GameConfig::SetCurrentLevel(c.level);
        MainMenuFlags::isHome = true;
        MainMenuFlags::outcomeConsumed = false;
        LoadHome();
        EXPECT_EQ(Shown("DailyGiftPopup"), c.due);
    }
    // The first gift, claimed: 2000 coins, once.
    ef::Prefs::SetInt(DailyGift::kKeyDay, 0);
    ef::Prefs::SetInt(DailyGift::kKeyFirstDate, 0);
    GameConfig::SetCurrentLevel(5);
    GameConfig::SetGold(0);
    MainMenuFlags::outcomeConsumed = false;
    LoadHome();
    ASSERT_TRUE(Shown("DailyGiftPopup"));
    EXPECT_FALSE(Shown("DailyGiftPopup/Claim")) << "the plain claim comes after 3 s";
    Seconds(3);
    Tap("DailyGiftPopup/Claim");
    EXPECT_EQ(Coins(), 2000);
    EXPECT_FALSE(Shown("DailyGiftPopup/Claim"));
    EXPECT_FALSE(Find("DailyGiftPopup/ClaimX2")->GetComponent<ef::ui::Button>()->interactable);
    EXPECT_EQ(DailyGift::Taken(), 1);
    Seconds(1.5f);
    EXPECT_FALSE(Shown("DailyGiftPopup"));
    EXPECT_TRUE(Shown("PlayButtonBig"));
    Seconds(3);
    EXPECT_EQ(Coins(), 2000);
}

TEST_F(DailyHome, TheSpinButtonOpensTheWheelWhoseMilestoneAndPrizeArePaidOnce) {
    GameConfig::SetCountSpin(2);  // the first milestone: 3000 coins
    LoadHome();
    Open("SpinButton");
    EXPECT_EQ(currentPage(), "SpinPage");
    ASSERT_TRUE(Shown("SpinPopup/RewardPanel"));
    ASSERT_TRUE(Shown("SpinPopup/Get2"));
    EXPECT_FALSE(Shown("SpinPopup/Double"));
    EXPECT_EQ(TextOf("SpinPopup/Prize"), "3000 金币!");
    Tap("SpinPopup/Get2");
    EXPECT_EQ(Coins(), 3000);
    EXPECT_EQ(GameConfig::CollectedSpincount(), 1);
    EXPECT_FALSE(Shown("SpinPopup/RewardPanel"));
    // A free spin: the close button waits for the wheel.
    Frames(1);  // the panel's dim leaves the pointer's targets a frame later
    Tap("SpinPopup/FreeSpin");
    ASSERT_TRUE(SpinRules::PendingSlot());
    EXPECT_FALSE(Find("SpinPopup/CloseButton")->GetComponent<ef::ui::Button>()->interactable);
    Seconds(10.6f);
    ASSERT_TRUE(Shown("SpinPopup/RewardPanel"));
    Seconds(3);  // the plain collect of a prize that can be doubled comes 3 s later
    ASSERT_TRUE(Shown("SpinPopup/Collect"));
    const SpinRules::Prize prize =
        SpinRules::PrizeOf(SpinRules::Wheel{}, *SpinRules::PendingSlot());
    const float hearts = GameConfig::Heart();
    Tap("SpinPopup/Collect");
    EXPECT_EQ(Coins(), 3000.0f + static_cast<float>(prize.coins));
    EXPECT_EQ(GameConfig::Heart(), hearts + static_cast<float>(prize.hearts));
    EXPECT_FALSE(SpinRules::PendingSlot());
    Tap("SpinPopup/CloseButton");
    Seconds(0.4f);
    EXPECT_EQ(currentPage(), "HomePage");
    EXPECT_TRUE(GameConfig::TutorialClickBtnSpin());
}

// The wheel's prize comes half a second after the stop; one that can be doubled offers only the
// doubling for three seconds, also when it is offered again after the popup was closed; a new
// skin is collected at once.
TEST_F(DailyHome, TheWheelsPrizeWaitsForTheStopAndItsPlainCollectWaitsForTheDoubling) {
    GameConfig::SetCountSpin(10);  // no milestone due before 20 spins
    GameConfig::SetCollectedSpincount(3);
    // Every draw lands on `slot`; the wheel reads its weights when it first opens.
    const auto wheelOn = [](int slot) {
        std::vector<int>& weights = API::Instance()->ApiInfor.listPercentageSpin;
        weights.assign(SpinRules::kSlots, 0);
        weights[static_cast<size_t>(slot)] = 100;
    };
    LoadHome();
    wheelOn(1);  // one heart, doublable
    Open("SpinButton");
    Tap("SpinPopup/FreeSpin");
    ASSERT_EQ(SpinRules::PendingSlot(), 1);
    const SpinManager* wheel = rt->scenes().activeScene()->FindObjectOfType<SpinManager>(true);
    ASSERT_NE(wheel, nullptr);
    for (int frame = 0; frame < 11 * 60 && wheel->isStarted; ++frame) Frames(1);
    ASSERT_FALSE(wheel->isStarted);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("SpinPopup/RewardPanel")) << "0.5 s after the stop";
    Seconds(0.2f);
    ASSERT_TRUE(Shown("SpinPopup/RewardPanel"));
    EXPECT_TRUE(Shown("SpinPopup/Double"));
    EXPECT_FALSE(Shown("SpinPopup/Collect"));
    Seconds(2.7f);
    EXPECT_FALSE(Shown("SpinPopup/Collect"));
    Seconds(0.4f);
    ASSERT_TRUE(Shown("SpinPopup/Collect"));
    float hearts = GameConfig::Heart();
    Tap("SpinPopup/Collect");
    EXPECT_EQ(GameConfig::Heart(), hearts + 1);
    EXPECT_FALSE(SpinRules::PendingSlot());

    // A turn that never finished (the game killed mid-turn), offered at the next start: the
    // same offer and the same wait.
    ASSERT_TRUE(SpinRules::StartTurn(SpinRules::Wheel{}, 1, false, ef::WallClock::UtcNow()));
    LoadHome();
    Open("SpinButton");
    ASSERT_TRUE(Shown("SpinPopup/RewardPanel"));
    EXPECT_TRUE(Shown("SpinPopup/Double"));
    Seconds(2.4f);
    EXPECT_FALSE(Shown("SpinPopup/Collect"));
    Seconds(0.4f);
    ASSERT_TRUE(Shown("SpinPopup/Collect"));
    hearts = GameConfig::Heart();
    Tap("SpinPopup/Collect");
    EXPECT_EQ(GameConfig::Heart(), hearts + 1);

    // A new skin: no doubling, collected at once.
    LoadHome();
    wheelOn(3);  // skin 16
    Open("SpinButton");
    TapForVideo("SpinPopup/VideoSpin");
    AnswerReward(true);
    ASSERT_EQ(SpinRules::PendingSlot(), 3);
    Seconds(10.7f);
    ASSERT_TRUE(Shown("SpinPopup/RewardPanel"));
    EXPECT_FALSE(Shown("SpinPopup/Double"));
    ASSERT_TRUE(Shown("SpinPopup/Collect"));
    Tap("SpinPopup/Collect");
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(SpinRules::kSkinSlotSixteen));
}

// The daily button calls for attention while a streak claim is open, and stops once it is
// taken.
TEST_F(DailyHome, TheDailyButtonCallsForAttentionWhileAClaimIsOpen) {
    LoadHome();
    Seconds(1.1f);
    ASSERT_TRUE(Shown("DailyButton/Noti"));
    Open("DailyButton");
    Tap("DailyPopup/ClaimButton");
    Tap("DailyPopup/CloseButton");
    Seconds(1.1f);
    EXPECT_FALSE(Shown("DailyButton/Noti"));
    ef::WallClock::Advance(24 * 3600);  // the next UTC day opens the next claim
    Seconds(1.1f);
    EXPECT_TRUE(Shown("DailyButton/Noti"));
}

TEST_F(DailyHome, TheShopShortcutsOpenTheirTabsAndAVideoPaysOnce) {
    LoadHome();
    Open("DailyButton");
    Tap("DailyPopup/BuyStamina");
    Seconds(0.4f);
    EXPECT_EQ(currentPage(), "ShopPage");
    EXPECT_TRUE(Shown("ShopPopup/Page4"));
    EXPECT_FALSE(Shown("ShopPopup/Page0"));
    EXPECT_TRUE(Shown("ShopPopup/Tab4Selected"));
    EXPECT_FALSE(Shown("ShopPopup/Tab4"));
    Tap("ShopPopup/Tab3");
    ASSERT_TRUE(Shown("ShopPopup/Page3"));
    const float coins = API::RecordOf(&API::gameRemote).RequestCoinCount;
    EXPECT_EQ(TextOf("ShopPopup/Page3/Amount"), "+" + std::to_string(static_cast<int>(coins)));
    TapForVideo("ShopPopup/Page3/Watch");
    Tap("ShopPopup/Page3/Watch");  // while its video is up
    AnswerReward(true);
    EXPECT_EQ(RewardsShown(), 1);
    EXPECT_EQ(Coins(), coins);
    Tap("ShopPopup/CloseButton");
    Seconds(0.4f);
    EXPECT_EQ(currentPage(), "HomePage");
    // The home's own shop button opens the same page.
    Open("ShopButton");
    EXPECT_EQ(currentPage(), "ShopPage");
}

TEST_F(DailyHome, TheTimeRewardButtonCountsDownAndItsPagePaysWhenItEnds) {
    LoadHome();
    EXPECT_EQ(TextOf("TimeRewardButton"), "05:00");
    Open("TimeRewardButton");
    EXPECT_EQ(currentPage(), "TimeRewardPage");
    ef::ui::Button* watch = Find("TimeRewardPopup/Watch")->GetComponent<ef::ui::Button>();
    EXPECT_FALSE(watch->interactable);
    ef::WallClock::Advance(299);
    Frames(1);
    EXPECT_FALSE(watch->interactable);
    EXPECT_EQ(TextOf("TimeRewardButton"), "00:01");
    ef::WallClock::Advance(1);
    Frames(1);
    ASSERT_TRUE(watch->interactable);
    Tap("TimeRewardPopup/Watch");
    Frames(2);
    EXPECT_EQ(Coins(), API::RecordOf(&API::gameRemote).RequestCoinCount);
    EXPECT_EQ(TextOf("TimeRewardButton"), "05:00");
    EXPECT_FALSE(watch->interactable);
}

TEST_F(DailyHome, ThePagesSpeakTheChosenLanguage) {
    CustomLocalization::SetLanguage("English");
    ef::Prefs::SetInt(DailyGift::kKeyDay, 0);
    GameConfig::SetCurrentLevel(5);
    LoadHome();
    ASSERT_TRUE(Shown("DailyGiftPopup"));
    EXPECT_EQ(TextOf("DailyGiftPopup/Day1/DayName"), "Day 1");
    EXPECT_EQ(TextOf("DailyGiftPopup/Title"), "Daily Gift");
    Find("DailyGiftPopup")->SetActive(false);
    Open("DailyButton");
    EXPECT_EQ(TextOf("DailyPopup/StreakTabSelected"), "Daily Login");
    EXPECT_EQ(TextOf("DailyPopup/Day7/DayName"), "Day 7");
    EXPECT_EQ(TextOf("DailyPopup/Mission0/Coins"), "+ 100 coins");
}

}  // namespace
}  // namespace ef::game::test
