// The daily pages of the home scene drawn in software on the two landscape phone screens: the
// daily popup's two tabs, the gift, the wheel with its prize, the shop and the time reward.
// Their art loads (no error line) and each card and its close button lie on the screen. The
// PNGs are left in the build folder (dailies/*.png, or the temporary folder) for a person to
// look at.

#include "engine/time/WallClock.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/dailies/StoredTime.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

class DailyPagesRender : public HomeFixture {
  protected:
    void Shot(const std::string& name) { HomeFixture::Shot("dailies", name); }
    void Close(std::string_view page) {
        Tap(Under(*Find(page), "CloseButton"));
        Seconds(0.5f);
    }
};

TEST_F(DailyPagesRender, TheDailyPagesDrawOnBothScreens) {
    ef::WallClock::SetNow(
        StoredTime::Parse("2027-03-01 12:00:00", StoredTime::LegacyZone::Utc).value());
    GameConfig::SetGold(12'500);
    GameConfig::SetHeart(3);
    GameConfig::SetCountSpin(3);
    GameConfig::SetCollectedSpincount(1);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen(w, h);
        const std::string size = "_" + std::to_string(w) + "x" + std::to_string(h);
        ef::Prefs::SetInt(DailyGift::kKeyDay, 0);
        GameConfig::SetLevelUnlocked(11);
        GameConfig::SetCurrentLevel(12);
        MainMenuFlags::isHome = true;
        MainMenuFlags::outcomeConsumed = false;
        LoadHome(1);
        ASSERT_TRUE(Shown("DailyGiftPopup"));
        Seconds(3);
        Shot("gift" + size);
        ExpectOnScreen("DailyGiftPopup/Card");
        Tap("DailyGiftPopup/Claim");
        Seconds(0.6f);
        Shot("gift_claimed" + size);
        Seconds(1);

        Shot("home" + size);
        ExpectOnScreen("TimeRewardButton");
        Tap("DailyButton");
        Seconds(0.5f);
        Shot("daily_streak" + size);
        ExpectOnScreen("DailyPopup/Card");
        ExpectOnScreen("DailyPopup/CloseButton");
        Tap("DailyPopup/MissionTabButton");
        Shot("daily_missions" + size);
        Close("DailyPopup");

        Tap("SpinButton");
        Seconds(0.5f);
        Shot("spin" + size);
        ExpectOnScreen("SpinPopup/CloseButton");
        Tap("SpinPopup/FreeSpin");
        Seconds(4);
        Shot("spin_turning" + size);
        Seconds(7);  // the prize shows 0.5 s after the stop
        Shot("spin_prize" + size);
        Seconds(3);  // and a prize that can be doubled offers its plain collect 3 s later
        Tap("SpinPopup/Collect");
        Seconds(0.8f);
        Shot("spin_flyin" + size);
        Seconds(2);
        Close("SpinPopup");

        Tap("ShopButton");
        Seconds(0.5f);
        Shot("shop" + size);
        ExpectOnScreen("ShopPopup/CloseButton");
        Tap("ShopPopup/Tab3");
        Shot("shop_gold" + size);
        Close("ShopPopup");

        Tap("TimeRewardButton");
        Seconds(0.5f);
        Shot("time_reward" + size);
        Close("TimeRewardPopup");
        // The next size starts afresh.
        GameConfig::SetCountSpin(3);
        ef::Prefs::DeleteKey(SpinRules::kKeyTimeSpin);
        ef::Prefs::DeleteKey(DailyGift::kKeyFirstDate);
    }
    for (const ef::log::Entry& e : logs.Entries())
        EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
}

}  // namespace
}  // namespace ef::game::test
