// The lottery's prizes: the best-prize occasions, the counter, owned skins; the shipped popup in
// the home scene; and an opening killed midway.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/lottery/LotteryController.hpp"
#include "game/lottery/LotteryRules.hpp"
#include "game/lottery/LotterySlotController.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

class LotteryRulesTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Install(store_.get()); }
    void TearDown() override { Prefs::Install(nullptr); }
    // One box; `turn` is the showing's counter.
    LotteryPrize Open(bool byVideo, int& turn, int bestPrize = 2) {
        return LotteryRules::OpenBox(rows_, byVideo, turn, bestPrize, std::nullopt, random_);
    }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
    // Coins only, so that a skin can only be the best prize.
    std::vector<ItemLotteryConfig> rows_ = {{1, LotteryItemType::COIN, {100}},
                                            {0, LotteryItemType::HEART, {1}},
                                            {0, LotteryItemType::MAGNET, {30}},
                                            {0, LotteryItemType::SKIN, {3}}};
    std::mt19937 random_{7};
};

TEST_F(LotteryRulesTest, TheBestPrizeComesOnItsOccasions) {
    const struct {
        const char* what;
        int countBefore;      // "CountRewardLottery"
        bool firstVideoDone;  // "IsFirstOpenLotteryWithAds"
        int turnBefore;       // boxes opened in this showing since the last skin
        bool byVideo;
        bool best;
    } cases[] = {
        {"the first video box ever, first of its showing", 0, false, 0, true, true},
        {"a free box first", 0, false, 0, false, false},
        {"the fourth box of a showing", 5, true, 3, false, true},
        {"the third box of a showing", 5, true, 2, true, false},
        {"a video box after exactly 1 opening", 1, true, 0, true, true},
        {"a video box after exactly 10", 10, true, 1, true, true},
        {"a video box after exactly 20", 20, true, 1, true, true},
        {"a free box after exactly 10", 10, true, 1, false, false},
        {"a video box after 11", 11, true, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        GameConfig::SetCountRewardLottery(c.countBefore);
        GameConfig::SetIsFirstOpenLotteryWithAds(c.firstVideoDone);
        int turn = c.turnBefore;
        const int frame = LotteryRules::AvailableBestPrizes().front();  // the frame's skin
        const LotteryPrize p = Open(c.byVideo, turn, frame);
        EXPECT_EQ(p.bestPrize, c.best);
        EXPECT_EQ(p == (LotteryPrize{LotteryItemType::SKIN, frame, true}), c.best);
        EXPECT_EQ(GameConfig::IsUnlockedSkin(frame), c.best) << "paid at once";
        if (c.best) {
            EXPECT_EQ(GameConfig::SelectedSkin(), frame);
        }
        EXPECT_EQ(turn, c.best ? 0 : c.turnBefore + 1);
        EXPECT_EQ(GameConfig::CountRewardLottery(), c.countBefore + 1);
        EXPECT_TRUE(GameConfig::IsFirstOpenLotteryWithAds() || !c.byVideo);
    }
}

TEST_F(LotteryRulesTest, TheCounterStopsAt21) {
    GameConfig::SetIsFirstOpenLotteryWithAds(true);
    int turn = 0;
    for (int i = 0; i < 30; ++i) {
        Open(false, turn);
        turn = 0;
    }
    EXPECT_EQ(GameConfig::CountRewardLottery(), LotteryRules::kCountCap);
}

TEST_F(LotteryRulesTest, AnOwnedSkinIsNeverGivenAgain) {
    // The frame's skin was bought meanwhile: another unowned candidate is the best prize.
    const int frame = LotteryRules::AvailableBestPrizes().front();
    GameConfig::UnlockSkin(frame);
    int turn = LotteryRules::kMaxOpenRewardTurn - 1;
    LotteryPrize p = Open(false, turn, frame);
    EXPECT_TRUE(p.bestPrize);
    EXPECT_NE(p.value, frame);
    EXPECT_NE(std::find(LotteryRules::kBestPrizeSkins.begin(), LotteryRules::kBestPrizeSkins.end(),
                        p.value),
              LotteryRules::kBestPrizeSkins.end());
    // Every candidate owned: the occasion draws a row instead.
    for (int skin : LotteryRules::kBestPrizeSkins) GameConfig::UnlockSkin(skin);
    turn = LotteryRules::kMaxOpenRewardTurn - 1;
    p = Open(false, turn);
    EXPECT_EQ(p, (LotteryPrize{LotteryItemType::COIN, 100, false}));
    // A drawn skin row whose skins are all owned pays 5000 coins; one unowned skin is drawn.
    ASSERT_FALSE(GameConfig::IsUnlockedSkin(12));
    rows_ = {{0, LotteryItemType::COIN, {100}},
             {0, LotteryItemType::HEART, {1}},
             {0, LotteryItemType::MAGNET, {30}},
             {1, LotteryItemType::SKIN, {3, 12}}};
    turn = 0;
    p = Open(false, turn);
    EXPECT_EQ(p, (LotteryPrize{LotteryItemType::SKIN, 12, false}));
    const float gold = GameConfig::Gold();
    p = Open(false, turn);
    EXPECT_EQ(p, (LotteryPrize{LotteryItemType::COIN, LotteryRules::kOwnedSkinCoins, false}));
    EXPECT_EQ(GameConfig::Gold(), gold + LotteryRules::kOwnedSkinCoins);
}

TEST_F(LotteryRulesTest, RowsAreDrawnByRateAndDamagedTablesFallBack) {
    const auto rows = LotteryRules::DefaultRows();
    const struct {
        float r;
        int row;
    } draws[] = {{0, 0}, {0.4499f, 0}, {0.45f, 1}, {0.65f, 2}, {0.9f, 3}, {0.9999f, 3}};
    for (const auto& d : draws) EXPECT_EQ(LotteryRules::RandomRateReward(rows, d.r), d.row) << d.r;
    EXPECT_EQ(LotteryRules::RandomRateReward(
                  {{0, LotteryItemType::COIN, {1}}, {0.5f, LotteryItemType::HEART, {1}}}, 0.7f),
              0);

    auto bad = [&](auto change, const char* says) {
        auto table = LotteryRules::DefaultRows();
        change(table);
        ef::log::LogCapture logs;
        const auto checked = LotteryRules::Checked(table, "LotteryPage");
        ASSERT_EQ(logs.Texts().size(), 1u) << says;
        EXPECT_NE(logs.Texts()[0].find(says), std::string::npos) << logs.Texts()[0];
        EXPECT_EQ(checked.size(), 4u);
        EXPECT_EQ(checked[3].typeItemLottery, LotteryItemType::SKIN);
    };
    bad([](auto& t) { t.pop_back(); }, "3 rows");
    bad([](auto& t) { t[3].typeItemLottery = LotteryItemType::COIN; }, "row 3: the skin row");
    bad([](auto& t) { t[1].valueReward.clear(); }, "row 1: no values");
    bad([](auto& t) { t[3].valueReward.push_back(30); }, "row 3: value 30");
    bad([](auto& t) { t[0].valueReward[0] = -5; }, "row 0: value -5");
    bad([](auto& t) { t[2].rate = 0.9f; }, "add up to");
}

// A process killed while a box opens (its animation running, the popup open) keeps the prize it
// was paid and the count, and a process killed before the box was decided keeps nothing.
TEST(LotteryKill, AKilledOpeningLosesNeitherCoinsNorPrize) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-lottery-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "settings.db";
    {
        auto store = SettingsStore::Open(file).take();
        Prefs::Install(store.get());
        GameConfig::SetGold(50);
        GameConfig::SetIsFirstOpenLotteryWithAds(true);
        Prefs::Install(nullptr);
    }
    const std::vector<ItemLotteryConfig> coins = {{1, LotteryItemType::COIN, {300}},
                                                  {0, LotteryItemType::HEART, {1}},
                                                  {0, LotteryItemType::MAGNET, {30}},
                                                  {0, LotteryItemType::SKIN, {3}}};
    for (bool decided : {true, false}) {
        SCOPED_TRACE(decided ? "killed during the animation" : "killed before the decision");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SettingsStore::Open(file).take();
            Prefs::Install(store.get());
            int turn = 0;
            std::mt19937 random{1};
            if (decided) {
                LotteryRules::OpenBox(coins, false, turn, 2, 9, random);
            } else {
                Prefs::Transaction t;  // the box's writes under way
                GameConfig::SetGold(GameConfig::Gold() + 300);
                GameConfig::SetCountRewardLottery(1);
            }
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        auto store = SettingsStore::Open(file).take();
        Prefs::Install(store.get());
        EXPECT_EQ(GameConfig::Gold(), 350);
        EXPECT_EQ(GameConfig::CountRewardLottery(), 1);
        EXPECT_FALSE(LotteryRules::FreeBoxLeft(9)) << "the free box was used";
        Prefs::Install(nullptr);
    }
    std::filesystem::remove_all(dir);
}

class LotteryPopupTest : public HomeFixture {
  protected:
    LotteryController& Open() {
        MainMenuFlags::isHome = true;
        LoadHome();
        Tap("LotteryButton");
        Frames(1);  // laid out
        EXPECT_EQ(currentPage(), LotteryController::kPage);
        Seconds(LotteryController::kInitDelay + 0.1f);
        return *rt->scenes().FindObjectOfType<LotteryController>(true);
    }
    bool FreeShown(int box) { return Shown("Box" + std::to_string(box) + "/FreeButton"); }
    bool VideoShown(int box) { return Shown("Box" + std::to_string(box) + "/VideoButton"); }
};

TEST_F(LotteryPopupTest, TheFreeBoxPaysWhenItIsOpenedAndComesOncePerLottery) {
    GameConfig::SetCurrentLevel(14);
    LotteryController& lottery = Open();
    ASSERT_EQ(lottery.listLottery.size(), 6u);
    for (int box = 1; box <= 6; ++box) EXPECT_TRUE(FreeShown(box));
    const float gold = GameConfig::Gold(), hearts = GameConfig::Heart(),
                magnet = GameConfig::MagnetTime();
    Tap("Box2/FreeButton");
    // Paid before the box's animation has even started to show it.
    EXPECT_EQ(GameConfig::CountRewardLottery(), 1);
    EXPECT_TRUE(GameConfig::Gold() > gold || GameConfig::Heart() > hearts ||
                GameConfig::MagnetTime() > magnet || GameConfig::SelectedSkin() != 0);
    for (int box = 1; box <= 6; ++box) {
        EXPECT_FALSE(FreeShown(box));
        EXPECT_EQ(VideoShown(box), box != 2);
    }
    // Closed at once (the close button is back after 3 s) and opened again: no second free box.
    Seconds(LotteryController::kCloseHiddenSeconds);
    Tap("LotteryPage/CloseButton");
    EXPECT_EQ(currentPage(), "HomePage");
    Tap("LotteryButton");
    Seconds(LotteryController::kInitDelay + 0.1f);
    for (int box = 1; box <= 6; ++box) {
        EXPECT_FALSE(FreeShown(box));
        EXPECT_TRUE(VideoShown(box));
    }
    // A video box: the first ever gives the best prize the frame shows.
    const int best = lottery.idSkinBestPrize;
    ASSERT_GE(best, 0);
    TapForVideo("Box5/VideoButton");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(best));
    EXPECT_EQ(GameConfig::SelectedSkin(), best);
    EXPECT_NE(lottery.idSkinBestPrize, best) << "a won best prize is replaced";
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(lottery.idSkinBestPrize));
    // A video closed early leaves the box closed.
    TapForVideo("Box6/VideoButton");
    AnswerReward(false);
    EXPECT_TRUE(VideoShown(6));
    EXPECT_EQ(GameConfig::CountRewardLottery(), 2);
    // The next lottery (another level won) has its free box again.
    Seconds(LotteryController::kCloseHiddenSeconds);
    Tap("LotteryPage/CloseButton");
    GameConfig::SetCurrentLevel(21);
    Tap("LotteryButton");
    Seconds(LotteryController::kInitDelay + 0.1f);
    EXPECT_TRUE(FreeShown(1));
}

TEST_F(LotteryPopupTest, ASeventhWinOpensThePopupAndItsCloseLaysOutHome) {
    GameConfig::SetLevelUnlocked(14);
    GameConfig::SetCurrentLevel(14);
    MainMenuFlags::isWin = true;
    LoadHome();
    ASSERT_TRUE(Shown("LotteryPage"));
    Seconds(LotteryController::kInitDelay + LotteryController::kCloseHiddenSeconds);
    Tap("LotteryPage/CloseButton");
    EXPECT_FALSE(Shown("LotteryPage"));
    EXPECT_TRUE(Shown("HomePanel"));
}

// The popup drawn in software at 1280x720 with all of its art (no error line) after its free box
// was opened; the PNG is left in the build folder (lottery/lottery.png) for a person to look at.
TEST_F(LotteryPopupTest, ThePopupDrawsWithAllItsArt) {
    Screen(1280, 720);
    Open();
    Frames(1);
    Tap("Box3/FreeButton");
    Seconds(1.5f);
    Shot("lottery", "lottery");
    EXPECT_FALSE(logs.Contains(ef::log::Level::Error, "")) << logs.Texts().back();
}

}  // namespace
}  // namespace ef::game::test
