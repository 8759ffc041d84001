// The daily popup as a player meets it: the shipped page in the dailies scene.
#include <gtest/gtest.h>

#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameScenes.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/dailies/DailyPopupController.hpp"
#include "game/dailies/StoredTime.hpp"
#include "tests/support/GameFixture.hpp"

namespace ef::game::test {
namespace {

class DailyPopupTest : public GameFixture {
  protected:
    DailyPopupTest() { RegisterGameScenes(rt->scenes()); }

    DailyPopupController& Open() {
        const ef::Status loaded = rt->scenes().LoadSceneImmediate(kDailiesSceneName);
        EXPECT_TRUE(loaded) << loaded.error();
        Frames(2);
        DailyPopupController* popup = DailyPopupController::Instance;
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(rt->headlessFrameTime());
    }
    static void Click(const ef::Ref<ef::GameObject>& o) {
        o.Get()->GetComponent<ef::ui::Button>()->onClick.Invoke();
    }
};

TEST_F(DailyPopupTest, AClaimShowsTheCountdownAndTheNextDayOffersTheNextStep) {
    const EpochSeconds evening =
        StoredTime::Parse("2027-01-01 23:59:50", StoredTime::LegacyZone::Utc).value();
    ef::WallClock::SetNow(evening);
    DailyPopupController& popup = Open();
    ASSERT_TRUE(popup.btnClam.Get()->activeSelf());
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
    Frames(3);
    EXPECT_TRUE(popup.btnClam.Get()->activeSelf());
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    EXPECT_EQ(popup.partical.Get()->anchoredPosition, popup.day[1].Get()->anchoredPosition);
    Click(popup.btnClam);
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
    for (const auto& text : popup.textQuest)
        EXPECT_NE(text.Get()->text.find('/'), std::string::npos);
    for (const auto& text : popup.textDetailQuest) EXPECT_FALSE(text.Get()->text.empty());
    ef::Prefs::SetInt("point", 9);
    popup.RefreshMissions();
    Click(popup.box[0]);
    EXPECT_EQ(GameConfig::Gold(), 1000);
    EXPECT_FALSE(popup.box[0].Get()->activeSelf());
    Click(popup.box[1]);  // 9 points: not yet
    EXPECT_TRUE(popup.box[1].Get()->activeSelf());
}

}  // namespace
}  // namespace ef::game::test
