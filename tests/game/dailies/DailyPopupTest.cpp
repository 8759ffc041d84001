// The daily popup, the wheel and the gift as the shipped pages of the home scene.
#include <gtest/gtest.h>

#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/dailies/DailyPopupController.hpp"
#include "game/dailies/DailyRewards.hpp"
#include "game/dailies/SpinManager.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/dailies/StoredTime.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

// Every page is the real one from the home scene, and Click calls a button's onClick directly,
// without a tap position. A hidden button can therefore be clicked too, so a test has to check
// activeSelf itself where being visible matters.
class DailyPopupTest : public HomeFixture {
  protected:
    DailyPopupController& Open() {
        LoadHome();
        MainMenuManager::ShowPage("DailyPage");
        Frames(2);
        DailyPopupController* popup = DailyPopupController::Instance;
        // ASSERT_NE can only be used in a function that returns void, so a helper that returns a
        // reference has to make do with EXPECT_NE.
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static void Click(const ef::Ref<ef::GameObject>& o) {
        o.Get()->GetComponent<ef::ui::Button>()->onClick.Invoke();
    }
};

TEST_F(DailyPopupTest, AClaimShowsTheCountdownAndTheNextDayOffersTheNextStep) {
    const EpochSeconds evening =
        StoredTime::Parse("2027-01-01 23:59:50", StoredTime::LegacyZone::Utc).value();
    // The clock is set before the page opens, so the popup works out the due day from this time.
    // At 23:59:50 exactly ten seconds are left to midnight, which is the countdown checked further
    // down.
    ef::WallClock::SetNow(evening);
    DailyPopupController& popup = Open();
    ASSERT_TRUE(popup.btnClam.Get()->activeSelf());
    // The highlight has no day number to read, so its place is compared with that of the day it
    // should sit on: day[0] now, day[1] after midnight.
    EXPECT_EQ(popup.partical.Get()->anchoredPosition, popup.day[0].Get()->anchoredPosition);
    Click(popup.btnClam);
    EXPECT_EQ(GameConfig::Gold(), 2000);
    EXPECT_FALSE(popup.btnClam.Get()->activeSelf());
    EXPECT_TRUE(popup.imalock[0].Get()->activeSelf());
    EXPECT_FALSE(popup.imalock[1].Get()->activeSelf());
    ef::ui::Text* countdown = popup.textCDBonus.Get();
    ASSERT_TRUE(countdown->gameObject().activeSelf());
    EXPECT_EQ(countdown->text, "00 : 00 : 10");
    // Left open across midnight: the claim comes back by itself.
    ef::WallClock::SetNow(evening + 10);
    // Nothing tells the popup that the clock moved. It has to notice the new day from its own
    // frame updates, which is what these frames allow.
    Frames(3);
    EXPECT_TRUE(popup.btnClam.Get()->activeSelf());
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    EXPECT_EQ(popup.partical.Get()->anchoredPosition, popup.day[1].Get()->anchoredPosition);
    Click(popup.btnClam);
    // The second step pays 5000 on top of the 2000 from the first: 2000 + 5000 = 7000. A reset
    // series would have paid 2000 again and ended at 4000.
    EXPECT_EQ(GameConfig::Gold(), 7000);
}

TEST_F(DailyPopupTest, TheMissionTabShowsTheDrawnMissionsAndPaysAChest) {
    ef::WallClock::SetNow(
        StoredTime::Parse("2027-01-05 12:00:00", StoredTime::LegacyZone::Utc).value());
    DailyPopupController& popup = Open();
    Click(popup.btndailymission);
    EXPECT_TRUE(popup.popDailymission.Get()->activeSelf());
    EXPECT_FALSE(popup.popDailyBonus.Get()->activeSelf());
    EXPECT_TRUE(popup.btndailybonus.Get()->activeSelf());
    // The missions are drawn at random, so only the shape of a progress text such as "0/2" can be
    // checked, not its numbers.
    for (const auto& text : popup.textQuest)
        EXPECT_NE(text.Get()->text.find('/'), std::string::npos);
    for (const auto& text : popup.textDetailQuest) EXPECT_FALSE(text.Get()->text.empty());
    ef::Prefs::SetInt("point", 9);
    // The points were written straight into Prefs behind the popup's back, so it is told to read
    // them again before a chest is clicked.
    popup.RefreshMissions();
    Click(popup.box[0]);
    EXPECT_EQ(GameConfig::Gold(), 1000);
    EXPECT_FALSE(popup.box[0].Get()->activeSelf());
    Click(popup.box[1]);  // 9 points: not yet
    EXPECT_TRUE(popup.box[1].Get()->activeSelf());
}

}  // namespace
}  // namespace ef::game::test

namespace ef::game::test {
namespace {

// Derives from the daily popup's fixture only to share Click; the spin page has its own opener.
class SpinPopupTest : public DailyPopupTest {
  protected:
    // Each call loads the home scene again, so a second call stands for closing and reopening the
    // page. Use the reference it returns from then on, not the earlier one; what carries over is
    // what was stored.
    SpinManager& OpenSpin() {
        LoadHome();
        MainMenuManager::ShowPage("SpinPage");
        Frames(2);
        SpinManager* spin = rt->scenes().activeScene()->FindObjectOfType<SpinManager>(true);
        EXPECT_NE(spin, nullptr);
        return *spin;
    }
    // The slot whose label sits highest on screen: the one under the pointer.
    static int SlotUnderPointer(SpinManager& spin) {
        int best = -1;
        float bestY = -1e9f;
        for (size_t i = 0; i < spin.listItemSpin.size(); ++i) {
            const float y = spin.listItemSpin[i].Get()->transform().position().y;
            if (y > bestY) {
                bestY = y;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
};

// The turn runs on frames while the wall clock stands still. At about 60 frames a second, 300
// frames are 5 s, mid-turn, and 305 more make 605, just past the ten seconds. The next 30 cover
// the half second before the prize panel.
TEST_F(SpinPopupTest, AFreeSpinTurnsTenSecondsStopsOnTheDrawnSlotAndPaysOnce) {
    const EpochSeconds ten =
        StoredTime::Parse("2027-03-28 10:00:00", StoredTime::LegacyZone::Local).value();
    ef::WallClock::SetNow(ten);
    SpinManager& spin = OpenSpin();
    ASSERT_TRUE(spin.btnSpin.Get()->activeSelf());
    Click(spin.btnSpin);
    ASSERT_TRUE(spin.isStarted);
    // The slot is drawn and stored as the turn starts, before the wheel has stopped. It is copied
    // here because collecting the prize clears it, and it is needed afterwards to check the
    // payment.
    const auto slot = SpinRules::PendingSlot();
    ASSERT_TRUE(slot);
    EXPECT_FALSE(spin.btnSpin.Get()->activeSelf());
    Frames(300);
    EXPECT_TRUE(spin.isStarted);
    EXPECT_FALSE(spin.RewardPanel.Get()->activeSelf());
    Frames(305);
    EXPECT_FALSE(spin.isStarted);
    EXPECT_EQ(SlotUnderPointer(spin), *slot);
    EXPECT_FALSE(spin.RewardPanel.Get()->activeSelf()) << "the prize comes 0.5 s after the stop";
    Frames(30);
    EXPECT_TRUE(spin.RewardPanel.Get()->activeSelf());
    // Closed and reopened before collecting: the free spin is used, the prize still waits.
    ef::WallClock::SetNow(ten + 60);
    SpinManager& again = OpenSpin();
    EXPECT_TRUE(again.RewardPanel.Get()->activeSelf());
    EXPECT_FALSE(again.btnSpin.Get()->activeSelf());
    const float gold = GameConfig::Gold();
    const float hearts = GameConfig::Heart();
    // Worked out before collecting, because PrizeOf depends on the skins owned. If the slot gives
    // a skin, asking after the claim would find it owned and answer with coins instead.
    const SpinRules::Prize prize = SpinRules::PrizeOf(SpinRules::Wheel{}, *slot);
    Frames(185);  // a prize that can be doubled offers its plain collect 3 s later
    ASSERT_TRUE(again.nothanksBtn.Get()->activeSelf());
    Click(again.nothanksBtn);
    // Any slot may have been drawn, so the balances are compared with those from before the click.
    // A prize without coins or hearts must leave that balance unchanged.
    EXPECT_EQ(GameConfig::Gold() - gold, static_cast<float>(prize.coins));
    EXPECT_EQ(GameConfig::Heart() - hearts, static_cast<float>(prize.hearts));
    if (prize.skin >= 0) {
        EXPECT_TRUE(GameConfig::IsUnlockedSkin(prize.skin));
    }
    EXPECT_FALSE(SpinRules::PendingSlot());
    EXPECT_TRUE(again.btnSpinAds.Get()->activeSelf());
    // Two hours run from the start of the free turn, not from collecting: 7200 - 60 = 7140
    // seconds, or 01:59:00.
    EXPECT_EQ(again.timePackOfferText.Get()->text, "01:59:00");
    EXPECT_EQ(GameConfig::CountSpin(), 1);
}

}  // namespace
}  // namespace ef::game::test

namespace ef::game::test {
namespace {

TEST_F(DailyPopupTest, TheGiftPopupGivesTodaysGiftOnceAndTheNextOnTheNextLocalDay) {
    ef::WallClock::SetZone("Europe/Berlin");
    // Parsed after SetZone, since the text is local time: 23:30 in Berlin, half an hour before the
    // year ends.
    const EpochSeconds newYearsEve =
        StoredTime::Parse("2026-12-31 23:30:00", StoredTime::LegacyZone::Local).value();
    ef::WallClock::SetNow(newYearsEve);
    GameConfig::SetCurrentLevel(4);
    ef::Prefs::SetInt(DailyGift::kKeyDay, 0);
    LoadHome(3.5f);  // the entry shows the gift; its plain claim comes 3 s later
    DailyRewards* gift = rt->scenes().activeScene()->FindObjectOfType<DailyRewards>(true);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->dayName[0].Get()->text, "天 1");
    EXPECT_EQ(gift->countReward[0].Get()->text, "+ 2000");
    Click(gift->btnClaim);
    EXPECT_EQ(GameConfig::Gold(), 2000);
    EXPECT_FALSE(gift->btnClaim.Get()->activeSelf());
    EXPECT_TRUE(gift->takenMark[0].Get()->activeSelf());
    // Shown again past local midnight, across new year: the next gift is due.
    ef::WallClock::SetNow(newYearsEve + 31 * 60);
    gift->ShowDailyReward();
    EXPECT_TRUE(gift->btnClaim.Get()->activeSelf());
}

}  // namespace
}  // namespace ef::game::test
