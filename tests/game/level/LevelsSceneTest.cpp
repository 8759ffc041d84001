// Level scenes from their maps, in the game's own build list, with the systems a level runs on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/LevelProjectCheck.hpp"
#include "engine/content/TileLayerRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/tiled/TiledLoader.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameComponents.hpp"
#include "game/GameScenes.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/MagnetItem.hpp"
#include "game/elements/SkinInGame.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/FireController.hpp"
#include "game/level/FirstLevelTutorial.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/KeyboardHint.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "tests/support/GameFixture.hpp"

namespace ef::game {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Loads scenes from the game's own build list without a window, runs frames on them and checks the
// result: what a map turns into, which maps are refused, how the interface, the camera and tried
// skins behave, and whether the levels' solutions win. A test first writes its settings through
// GameConfig, then loads scene level + 1, lets frames run and finds the objects by type. Tests
// that play a solution hand a shared SolutionRun to LevelSceneLoader before the load and read the
// outcome from it. Objects found in one scene must not be used after the next load.
class LevelsScene : public test::GameFixture {
  protected:
    LevelsScene() {
        // The runtime is given a pointer to the member, so the destructor has to take the system
        // out again before the member dies.
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        RegisterGameScenes(rt->scenes());
    }
    ~LevelsScene() override {
        // The scenes go first, while the systems their components work with still exist. The
        // animation system is removed next, because the runtime belongs to the base class and
        // outlives this member.
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
        ui.reset();
        input.reset();
        physics.reset();
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(rt->headlessFrameTime());
    }
    // Plays level 1 with `json` until the run is finished (or 4000 frames).
    std::shared_ptr<SolutionRun> PlayLevel1(const std::string& json) {
        // The loader and the test share this one object, so the outcome can be read here while the
        // level is still running.
        auto run = std::make_shared<SolutionRun>();
        auto parsed = LevelSolution::Parse(json, "test.solution.json");
        EXPECT_TRUE(parsed) << parsed.error();
        // The function returns a value, so it cannot use ASSERT. If parsing fails, the test is
        // marked as failed and the run goes on with an empty solution.
        if (parsed) run->solution = parsed.take();
        run->level = 1;
        // Must come before the load: a level gets its SolutionPlayer while it is built, and only
        // if a run is set.
        LevelSceneLoader::SetSolutionRun(run);
        GameConfig::SetCurrentLevel(1);
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(2));
        // The limit ends a run that gets stuck. The caller then sees an outcome that is not
        // finished and not won.
        for (int i = 0; i < 4000 && !run->outcome.Finished(); ++i) Frames(1);
        return run;
    }

    std::unique_ptr<ef::PhysicsSystem> physics = std::make_unique<ef::PhysicsSystem>(*rt);
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    ef::AnimationSystem animation;
};

TEST_F(LevelsScene, LevelOneIsBuiltFromItsMapWithEverythingALevelHasAroundIt) {
    ASSERT_TRUE(LevelSceneLoader::HasMap(1));
    GameConfig::SetCurrentLevel(1);
    ef::Status loaded = rt->scenes().LoadSceneImmediate(2);
    ASSERT_TRUE(loaded) << loaded.error();
    // Gives the components their start and first updates; the steered character, the camera target
    // and the pools are read after that.
    Frames(2);

    ef::Scene& s = scene();
    const ef::LevelMap* map = s.FindObjectOfType<ef::LevelMap>(true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapName, "level_001.tmj");
    FireController* fire = s.FindObjectOfType<FireController>(true);
    IceController* ice = s.FindObjectOfType<IceController>(true);
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(fire->gameObject().tag, "Player");
    EXPECT_EQ(ice->gameObject().tag, "PlayerIce");
    EXPECT_TRUE(fire->playerAnimationControl && fire->m_Body2D && fire->col &&
                fire->targetBoxDetech);

    GameManager* gm = s.FindObjectOfType<GameManager>(true);
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->refused()) << "the map holds both characters, both doors and both keys";
    EXPECT_TRUE(gm->fire);
    // levelIndex holds the scene index, which is one more than the level number.
    EXPECT_EQ(gm->levelIndex, 2);
    ASSERT_TRUE(gm->btnSwap);
    EXPECT_EQ(gm->btnSwap->name, "SwapButton");
    EXPECT_NE(gm->btnSwap->GetComponent<ef::ui::Button>(), nullptr);
    EXPECT_FALSE(gm->moveButtons.empty());

    // The camera follows the steered character inside the map.
    ef::Camera* cam = ef::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* follower = cam->gameObject().GetComponent<ef::CameraFollower2D>();
    ASSERT_NE(follower, nullptr);
    ASSERT_EQ(follower->targets.size(), 1u);
    EXPECT_EQ(follower->targets[0].Get(), &fire->gameObject());
    // One tile is one world unit here, so the map's width in tiles is also the x of its right
    // edge.
    EXPECT_EQ(follower->rightBoundary, static_cast<float>(map->width));

    EXPECT_NE(s.FindObjectOfType<MixSkinManager>(true), nullptr);
    EXPECT_NE(s.FindObjectOfType<LevelManager>(true), nullptr);
    const PoolingManager* pool = s.FindObjectOfType<PoolingManager>(true);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->vfxPoolingInfo.size(), static_cast<size_t>(kNameTemplatePoolCount));
    EXPECT_EQ(s.FindObjectOfType<SolutionPlayer>(true), nullptr) << "only with a solution run";

    // The swap button swaps, and the camera goes with it.
    gm->btnSwap->GetComponent<ef::ui::Button>()->onClick.Invoke();
    // No frame runs between the click and these checks, so the swap has to move the camera's
    // target in the same call.
    EXPECT_FALSE(gm->fire);
    EXPECT_EQ(follower->targets[0].Get(), &ice->gameObject());
}

// The shipped characters' magnet ring in level 1: it pulls coins on both sides, and a pool of
// the other element that only the ring overlaps neither kills the fire character nor stops the
// coin beyond it from coming in.
TEST_F(LevelsScene, RunningMagnetRingPullsCoinsAndIgnoresAPoolOnlyTheRingTouches) {
    // Set before the load, so the magnet time is already running when the level starts.
    GameConfig::SetMagnetTime(90);
    TransitionFX::fadeDone = true;  // the ring comes on after the scene's fade
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    FireController* fire = scene().FindObjectOfType<FireController>(true);
    GameManager* gm = scene().FindObjectOfType<GameManager>(true);
    ASSERT_TRUE(fire && gm && fire->Magnet);
    ef::GameObject* ring = fire->Magnet.Get();
    ASSERT_NE(ring->GetComponent<ef::CircleCollider2D>(), nullptr);
    EXPECT_TRUE(ring->GetComponent<ef::CircleCollider2D>()->isTrigger());
    // Waits for the ring instead of counting on a fixed frame; after 300 frames the assertion
    // below reports that it stayed off.
    for (int i = 0; i < 300 && !ring->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(ring->activeSelf()) << "the ring comes on while the magnet time runs";
    Frames(30);  // standing on the ground

    // Every offset below is measured from this point, so it is read after the character has come
    // to rest.
    const ef::Vec3 feet = fire->transform().position();
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    const auto place = [&](const char* prefab, ef::Vec2 offset) {
        auto made = ef::InstantiatePrefab(std::string("elements/") + prefab, scene(), options);
        EXPECT_TRUE(made) << made.error();
        // A prefab that cannot be made gives null after the failed expectation, and the callers
        // check for it.
        ef::GameObject* o = made ? *made : nullptr;
        if (o) o->transform().SetPosition({feet.x + offset.x, feet.y + offset.y, 0});
        return o;
    };
    // The pool starts half a unit clear of the character's own collider, inside the ring.
    ef::GameObject* water = place("Water", {1.25f, 0.3f});
    ASSERT_TRUE(water);
    // The pool is 1 wide and placed 1.25 to the right, so the coin at 1.95 lies on its far side
    // and has to cross it to reach the character. The other coin, at -1.5, has a free way.
    water->GetComponent<ef::BoxCollider2D>()->SetSize({1.0f, 0.6f});
    // A Ref turns empty when its object is destroyed, which is how the end of the test sees that
    // the coins are gone.
    const ef::Ref<ef::GameObject> behind(place("Coin", {-1.5f, 0.6f}));
    const ef::Ref<ef::GameObject> beyondPool(place("Coin", {1.95f, 0.6f}));
    // Comparing with the count before keeps the result independent of anything collected earlier
    // in the level.
    const int before = gm->coinCollectOfLevel;

    Frames(120);
    EXPECT_FALSE(fire->isDead) << "the ring over the water is not the fire character in it";
    EXPECT_EQ(gm->coinCollectOfLevel - before, 2 * GameConfig::coinValue) << "both coins flew in";
    // The coins are counted first and their objects may live a little longer, so their removal
    // gets extra frames.
    Frames(60);
    EXPECT_FALSE(behind);
    EXPECT_FALSE(beyondPool);

    // The character's own collider in the same water still kills it.
    water->transform().SetPosition({feet.x, feet.y + 0.3f, 0});
    // The pool now lies over the feet themselves, which shows that the check above passed because
    // of the distance and not because the water does no harm.
    Frames(5);
    EXPECT_TRUE(fire->isDead);
}

TEST_F(LevelsScene, LevelsWithoutAMapKeepThePlaceholder) {
    ASSERT_FALSE(LevelSceneLoader::HasMap(150));
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(151));
    EXPECT_NE(scene().Find("LevelPlaceholder"), nullptr);
    // The placeholder scene has no level flow at all, so code that looks for a GameManager must
    // accept null there.
    EXPECT_EQ(scene().FindObjectOfType<GameManager>(true), nullptr);
}

// What a modder's damage does to level 1: a misspelled class, a class that names the door's
// component but not its prefab (a bare DoorController that never opens), and fields set to
// values no level could be played with. Each is refused with the file, object and field.
TEST_F(LevelsScene, ABrokenMapIsRefusedWithItsMessageAndTheGameGoesHome) {
    // Builds the text that replaces an object's type entry and adds one float property to it. For
    // Box, friction and -1 the result is the type Box followed by a properties list with friction
    // set to -1.
    auto withProperty = [](const char* cls, const char* name, const char* value) {
        return std::string("\"type\": \"") + cls + "\", \"properties\": [{\"name\": \"" + name +
               "\", \"type\": \"float\", \"value\": " + value + "}]";
    };
    // Each case holds the text to look for in level 1's map, its replacement, and a part of the
    // message the refusal must contain.
    const struct {
        std::string from, to;
        std::string message;
    } cases[] = {
        {"\"type\": \"IceCharacterKey\"", "\"type\": \"KeyIItm\"",
         "class \"KeyIItm\" is neither a prefab"},
        {"\"type\": \"IceCharacterKey\"", "\"type\": \"DoorController\"",
         "class \"DoorController\" names no prefab (DoorController.prefab.json in ., elements, "
         "characters, engine under "},
        {"\"type\": \"Water\"", withProperty("Water", "flowSpeed", "1e30"),
         "object 8 (\"WaterPool\"): field \"flowSpeed\" of LiquidPool is 1e+30, outside -100 .. "
         "100 1/s"},
        {"\"type\": \"characters/Fire\"", withProperty("characters/Fire", "m_JumpForce", "-1"),
         "object 1 (\"Fire\"): field \"m_JumpForce\" of FireController is -1, outside 0 .. 50 "
         "m/s"},
        {"\"type\": \"Box\"", withProperty("Box", "friction", "-1"),
         "object 9 (\"Box\"): field \"friction\" of DynamicBox is -1, outside 0 .. 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        const fs::path dir =
            fs::temp_directory_path() / ("levels-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path broken = dir / "level_007.tmj";
        {
            std::ifstream in(LevelSceneLoader::MapPath(1));
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            // Point the tileset at the shipped one, and damage one object.
            const std::string from = "\"tilesets/theme1.tsj\"";
            // The map names its tileset relative to its own folder, and the copy lies elsewhere.
            // Without the full path the load would fail on the tileset before it came to the
            // damaged object.
            text.replace(text.find(from), from.size(),
                         "\"" + ef::paths::Content("levels/tilesets/theme1.tsj").string() + "\"");
            // If the shipped map no longer holds this text, the case stops here, because replace
            // with npos would throw.
            ASSERT_NE(text.find(c.from), std::string::npos);
            text.replace(text.find(c.from), c.from.size(), c.to);
            // The temporary stream closes at the end of this statement, so the whole file is on
            // disk before the scene is built from it.
            std::ofstream(broken) << text;
        }
        std::string shown;
        rt->scenes().onLoadFailed = [&](const std::string& m) { shown = m; };
        // Scene 8 now builds level 7 from the damaged file. The path is captured by reference,
        // which works because the load happens within this pass of the loop.
        rt->scenes().Register(8, "Level7",
                              [&](ef::Scene& s) { return LevelSceneLoader::Build(s, 7, broken); });
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1));
        ef::Status refused = rt->scenes().LoadSceneImmediate(8);
        ASSERT_FALSE(refused);
        EXPECT_THAT(refused.error(), HasSubstr("level_007.tmj"));
        EXPECT_THAT(refused.error(), HasSubstr(c.message));
        // The callback must get the same message as the caller, since the callback is the way a
        // failed load can be shown to the player.
        EXPECT_EQ(shown, refused.error());
        // The return home is checked after one more frame, not directly after the refused load.
        Frames(1);
        EXPECT_EQ(scene().buildIndex(), kHomeSceneIndex);
        fs::remove_all(dir);
    }
}

TEST_F(LevelsScene, TheShippedProjectKnowsEveryClassTheGameRegistered) {
    // The options are the loader's own, so the project file is compared with the classes that
    // levels are really built with.
    ef::Status s = ef::CheckLevelObjectTypes(ef::paths::Content("levels/objecttypes.xml"),
                                             LevelSceneLoader::BuildOptions());
    EXPECT_TRUE(s) << s.error();
}

TEST_F(LevelsScene, AMapNamesTheElementsItTeachesAndALevelStartsWithNoneOperated) {
    ef::Result<ef::TiledMap> map = ef::LoadMap(LevelSceneLoader::MapPath(1));
    ASSERT_TRUE(map) << map.error();
    EXPECT_TRUE(LevelSceneLoader::DesignOf(*map)->teaches.empty());
    ef::TiledProperty teaches;
    teaches.name = "teaches";
    // The blanks around the names and the empty entry after the last comma must both be dropped,
    // which leaves exactly two names.
    teaches.value = std::string(" GateButton,Saw ,");
    map->properties.Set(teaches);
    EXPECT_THAT(LevelSceneLoader::DesignOf(*map)->teaches,
                ::testing::ElementsAre("GateButton", "Saw"));

    // Leaves an entry behind as an earlier level would. The short run below operates nothing, so
    // anything found in its outcome would be this entry.
    OperatedElements::Note("GateButton");
    auto run = PlayLevel1(R"({"steps": [{"run_to": 3}]})");
    EXPECT_TRUE(run->outcome.operated.empty()) << "building the level forgets the last level's";
}

TEST_F(LevelsScene, AMapMayFrameAWiderViewWithinReadableBounds) {
    ef::Result<ef::TiledMap> map = ef::LoadMap(LevelSceneLoader::MapPath(20));
    ASSERT_TRUE(map) << map.error();
    EXPECT_FLOAT_EQ(LevelSceneLoader::DesignOf(*map)->cameraSize, 7.8f);
    // 0 and 2.5 lie below the accepted range and 12 lies above it, while the 7.8 of level 20 is
    // inside.
    for (double wrong : {0.0, 2.5, 12.0}) {
        ef::TiledProperty size;
        size.name = "cameraSize";
        size.type = ef::TiledPropertyType::Float;
        size.value = wrong;
        // Set replaces the map's own cameraSize in memory, so each pass tests one wrong value and
        // the file stays as it is.
        map->properties.Set(size);
        ef::Result<LevelDesign> design = LevelSceneLoader::DesignOf(*map);
        ASSERT_FALSE(design) << wrong;
        // The message has to name the property, so whoever edits the map knows which one to
        // change.
        EXPECT_NE(design.error().find("\"cameraSize\""), std::string::npos) << design.error();
    }
}

TEST_F(LevelsScene, TheSolutionPlayerWinsLevelOneAsAPlayerWould) {
    std::ifstream in(LevelSceneLoader::SolutionPath(1));
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto run = PlayLevel1(json);
    EXPECT_TRUE(run->outcome.won) << run->outcome.Describe(1);
    EXPECT_GT(run->outcome.winFrame, 0);
    EXPECT_EQ(run->outcome.deaths, 0);
    // The test starts from fresh settings and wins level 1, so the stored progress must be exactly
    // 1.
    EXPECT_EQ(GameConfig::LevelUnlocked(), 1) << "the victory unlocked the level";
}

TEST_F(LevelsScene, AWrongSolutionDiesAndIsNotWon) {
    // The fire character runs right, into the water; the heart brings it back on the ground it
    // last stood on, it runs on into the water again, and with no heart left the revive page
    // ends the run.
    auto run = PlayLevel1(R"({"steps": [{"run_to": 30}]})");
    EXPECT_FALSE(run->outcome.won);
    // The first death uses up the heart and the second finds none left, so the run ends with two.
    EXPECT_EQ(run->outcome.deaths, 2);
    EXPECT_THAT(run->outcome.error, HasSubstr("out of hearts"));
    // Describe pads the level number to three digits, so level 1 reads 001.
    EXPECT_THAT(run->outcome.Describe(1), HasSubstr("level 001: NOT WON ("));
}

TEST_F(LevelsScene, ALevelOpenedDirectlyShowsTheCharactersWithoutSwords) {
    GameConfig::SetUnlockUseSwordSkill(true);  // the stored default, before any splash ran
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    // No splash scene was loaded in this test, so the level's own load has to switch the flag off.
    EXPECT_FALSE(GameConfig::UnlockUseSwordSkill());
}

TEST_F(LevelsScene, TheThemeBackgroundFillsTheViewBehindEverythingAndLagsTheCamera) {
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    Frames(2);
    GameManager* gm = scene().FindObjectOfType<GameManager>(true);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->gameBG);
    ef::SpriteRenderer* bg = gm->gameBG.Get();
    EXPECT_EQ(bg->spriteName, "art/backgrounds/theme1");
    EXPECT_EQ(bg->sortingLayerName, "Default");
    EXPECT_LT(bg->sortingOrder, -100) << "behind the map's own background layers";

    ef::Camera* cam = ef::Camera::main();
    ASSERT_NE(cam, nullptr);
    // True if the picture's rectangle contains the camera's view on all four sides, with 0.001
    // units allowed for rounding. A background without bounds counts as not covering.
    auto covers = [&] {
        ef::Rect view = cam->viewRect(), art;
        if (!bg->GetWorldBounds(art)) return false;
        return art.x <= view.x + 1e-3f && art.y <= view.y + 1e-3f &&
               art.x + art.width >= view.x + view.width - 1e-3f &&
               art.y + art.height >= view.y + view.height - 1e-3f;
    };
    EXPECT_TRUE(covers());

    // Wherever the camera goes, and whatever the window's shape, the art still fills the view;
    // it travels a little less than the camera (parallax).
    auto* follower = cam->gameObject().GetComponent<ef::CameraFollower2D>();
    ASSERT_NE(follower, nullptr);
    // Without targets the follower has nothing to pull the camera back to, so it stays where the
    // calls below put it.
    follower->targets.clear();
    const float camFrom = cam->transform().position().x;
    const float bgFrom = bg->transform().position().x;
    // The three shapes have width to height ratios of about 1.78, 2.22 and 1.33. The widest needs
    // the most picture sideways, the last the most in height for its width.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        cam->SetPixelSize(w, h);
        // The background takes its place from the camera, so frames must run between moving the
        // camera and measuring.
        follower->MoveCameraInstantlyTo({0, 0});
        Frames(2);
        EXPECT_TRUE(covers()) << w << " x " << h << " at the map's left end";
        // The point lies far outside the map; the follower's boundaries hold the camera at the
        // map's end.
        follower->MoveCameraInstantlyTo({1000, 1000});
        Frames(2);
        EXPECT_TRUE(covers()) << w << " x " << h << " at the map's right end";
    }
    cam->SetPixelSize(1280, 720);
    follower->MoveCameraInstantlyTo({0, 0});
    Frames(2);
    const float camMoved = cam->transform().position().x - camFrom;
    const float bgMoved = bg->transform().position().x - bgFrom;
    // The comparison below says something only if the camera really moved, here by more than one
    // unit to the left.
    ASSERT_LT(camMoved, -1.0f);
    // Both moves are negative. With the camera at -4, for example, the background must end between
    // -4 and 0: the same way, but less far.
    EXPECT_LT(camMoved, bgMoved);
    EXPECT_LT(bgMoved, 0.0f);
}

TEST_F(LevelsScene, LevelOneCarriesTheStepByStepTutorialOnItsGamePage) {
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    Frames(2);
    FirstLevelTutorial* tut = scene().FindObjectOfType<FirstLevelTutorial>(true);
    ASSERT_NE(tut, nullptr);
    // As a child of GamePage the tutorial shows and hides together with that page.
    ef::Transform* page = tut->transform().parent();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject().name, "GamePage");
    ASSERT_EQ(tut->step.size(), static_cast<size_t>(FirstLevelTutorial::kStepCount));
    EXPECT_TRUE(tut->step[0]->activeInHierarchy()) << "the move hint shows first";
    GameManager* gm = scene().FindObjectOfType<GameManager>(true);
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->btnSwap->activeSelf()) << "the swap button waits for its step";

    // A quick tap of the swap key, pressed and released within one frame, swaps and moves the
    // tutorial on to the jump, whose button then shows.
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::Right));
    Frames(1);
    ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::Right));
    // Stands in for walking to the key. With it the tutorial goes on to step 2, which asks for the
    // swap and shows its button.
    scene().FindObjectOfType<FireController>(true)->hasKey = true;
    Frames(1);
    ASSERT_TRUE(gm->btnSwap->activeInHierarchy());
    ASSERT_TRUE(tut->step[2]->activeInHierarchy());
    // Both events arrive before the next frame, so by then the key is up again. Code that asks
    // whether the key is held would miss the tap; the press itself has to be remembered for the
    // frame.
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::T));
    ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::T));
    Frames(2);
    EXPECT_FALSE(gm->fire) << "the tap swapped";
    EXPECT_FALSE(tut->step[2]->activeInHierarchy());
    EXPECT_TRUE(tut->step[3]->activeInHierarchy());
    EXPECT_TRUE(tut->buttonW->activeInHierarchy()) << "the jump button appears";
}

// What a text of the interface may read in the selected language: a row of the translation
// table (a row with {0} ... stands for any value put in), a number or amount ("350", "x2",
// "+100", "00:41", "99+"), a keyboard key on a key badge, or the game's name.
class OnScreenTexts {
  public:
    // Reads the table's column for the language selected at this moment. An object made before a
    // change of language would check against the old one, so it must be created after SetLanguage
    // or after the splash has chosen.
    OnScreenTexts() {
        const int column = CustomLocalization::languageIndex();
        for (const auto& [key, values] : CustomLocalization::dictionary()) {
            // Skips the table's header row, rows too short to have this column, and every row if
            // no language is selected.
            if (key == "KEY" || column < 0 || static_cast<size_t>(column) >= values.size())
                continue;
            std::string text = values[static_cast<size_t>(column)];
            // The table writes a line break as a backslash and the letter n, while a shown text
            // holds a real line break, so the row is converted before it is compared.
            for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;)
                text.replace(at, 2, "\n");
            // Rows without a placeholder are compared as whole strings and need no pattern.
            if (text.find('{') == std::string::npos) {
                rows_.insert(text);
                continue;
            }
            std::string pattern;
            for (size_t i = 0; i < text.size(); ++i) {
                // A placeholder becomes a pattern for one or more characters, and the signs with a
                // meaning in patterns are escaped. So "Level {0}?" turns into "Level .+\?" and
                // accepts "Level 12?". An opening brace with no closing one is taken literally.
                if (text[i] == '{' && text.find('}', i) != std::string::npos) {
                    pattern += ".+";
                    // Jumps to the closing brace; the loop's own step then moves past it.
                    i = text.find('}', i);
                } else if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) {
                    pattern += std::string("\\") + text[i];
                } else {
                    pattern += text[i];
                }
            }
            formats_.emplace_back(pattern);
        }
    }
    bool Localized(const ef::ui::Text& t) const {
        // Static, so the pattern is compiled once for all texts. After an optional sign it needs a
        // digit first, then allows digits with separators and an optional unit, as in 1.5K.
        static const std::regex amount(R"(^\s*[-+x]?[0-9][0-9.,:]*[sKMB+]?\s*$)");
        if (t.text.empty() || t.text == "Ember & Frost" || rows_.count(t.text) ||
            std::regex_match(t.text, amount))
            return true;
        // The badge component may sit on the text's own object or on one further up, so the whole
        // chain of parents is searched.
        for (const ef::Transform* at = &t.transform(); at; at = at->parent())
            if (at->gameObject().GetComponent<KeyboardHint>()) return true;
        // The patterns come last, because trying each of them costs more than the checks before.
        // The whole text has to match, not a part of it.
        for (const std::regex& f : formats_)
            if (std::regex_match(t.text, f)) return true;
        return false;
    }
    // The texts on screen in the loaded scenes that read no row of the table.
    std::vector<std::string> Unlocalized() const {
        // Hidden texts are left out, so a page is covered only while it is shown. Each entry gives
        // the object's name and its text, which the failed check then prints.
        std::vector<std::string> out;
        for (const ef::ui::Text* t :
             ef::SceneManager::Instance()->FindObjectsOfType<ef::ui::Text>())
            if (t->gameObject().activeInHierarchy() && !Localized(*t))
                out.push_back(t->gameObject().name + ": \"" + t->text + "\"");
        return out;
    }

  private:
    // Rows without placeholders, exactly as they appear on screen.
    std::set<std::string> rows_;
    std::vector<std::regex> formats_;
};

TEST_F(LevelsScene, EveryTextOnScreenReadsARowOfTheTranslationTable) {
    for (const char* language : {"Chinese", "English"}) {
        SCOPED_TRACE(language);
        // The splash picks the system's language; the other scenes are looked at in each.
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0));
        Frames(2);
        // The table view is created here, after the load, because the splash may have changed the
        // language.
        EXPECT_THAT(OnScreenTexts().Unlocalized(), ::testing::IsEmpty()) << "the splash";
        CustomLocalization::SetLanguage(language);
        // Created after SetLanguage and before the loads, and used for every scene and page that
        // follows in this language.
        const OnScreenTexts texts;
        for (int index : {1, 151}) {  // home, a level still to come
            ASSERT_TRUE(rt->scenes().LoadSceneImmediate(index));
            Frames(2);
            EXPECT_THAT(texts.Unlocalized(), ::testing::IsEmpty()) << "scene " << index;
        }
        GameConfig::SetCurrentLevel(1);
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
        Frames(2);
        UIManager* pages = scene().FindObjectOfType<UIManager>(true);
        ASSERT_NE(pages, nullptr);
        for (const char* page :
             {"GamePage", "PausePage", "RevivePage", "VictoryPage", "PetInfoPage"}) {
            // Each page has to be opened, since the texts of a closed page are not looked at.
            pages->ShowPage(page, true);
            Frames(2);
            EXPECT_THAT(texts.Unlocalized(), ::testing::IsEmpty()) << page;
        }
        // Leaves nothing loaded, so the next language starts again with a new splash.
        rt->scenes().UnloadAll();
    }
}

TEST_F(LevelsScene, ALevelOpensOnTheSteeredCharacter) {
    ASSERT_TRUE(LevelSceneLoader::HasMap(4));
    GameConfig::SetCurrentLevel(4);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(5));
    Frames(1);
    const ef::LevelMap* map = scene().FindObjectOfType<ef::LevelMap>(true);
    FireController* fire = scene().FindObjectOfType<FireController>(true);
    ef::Camera* cam = ef::Camera::main();
    ASSERT_TRUE(map && fire && cam);
    // Level 4 starts at its left end: the camera is there at once, not panning from the middle.
    EXPECT_LT(fire->transform().position().x, map->width * 0.25f);
    // After a single frame the view's left edge must already be at the map's left end. A camera
    // gliding there from elsewhere would still be on its way.
    EXPECT_NEAR(cam->viewRect().x, 0.0f, 0.05f);
}

// The on-screen controls take the bottom quarter of the screen (y 540 .. 690 of 720): every
// shipped level opens with the steered character and the ground under it above that band, in
// view below the HUD, and the ground does not end at the map's bottom edge when the camera
// sinks below it.
TEST_F(LevelsScene, EveryLevelOpensWithTheSteeredCharacterAboveTheControls) {
    constexpr float kControlsBand = 180.0f / 720.0f;  // of the view's height, from the bottom
    constexpr float kHudBand = 110.0f / 720.0f;       // of the view's height, from the top
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(LevelSceneLoader::HasMap(level));
        GameConfig::SetCurrentLevel(level);
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(level + 1));
        // Gives the character time to land, because the position is judged while it stands on the
        // ground.
        Frames(30);
        GameManager* gm = scene().FindObjectOfType<GameManager>(true);
        ef::Camera* cam = ef::Camera::main();
        ASSERT_TRUE(gm && cam);
        // The two controllers are different types, so both branches are cast to their common base
        // to give the expression one type.
        const PlayerController* steered =
            gm->fire ? static_cast<const PlayerController*>(gm->fireController())
                     : static_cast<const PlayerController*>(gm->iceController());
        ASSERT_NE(steered, nullptr);
        ASSERT_TRUE(steered->m_Grounded);
        const ef::Rect view = cam->viewRect();
        std::vector<const PlayerController*> shown{steered};
        // Levels 7 and 8 start the other character on a floor far below: framed too.
        if (level == 7 || level == 8)
            shown.push_back(gm->fire ? static_cast<const PlayerController*>(gm->iceController())
                                     : static_cast<const PlayerController*>(gm->fireController()));
        for (const PlayerController* c : shown) {
            const ef::Vec2 feet = c->transform().position().xy();
            EXPECT_GT(feet.y, view.y + view.height * kControlsBand) << "feet over the controls";
            // The head is taken as 1.1 units above the feet. In a view 10 units high that starts
            // at 0, the feet must be above 2.5 and the head below about 8.47.
            EXPECT_LT(feet.y + 1.1f, view.y + view.height * (1 - kHudBand)) << "head under the HUD";
            EXPECT_GT(feet.x, view.x);
            EXPECT_LT(feet.x, view.x + view.width);
        }
    }
    // The loop has left level 10 loaded, so the check for tiles below the map looks at that
    // level's layers.
    std::vector<ef::TileLayerRenderer*> layers;
    scene().FindObjectsOfType(layers, true);
    // The map's bottom row starts at y 0, so one quad that begins below 0 proves that the row is
    // continued downwards.
    bool continued = false;
    for (const ef::TileLayerRenderer* layer : layers)
        for (const ef::TileQuad& q : layer->quads()) continued = continued || q.min.y < 0;
    EXPECT_TRUE(continued) << "the bottom row goes on below the map";
}

// A skin tried in a level comes off however the level is left, and a second trial keeps the
// player's own skin to go back to.
TEST_F(LevelsScene, ATriedSkinComesOffAtEveryWayOutOfTheLevel) {
    constexpr int kOwn = 4, kFirstTry = 12, kSecondTry = 15;
    GameConfig::UnlockSkin(kOwn);
    // Starts level 1 wearing the player's own skin and tries two skins on the spot.
    const auto startAndTry = [&] {
        GameConfig::SetSelectedSkin(kOwn);
        // Clears the record of a tried skin, so each start begins as if nothing had been tried
        // yet.
        GameConfig::SetLastSelectedSkin(GameManager::kNoSkinTried);
        GameConfig::SetCurrentLevel(1);
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(2));
        Frames(30);
        FireController* fire = scene().FindObjectOfType<FireController>(true);
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        // The first trial stores skin 4 as the one to return to and wears 12. The second wears 15
        // and must leave the stored 4 alone; storing 12 would make a trial skin the player's own.
        for (const int skin : {kFirstTry, kSecondTry}) {
            auto made = ef::InstantiatePrefab("elements/SkinTry", scene(), options);
            ASSERT_TRUE(made) << made.error();
            (*made)->GetComponent<SkinInGame>()->skinIndex = skin;
            (*made)->GetComponent<SkinInGame>()->isFreeTrySkin = true;
            // Read again for each pick-up, so that it appears on the character wherever it stands
            // by then.
            const ef::Vec3 at = fire->transform().position();
            (*made)->transform().SetPosition({at.x, at.y + 0.5f, 0});
            Frames(5);
            EXPECT_FALSE((*made)->activeSelf()) << "taken: " << skin;
            EXPECT_EQ(GameConfig::SelectedSkin(), skin);
            EXPECT_EQ(GameConfig::LastSelectedSkin(), kOwn) << "after trying " << skin;
        }
    };
    // Holds the button handler as a member function pointer, so one loop can press all three
    // buttons, and the index of the scene that must follow.
    struct Exit {
        const char* name;
        void (GamePlayCanvasController::*press)();
        int scene;
    };
    for (const Exit& e : {Exit{"home", &GamePlayCanvasController::HomeBtnClick, 1},
                          Exit{"give up", &GamePlayCanvasController::NoReviveBtnClick, 1},
                          Exit{"replay", &GamePlayCanvasController::ReplayBtnClick, 2}}) {
        SCOPED_TRACE(e.name);
        startAndTry();
        // Looked up in each pass, because startAndTry has just built a new level with a new
        // interface.
        GamePlayCanvasController* hud = scene().FindObjectOfType<GamePlayCanvasController>(true);
        ASSERT_NE(hud, nullptr);
        // The replay leads back to index 2, so the index cannot show that the level was left. The
        // scene object itself is compared instead.
        const ef::Scene* before = &scene();
        (hud->*e.press)();
        // Leaving may take a number of frames, so this waits for the new scene, for 600 frames at
        // most.
        for (int i = 0; i < 600 && &scene() == before; ++i) Frames(1);
        ASSERT_NE(&scene(), before) << "the level was left";
        EXPECT_EQ(scene().buildIndex(), e.scene);
        EXPECT_EQ(GameConfig::SelectedSkin(), kOwn);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), GameManager::kNoSkinTried);
    }
    // And the victory, by the level's own proof.
    SCOPED_TRACE("victory");
    startAndTry();
    // Closing the level without any button or victory has to give the own skin back as well.
    rt->scenes().UnloadAll();
    EXPECT_EQ(GameConfig::SelectedSkin(), kOwn) << "the app closing in the level";
    // Here the tried skin is written straight into the settings, as if taken before the load,
    // because the solution must play the level from its start.
    GameConfig::SetSelectedSkin(kFirstTry);
    GameConfig::SetLastSelectedSkin(kOwn);
    std::ifstream in(LevelSceneLoader::SolutionPath(1));
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto run = PlayLevel1(json);
    ASSERT_TRUE(run->outcome.won) << run->outcome.Describe(1);
    EXPECT_EQ(GameConfig::SelectedSkin(), kOwn);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), GameManager::kNoSkinTried);
}

// Every letter of every hidden word has its entry in the level's alphabet table, in the word's
// own case, and both of its pictures exist.
TEST_F(LevelsScene, TheAlphabetTableHasEveryLetterOfEveryHiddenWord) {
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    const PoolingManager* pool = PoolingManager::Find();
    ASSERT_NE(pool, nullptr);
    for (std::string_view word : GameConfig::ListWordInGame)
        for (const char c : word) {
            // The words hold plain char and the table is asked with char16_t, so each letter is
            // widened for the lookup.
            const AlphabetSprite* entry = pool->FindAlphabetSprite(static_cast<char16_t>(c));
            ASSERT_NE(entry, nullptr) << word << ": " << c;
            // Catches a lookup that answers with the same letter in the other case.
            EXPECT_EQ(entry->letter, static_cast<char16_t>(c));
            for (const std::string& sprite : {entry->letterSpriteGreen, entry->letterSpriteGray})
                EXPECT_TRUE(fs::exists(ef::paths::Content(sprite + ".svg"))) << sprite;
        }
}

// The levels' own proofs take the letters, the free trial skin and the hint sign placed on their
// paths; the rewarded items wait on safe ground off the paths, where their prompt may stay open.
TEST_F(LevelsScene, TheProofsTakeThePickupsPlacedOnTheirPaths) {
    // The number of letters, of rewarded items and whether a free trial skin or a hint is
    // expected; the counts are checked against the scene before the run.
    struct Case {
        int level;
        int letters;
        bool freeSkin, hint;
        int rewarded;
    };
    for (const Case c :
         {Case{1, 2, false, false, 0}, Case{2, 2, false, true, 1}, Case{3, 2, true, false, 0},
          Case{4, 2, false, false, 1}, Case{5, 2, false, false, 1}, Case{6, 1, false, false, 0},
          Case{10, 1, false, false, 0}, Case{11, 1, false, false, 0}, Case{12, 1, false, false, 0},
          Case{13, 1, false, true, 0}, Case{14, 1, false, false, 0}, Case{15, 1, false, false, 0},
          Case{16, 1, false, false, 0}, Case{19, 1, false, false, 0}, Case{21, 1, false, false, 0},
          Case{22, 1, false, false, 0}, Case{24, 1, false, false, 0}}) {
        SCOPED_TRACE(c.level);
        // Puts the progress back before each level: no letters collected, the first word, and only
        // the levels before this one unlocked. The letters are offered on a first play, so a
        // higher value would hide them.
        GameConfig::SetCurrentIDWordIngame(0);
        GameConfig::SetCurrentLetterIngameCollected("");
        GameConfig::SetLevelUnlocked(c.level - 1);
        GameConfig::SetSelectedSkin(0);
        std::ifstream in(LevelSceneLoader::SolutionPath(c.level));
        const std::string json((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        auto run = std::make_shared<SolutionRun>();
        run->solution = LevelSolution::Parse(json, "proof").take();
        run->level = c.level;
        LevelSceneLoader::SetSolutionRun(run);
        GameConfig::SetCurrentLevel(c.level);
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(c.level + 1));
        Frames(2);
        // Pick-ups may be destroyed during the run, so they are kept as Refs, which can be asked
        // afterwards whether the object still exists.
        std::vector<ef::Ref<ef::GameObject>> letters, rewarded;
        std::vector<LetterInGameController*> foundLetters;
        scene().FindObjectsOfType(foundLetters, true);
        for (LetterInGameController* l : foundLetters) {
            EXPECT_TRUE(l->gameObject().activeInHierarchy()) << "offered on a first play";
            letters.emplace_back(&l->gameObject());
        }
        EXPECT_EQ(static_cast<int>(letters.size()), c.letters);
        ef::Ref<ef::GameObject> freeSkin;
        std::vector<SkinInGame*> skins;
        scene().FindObjectsOfType(skins, true);
        // The free skin goes into its own Ref, and any other one gets a new entry in rewarded.
        // Only the chosen branch is evaluated, so a free skin adds no empty entry.
        for (SkinInGame* k : skins)
            (k->isFreeTrySkin ? freeSkin : rewarded.emplace_back()) = &k->gameObject();
        std::vector<HeartInGame*> hearts;
        scene().FindObjectsOfType(hearts, true);
        for (HeartInGame* h : hearts)
            if (h->isAds) rewarded.emplace_back(&h->gameObject());
        std::vector<MagnetItem*> magnets;
        scene().FindObjectsOfType(magnets, true);
        for (MagnetItem* m : magnets)
            if (m->isAds) rewarded.emplace_back(&m->gameObject());
        // Counts the skins that are not free together with the hearts and magnets marked isAds.
        EXPECT_EQ(static_cast<int>(rewarded.size()), c.rewarded);
        EXPECT_EQ(static_cast<bool>(freeSkin), c.freeSkin);
        // Null in a level without a hint sign; the Ref made from it is then empty and hinted stays
        // false.
        HintOfItem* hint = scene().FindObjectOfType<HintOfItem>(true);
        const ef::Ref<HintOfItem> hintRef(hint);
        bool tried = false, hinted = false;
        for (int i = 0; i < 4000 && !run->outcome.Finished(); ++i) {
            Frames(1);
            // Remembered from frame to frame, because the skin is taken off again at the victory
            // and could not be seen afterwards.
            tried = tried || GameConfig::SelectedSkin() == 12;
            hinted = hinted || (hintRef && hintRef->active);
            // Checked in every frame, so the failure comes at the moment an item is touched and
            // not at the end of the run.
            for (const auto& r : rewarded) {
                ASSERT_TRUE(r && r->activeSelf()) << "a rewarded item is never touched";
            }
        }
        ASSERT_TRUE(run->outcome.won) << run->outcome.Describe(c.level);
        // A taken letter may be switched off or destroyed, and both count as taken.
        for (const auto& l : letters) EXPECT_TRUE(!l || !l->activeSelf()) << "every letter taken";
        EXPECT_EQ(static_cast<int>(
                      GameManager::ParseCollectedLetters(GameConfig::CurrentLetterIngameCollected())
                          .size()),
                  c.letters);
        if (c.freeSkin) {
            EXPECT_FALSE(freeSkin->activeSelf());
            EXPECT_TRUE(tried) << "the trial was worn";
            EXPECT_EQ(GameConfig::SelectedSkin(), 0) << "and taken off at the victory";
        }
        EXPECT_EQ(hinted, c.hint);
        // The level is closed before the next case rewrites the settings, so no running level can
        // change them after that.
        rt->scenes().UnloadAll();
    }
}

// The level interface's zoom button (or the key Z) gives the camera to the free-look point,
// which the look keys move only inside the level's boundaries less their margins; the button
// again gives it back to the steered character.
TEST_F(LevelsScene, FreeLookFromTheInterfaceStaysInsideTheMarginsAndReturns) {
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(2));
    Frames(30);
    GamePlayCanvasController* hud = scene().FindObjectOfType<GamePlayCanvasController>(true);
    CameraController* look = scene().FindObjectOfType<CameraController>(true);
    ASSERT_TRUE(hud && look);
    ASSERT_TRUE(hud->zoomButton && hud->freeLookStick);
    ef::CameraFollower2D* follower = look->followCamera.Get();
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(hud->freeLookStick->gameObject().activeInHierarchy());

    hud->zoomButton->onClick.Invoke();
    EXPECT_TRUE(look->FreeLookOn());
    EXPECT_TRUE(hud->freeLookStick->gameObject().activeInHierarchy()) << "the stick shows";
    EXPECT_EQ(follower->targets[0].Get(), look->go.Get());
    // In both offsets x is the margin at the lower end (left or bottom) and y the one at the upper
    // end (right or top).
    const float left = follower->leftBoundary + look->offsetHorizontal.x;
    const float right = follower->rightBoundary - look->offsetHorizontal.y;
    const float bottom = follower->bottomBoundary + look->offsetVertical.x;
    const float top = follower->topBoundary - look->offsetVertical.y;
    // The order decides where the point ends: right and up first, then left and down, which leaves
    // it in the lower left corner.
    for (const ef::Key key : {CameraController::kLookRight, CameraController::kLookUp,
                              CameraController::kLookLeft, CameraController::kLookDown}) {
        ef::Input::Feed(ef::InputEvent::KeyPress(key));
        for (int i = 0; i < 360; ++i) {
            Frames(1);
            const ef::Vec3 p = look->go->transform().position();
            // The allowance of 0.0001 is for rounding only; the limits hold in every frame, also
            // while a key pushes against them.
            ASSERT_TRUE(p.x >= left - 1e-4f && p.x <= right + 1e-4f && p.y >= bottom - 1e-4f &&
                        p.y <= top + 1e-4f)
                << p.x << "," << p.y;
        }
        // The key is let go and a frame is run before the next press, so two opposite directions
        // are not held together.
        ef::Input::Feed(ef::InputEvent::KeyRelease(key));
        Frames(1);
    }
    const ef::Vec3 corner = look->go->transform().position();
    // Being inside the limits would also be true of a point that did not move. Reaching the corner
    // shows that the keys moved it all the way.
    EXPECT_NEAR(corner.x, left, 1e-3f) << "the point reached the margins";
    EXPECT_NEAR(corner.y, bottom, 1e-3f);
    EXPECT_GT(look->CameraSize(), 5.5f) << "looking around shows more of the level";

    // Switches back with the key this time, after the button switched free look on, so both ways
    // are covered.
    ef::Input::Feed(ef::InputEvent::KeyPress(CameraController::kToggleKey));
    Frames(1);
    ef::Input::Feed(ef::InputEvent::KeyRelease(CameraController::kToggleKey));
    EXPECT_FALSE(look->FreeLookOn());
    EXPECT_FALSE(hud->freeLookStick->gameObject().activeInHierarchy());
    FireController* fire = scene().FindObjectOfType<FireController>(true);
    EXPECT_EQ(follower->targets[0].Get(), &fire->gameObject());
    // The target changes at once, but the camera glides back, so it gets 240 frames before its
    // position is compared.
    Frames(240);
    const float cameraX = ef::Camera::main()->transform().position().x;
    EXPECT_NEAR(cameraX, fire->transform().position().x, 0.5f) << "back on the character";
}

}  // namespace
}  // namespace ef::game
