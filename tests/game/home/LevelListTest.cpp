// The level list page, its tiles and the progress strip of the shipped home scene, and the
// authored level list behind them.
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Paths.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/LevelProgressData.hpp"
#include "game/home/LevelProgressNotes.hpp"
#include "game/home/SelectLevelPanel.hpp"
#include "game/home/SelectLevelTile.hpp"
#include "tests/game/home/HomeFixture.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {
namespace {

using gamehome_LevelList = HomeFixture;

// With 12 levels won, 13 is the first one still open: it sets the progress text and the page the
// list opens on, yet its own tile cannot be replayed.
TEST_F(gamehome_LevelList, WonLevelsReplayFromTheirTilesAndTheNextOneIsGray) {
    GameConfig::SetLevelUnlocked(12);
    GameConfig::SetLastestLevel(13);
    MainMenuFlags::isHome = true;
    LoadHome();
    Tap("SelectLevelButton");
    Seconds(0.5f);
    ASSERT_EQ(currentPage(), "SelectLevelPage");
    EXPECT_EQ(TextOf("Progress"), "13/150");
    auto* panel = rt->scenes().FindObjectOfType<SelectLevelPanel>(true);
    ASSERT_NE(panel, nullptr);
    // 150 levels on 15 pages make 10 tiles a page, counted from 0. Page 1 holds levels 11 to 20,
    // so level 13 is on (13 - 1) / 10 = 1.
    EXPECT_EQ(panel->simple->PageCount(), 15);
    EXPECT_EQ(panel->simple->CurrentPage(), 1) << "the page of level 13, the first not won";
    // The samples sit on the edges: 12 is the last level won, 13 the first not won, 1 is on
    // another page than the one open, and 20 ends the page.
    for (int level : {1, 12, 13, 20}) {
        SCOPED_TRACE(level);
        auto* tile = Find("lv" + std::to_string(level))->GetComponent<SelectLevelTile>();
        ASSERT_NE(tile, nullptr);
        const bool won = level <= 12;
        EXPECT_EQ(tile->IsPlayable(), won);
        EXPECT_EQ(tile->frameAvatarImage->sprite,
                  won ? tile->frameGreenSprite : tile->frameGraySprite);
    }
    // Level 20 closes its block: the boss portrait; 17 is a bonus level, never replayed.
    EXPECT_TRUE(Find("lv20")->GetComponent<SelectLevelTile>()->bossAvatarParent->activeSelf());
    // Raising the count to 20 puts level 17 among the won ones, so only its being a bonus level
    // can still refuse it. The tile answers from the stored count without a reload, and the count
    // is put back for the steps below.
    GameConfig::SetLevelUnlocked(20);
    EXPECT_FALSE(Find("lv17")->GetComponent<SelectLevelTile>()->IsPlayable());
    GameConfig::SetLevelUnlocked(12);

    // The gray tile does nothing; the arrows turn to page 0, where level 1 replays.
    Find("lv13")->GetComponent<SelectLevelTile>()->Click();
    Frames(2);
    EXPECT_EQ(activeIndex(), kHomeSceneIndex);
    Tap(Find(*Find("SelectLevelPage"), "ArrowLeft"));
    Seconds(0.5f);
    EXPECT_EQ(panel->simple->CurrentPage(), 0);
    EXPECT_FALSE(Shown("ArrowLeft"));
    EXPECT_TRUE(Shown("ArrowRight"));
    Tap("lv1");
    Seconds(1);
    EXPECT_EQ(activeIndex(), LevelSceneIndex(1));
    // A replay makes the chosen level the current one, although 13 is the next to win.
    EXPECT_EQ(GameConfig::CurrentLevel(), 1);
    EXPECT_TRUE(MainMenuFlags::isChooseLevelSelected);
}

TEST_F(gamehome_LevelList, ArrowsShowOnlyWhereThereIsAPageToTurnTo) {
    const struct {
        int pages, current;
        bool left, right;
    } cases[] = {{0, 0, false, false},
                 {1, 0, false, false},
                 {3, 0, false, true},
                 {3, 1, true, true},
                 {3, 2, true, false}};
    for (const auto& c : cases) {
        // Both start as true so that a result of false must really be written by ArrowsFor. The
        // row with no pages makes sure that an empty list gets no right arrow.
        bool left = true, right = true;
        SelectLevelPanel::ArrowsFor(c.pages, c.current, left, right);
        EXPECT_EQ(left, c.left) << c.pages << " pages, page " << c.current;
        EXPECT_EQ(right, c.right) << c.pages << " pages, page " << c.current;
    }
}

// The notes' looks: 0 passed, 1 current, 2 ahead, read off the sprite each shows.
int StateOf(const LevelNote& note) {
    // A note has a child picture for each look, and the first active one with a known ending
    // decides. The result is -1 when none matches, which the strip test expects of the boss note.
    for (ef::Transform* c : note.transform().children()) {
        if (!c->gameObject().activeSelf()) continue;
        const std::string& sprite = c->gameObject().GetComponent<ef::ui::Image>()->sprite;
        if (sprite.ends_with("passed")) return LevelNote::kPassed;
        if (sprite.ends_with("current")) return LevelNote::kCurrent;
        if (sprite.ends_with("ahead")) return LevelNote::kAhead;
    }
    return -1;
}

TEST_F(gamehome_LevelList, TheStripShowsTheBlockOfTheCurrentLevel) {
    // The note index is the place in the block of ten: 23 is in 21 to 30 and gives 2, 105 is in
    // 101 to 110 and gives 4. For 105 the records are those of 105 - 80 = 25, so it shows the same
    // boss as 23. Level 20 closes its block and gets no strip.
    const struct {
        int current;
        bool stripShown;
        int currentNote;  // -1: none pulses
        const char* boss;
    } cases[] = {
        {20, false, -1, "art/ui/home/boss_3"},
        {23, true, 2, "art/ui/home/boss_3"},
        {105, true, 4, "art/ui/home/boss_3"},  // levels past 100 read the records 80 before
        {151, false, -1, nullptr},             // every level won: no strip, no crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // Won levels are kept one below the current level, because loading home sets the current
        // level to the first one not won.
        GameConfig::SetLevelUnlocked(c.current - 1);
        GameConfig::SetCurrentLevel(c.current);
        MainMenuFlags::isHome = true;
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kHomeSceneIndex).ok());
        // A single frame is enough to fill the strip and leaves it well short of its timed fade.
        Frames(1);
        auto* notes = LevelProgressNotes::Existing();
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(Shown("Strip"), c.stripShown);
        if (c.boss) {
            EXPECT_EQ(notes->bossImage->sprite, c.boss);
        }
        if (c.currentNote < 0) continue;
        // Note 9 is the block's boss level (30): the boss picture stands for it.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(StateOf(*notes->levelNotes[static_cast<size_t>(i)].Get()),
                      i == 9               ? -1
                      : i < c.currentNote  ? LevelNote::kPassed
                      : i == c.currentNote ? LevelNote::kCurrent
                                           : LevelNote::kAhead)
                << "note " << i;
        // After 4 s the strip fades out.
        Seconds(4.8f);
        EXPECT_FALSE(Shown("Strip"));
        EXPECT_TRUE(notes->isDeactive);
    }
}

TEST_F(gamehome_LevelList, AfterAWinTheStripShowsTheLevelOfferedNext) {
    // After winning 22 the strip must have moved on to 23. In the block from 21 these are notes 1
    // and 2.
    WinAndComeHome(22, 0);
    auto* notes = LevelProgressNotes::Existing();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(StateOf(*notes->levelNotes[1].Get()), LevelNote::kPassed);  // 22, just won
    EXPECT_EQ(StateOf(*notes->levelNotes[2].Get()), LevelNote::kCurrent);
    // The wait lands inside a pulse, when the current note is larger than its normal size. The
    // passed note must be at exactly 1, so its pulse has to be stopped and its scale reset.
    Seconds(0.3f);
    EXPECT_EQ(notes->levelNotes[1]->transform().localScale().x, 1) << "22 no longer pulses";
    EXPECT_GT(notes->levelNotes[2]->transform().localScale().x, 1);
}

// A rescue level's caged skin is the one the skin shop and the home preview offer for reaching
// it: the list's record and the map's cage both hold the rescue skin of its place in line.
TEST_F(gamehome_LevelList, EachRescueLevelCagesTheRescueSkinOfItsPlaceInLine) {
    auto shipped = LevelProgressData::Load(ef::paths::Content(LevelProgressData::kFile));
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    // The two arrays run in parallel: place i pairs a rescue level with the skin it frees.
    // Changing the order of one without the other breaks the match with both the list and the
    // maps.
    for (size_t i = 0; i < GameConfig::skinRescueDefaults.size(); ++i) {
        const int level = GameConfig::skinRescueLv[i];
        SCOPED_TRACE(level);
        // Levels count from 1 and the records from 0, so level 3 is record 2.
        const LevelProgress& record = shipped->levels[static_cast<size_t>(level - 1)];
        EXPECT_EQ(record.levelType, LevelType::Rescue);
        EXPECT_EQ(record.idSkinRescue, GameConfig::skinRescueDefaults[i]);
        // The number is padded to three digits, so level 3 reads levels/level_003.tmj.
        const auto map = ef::paths::Content(fmt::format("levels/level_{:03d}.tmj", level));
        if (!std::filesystem::exists(map)) continue;  // not authored yet
        const nlohmann::json tmj = nlohmann::json::parse(std::ifstream(map));
        int cages = 0;
        for (const auto& layer : tmj["layers"])
            for (const auto& object : layer.value("objects", nlohmann::json::array())) {
                // The kind of an object may be stored under "type" or under "class"; an object
                // with neither gives an empty text and is skipped.
                if (object.value("type", object.value("class", "")) != "Cage") continue;
                ++cages;
                for (const auto& property : object.value("properties", nlohmann::json::array())) {
                    if (property["name"] == "skinID") {
                        EXPECT_EQ(property["value"].get<int>(), GameConfig::skinRescueDefaults[i]);
                    }
                }
            }
        // The count matters because a map without a cage would never reach the skin check and
        // would pass unnoticed.
        EXPECT_EQ(cages, 1);
    }
}

TEST_F(gamehome_LevelList, TheShippedListHoldsEveryLevelAndABadOneFallsBackToTheDefaults) {
    auto shipped = LevelProgressData::Load(ef::paths::Content(LevelProgressData::kFile));
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    EXPECT_EQ(shipped->levels.size(), 150u);
    EXPECT_EQ(shipped->levels[2].levelType, LevelType::Rescue);  // level 3 rescues a skin
    EXPECT_NE(shipped->levels[2].idSkinRescue, 0);
    EXPECT_EQ(shipped->levels[99].scene, "Level_100");

    TempDir dir;
    const auto broken = dir.path / "level_list.json";
    // Three ways to be broken: JSON that stops halfway, a list with an unusable record, and a
    // "levels" that is no list. Each must come back as an error that names the file.
    for (const char* text :
         {"{ \"levels\": [ ", "{\"levels\": [{\"levelType\": \"Boss\"}]}", "{\"levels\": 3}"}) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before Load opens it.
        std::ofstream(broken) << text;
        auto loaded = LevelProgressData::Load(broken);
        ASSERT_FALSE(loaded.ok()) << text;
        EXPECT_NE(loaded.error().find(broken.string()), std::string::npos) << loaded.error();
    }
    const auto missing = LevelProgressData::Load(dir.path / "none.json");
    EXPECT_FALSE(missing.ok());

    // The content folder without a list: every level a normal one, and a line naming the file.
    const std::filesystem::path content = ef::paths::ContentRoot();
    ef::paths::SetContentRoot(dir.path);
    // The shipped list is kept once loaded. It has to be dropped after the folder is changed, or
    // Shipped would return the list read earlier.
    LevelProgressData::ResetShipped();
    const LevelProgressData& fallback = LevelProgressData::Shipped();
    ef::paths::SetContentRoot(content);
    EXPECT_EQ(fallback.levels.size(), 150u);
    // The shipped list has level 3 as a rescue level, so Coin here proves that the defaults are in
    // use.
    EXPECT_EQ(fallback.TypeOf(3), LevelType::Coin);
    EXPECT_TRUE(logs.Contains("level_list.json"));
    // The fallback list must not stay behind for later tests; the next call to Shipped reads the
    // real folder again.
    LevelProgressData::ResetShipped();
}

}  // namespace
}  // namespace ef::game::test
