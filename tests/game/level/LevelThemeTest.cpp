// Level theming (background and terrain) and the one-off effects' lifetimes.
#include <gtest/gtest.h>

#include "engine/content/TerrainPath.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/GameComponents.hpp"
#include "game/level/DelayedDestroyWithEffect.hpp"
#include "game/level/EffectHeart.hpp"
#include "game/level/EffectStar.hpp"
#include "game/level/TerrainController.hpp"
#include "tests/game/level/LevelFlowFixture.hpp"

namespace ef::game::test {
namespace {

// Checks how a level gets its look and when one-off effects go away. The scene index decides the
// theme, SetTheme turns it into a background, and a TerrainController gives the terrain the
// material listed for the GameManager's levelTheme. The level tests add their objects through
// specs[n].extra, which BuildLevel calls last, so the GameManager can already be found and changed
// there before the level takes its first step. The effects are created in a running level and
// looked up by id afterwards.
TEST(LevelTheme, SceneIndicesMapToTheFourThemes) {
    struct Case {
        int index;
        LevelTheme theme;
    };
    // The pairs 25/26, 50/51 and 75/76 stand on both sides of each border. Level N is scene N + 1,
    // so scene 25 is level 24 and still has the first theme.
    for (const Case& c :
         {Case{2, LevelTheme::Theme1}, Case{25, LevelTheme::Theme1}, Case{26, LevelTheme::Theme2},
          Case{50, LevelTheme::Theme2}, Case{51, LevelTheme::Theme3}, Case{75, LevelTheme::Theme3},
          Case{76, LevelTheme::Theme4}, Case{151, LevelTheme::Theme4}})
        EXPECT_EQ(GameManager::ThemeOfSceneIndex(c.index), c.theme) << c.index;
}

class LevelThemeTest : public LevelFlowFixture {};

TEST_F(LevelThemeTest, SetThemeShowsTheThemesBackground) {
    // Level 120 is scene 121, which lies above 75 and so belongs to the fourth theme.
    specs[120].extra = [](ef::Scene& s) {
        GameManager* gm = s.FindObjectOfType<GameManager>();
        gm->gameBG = s.CreateGameObject("Background")->AddComponent<ef::SpriteRenderer>();
        gm->gameBGSprite = {"art/bg/theme1", "art/bg/theme2", "art/bg/theme3", "art/bg/theme4"};
    };
    Play(120);
    EXPECT_EQ(flow()->levelTheme, LevelTheme::Theme1) << "the layout's theme until SetTheme runs";
    flow()->SetTheme();
    EXPECT_EQ(flow()->levelTheme, LevelTheme::Theme4);
    EXPECT_EQ(flow()->gameBG->spriteName, "art/bg/theme4");
}

TEST_F(LevelThemeTest, TerrainTakesTheLastMaterialListedForTheLevelsTheme) {
    // The lambda fills this local by reference while Play builds the scene, so it must be declared
    // before Play and live until the checks.
    std::vector<ef::TerrainPath*> paths;
    specs[2].extra = [&paths](ef::Scene& s) {
        s.FindObjectOfType<GameManager>()->levelTheme = LevelTheme::Theme2;
        for (float x : {0.0f, 10.0f}) {
            ef::GameObject* o = s.CreateGameObject("Terrain");
            o->transform().SetPosition({x, -3, 0});
            auto* path = o->AddComponent<ef::TerrainPath>();
            path->points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
            paths.push_back(path);
        }
        auto* themes = s.CreateGameObject("TerrainController")->AddComponent<TerrainController>();
        // Theme2 is listed twice, as theme3 and then as theme4, and the later entry wins. None of
        // the material names listed for it is theme2, so a name made from the theme itself would
        // fail.
        themes->terrainMaterialTheme = {{LevelTheme::Theme1, "theme1"},
                                        {LevelTheme::Theme2, "theme3"},
                                        {LevelTheme::Theme3, "theme2"},
                                        {LevelTheme::Theme2, "theme4"}};
    };
    Play(2);
    ASSERT_EQ(paths.size(), 2u);
    for (ef::TerrainPath* p : paths) {
        EXPECT_EQ(p->material, "theme4");
        // The name alone is not enough: the path must also have resolved it to the active material
        // and still have its geometry built.
        EXPECT_EQ(p->activeMaterial().name, "theme4");
        EXPECT_TRUE(p->built());
    }
}

TEST_F(LevelThemeTest, ATerrainControllerWithoutAnEntryForTheThemeLeavesTheTerrain) {
    ef::TerrainPath* path = nullptr;
    specs[2].extra = [&path](ef::Scene& s) {
        path = s.CreateGameObject("Terrain")->AddComponent<ef::TerrainPath>();
        path->points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
        s.CreateGameObject("TerrainController")
            ->AddComponent<TerrainController>()
            ->terrainMaterialTheme = {{LevelTheme::Theme3, "theme3"}};
    };
    Play(2);
    // Nothing here sets a material, so theme1 is what a new path starts with. The list has an
    // entry for Theme3 alone, which is not this level's theme.
    EXPECT_EQ(path->material, "theme1");
}

// --- one-off effects ---------------------------------------------------------------------------

TEST_F(LevelThemeTest, EffectsRemoveThemselvesWhenTheirTimeOrTheirLoopsAreUp) {
    RegisterGameComponents();
    Play(2);
    ef::GameObject* star = scene().CreateGameObject("Star");
    auto* starFx = star->AddComponent<EffectStar>();
    ef::GameObject* heart = scene().CreateGameObject("Heart");
    auto* heartFx = heart->AddComponent<EffectHeart>();
    ef::GameObject* timed = scene().CreateGameObject("Timed");
    timed->transform().SetPosition({2, 3, 0});
    auto* lv = timed->AddComponent<DelayedDestroyWithEffect>();
    lv->aliveTime = 0.5f;
    lv->Effect = "effects/EffectStar";
    // The ids are taken while the objects exist. Once an object is destroyed its pointer must not
    // be used, but Find with the id can still be asked and gives null.
    const ef::ObjectId starId = star->Id(), heartId = heart->Id(), timedId = timed->Id();

    starFx->OnAnimationEvent("PDie");
    // A direct call and the animation event of the same name each count as one loop, so the heart
    // stands at two here and goes at the third.
    heartFx->pEnd();
    heartFx->OnAnimationEvent("pEnd");
    Steps(1);
    EXPECT_EQ(ef::Object::Find(starId), nullptr);
    EXPECT_NE(ef::Object::Find(heartId), nullptr) << "two loops of three";
    heartFx->pEnd();
    Steps(1);
    EXPECT_EQ(ef::Object::Find(heartId), nullptr);

    // Two steps have already run, so this ends at about 0.04 + 0.4 = 0.44 s, short of the 0.5 s
    // aliveTime. The next 0.2 s lead to about 0.64 s, past it.
    Seconds(0.4f);
    EXPECT_NE(ef::Object::Find(timedId), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(ef::Object::Find(timedId), nullptr);
    ef::GameObject* left = scene().Find("EffectStar");
    ASSERT_NE(left, nullptr) << "the effect is left where the object stood";
    EXPECT_EQ(left->transform().position(), (ef::Vec3{2, 3, 0}));
}

}  // namespace
}  // namespace ef::game::test
