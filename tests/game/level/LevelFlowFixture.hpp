#pragma once
// Headless levels for the level-flow tests, loaded through the scene manager as the game does:
// scene 1 is the home scene, scene N + 1 level N. Each level is built in code from a LevelSpec:
// ground, the two characters (their keys, triggers tagged "KeyFire" and "KeyIce", under their
// feet, so they hold them after the first step), the shipped fire and ice doors (or the shipped
// cage) and letter pick-ups, a page manager with "GamePage", "RevivePage" and "VictoryPage",
// the main camera with its follower and the GameManager. The fire door runs the win check on
// every physics step its character stays in it with its key; the ice door's flag is seen at
// the fire door's next step.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/LevelManager.hpp"
#include "tests/game/level/PlayerFixture.hpp"

namespace ef::game::test {

// The letter the level gave a pick-up, if it gave one.
inline std::optional<LetterInGameInfo> Given(const LetterInGameController* letter) {
    if (letter->letterIngameInfo.letter == 0) return std::nullopt;
    return letter->letterIngameInfo;
}

// Runs a test's code at start, after the GameManager's own start (it is created later).
class FlowTestHook : public ef::Component {
    EF_COMPONENT(FlowTestHook)
  public:
    // Has to be set before the object's Start, for example in LevelSpec::extra. An empty function
    // is skipped.
    std::function<void()> onStart;
    void Start() override {
        if (onStart) onStart();
    }
};

struct LevelSpec {
    bool fireCharacter = true, iceCharacter = true;
    bool fireDoor = true, iceDoor = true;
    bool fireKey = true, iceKey = true;
    int cageSkin = -1;  // >= 0: a cage with this skin instead of the doors
    int letterPickups = 0;
    bool victoryPage = true;
    bool levelManager = false;
    bool levelInterface = false;  // the level interface's level text and word bar
    bool fireSteered = true;
    // Called as the last step of BuildLevel, when every object exists and the GameManager has its
    // fields, so it can find them and override them.
    std::function<void(ef::Scene&)> extra;
};

class LevelFlowFixture : public GameFixture {
  protected:
    // The characters start three units outside their doors. A door is one unit wide, so the fire
    // door covers x -3.5 to -2.5 and nobody stands in a door at the start.
    static constexpr float kFireStart = -6, kIceStart = 6;
    static constexpr float kFireDoorX = -3, kIceDoorX = 3;

    LevelFlowFixture() {
        skeleton = TestCharacterSkeleton();

        rt->scenes().Register(1, "Home", [](ef::Scene& s) {
            s.CreateGameObject("HomeMarker");
            return ef::Status{};
        });
        for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 120, 121, 122, 150})
            rt->scenes().Register(
                level + 1, "Level" + std::to_string(level),
                [this, level](ef::Scene& s) { return BuildLevel(s, specs[level]); });
    }

    ~LevelFlowFixture() override {
        rt->scenes().UnloadAll();
        input.reset();
        physics.reset();
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    int sceneIndex() { return scene().buildIndex(); }
    GameManager* flow() { return scene().FindObjectOfType<GameManager>(true); }
    FireController* fireC() { return scene().FindObjectOfType<FireController>(true); }
    IceController* iceC() { return scene().FindObjectOfType<IceController>(true); }
    UIManager* pages() { return scene().FindObjectOfType<UIManager>(true); }
    std::string page() {
        UIManager* manager = pages();
        return manager ? manager->GetCurrentPage() : "";
    }

    // Plays level `level` from the settings as they stand ("CurrentLevel" is set to it).
    void Play(int level) {
        if (!facade) facade = UnstartedFacade();
        facade->levelRemote.MergeLevelMax = mergeLevelMax;
        GameConfig::SetCurrentLevel(level);
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(level + 1).ok());
        Steps(1);
    }

    // Each frame lasts exactly one fixed time step, so n frames stand for n physics steps and the
    // timing does not depend on the machine.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(ef::Time::FixedDeltaTime());
    }
    // Adding 0.5 rounds to the nearest step instead of cutting off. With a step of 0.02 s, 0.4 s
    // gives 20.5 and so 20 steps, even if the float division lands just under 20.
    void Seconds(float s) { Steps(static_cast<int>(s / ef::Time::FixedDeltaTime() + 0.5f)); }

    // Moves the transform and the body together so the two agree, and clears the velocity so a
    // fall or a run does not carry on at the new place. The default y is just above the ground,
    // whose top is at 0.
    static void Teleport(PlayerController* c, float x, float y = 0.02f) {
        c->transform().SetPosition({x, y, 0});
        if (ef::Rigidbody2D* b = c->m_Body2D.Get()) {
            b->SetPosition({x, y});
            b->SetVelocity({});
        }
    }
    // Both characters into their doors: the win comes at the fire door's next stay step.
    void IntoDoors() {
        // Both characters must exist, because Teleport does not check its pointer, and both must
        // hold their keys, or the doors ignore them.
        Teleport(fireC(), kFireDoorX);
        Teleport(iceC(), kIceDoorX);
        Steps(3);
    }
    int CountAnalytics(const std::string& name) const {
        return static_cast<int>(std::count(analytics.begin(), analytics.end(), name));
    }

    ef::Status BuildLevel(ef::Scene& s, const LevelSpec& spec) {
        ef::GameObject* cam = s.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<ef::Camera>()->orthographicSize = 5;
        auto* follower = cam->AddComponent<ef::CameraFollower2D>();
        follower->useLeftBoundary = follower->useRightBoundary = true;
        follower->useBottomBoundary = follower->useTopBoundary = true;
        follower->leftBoundary = -20;
        follower->rightBoundary = 20;
        follower->bottomBoundary = -5;
        follower->topBoundary = 15;
        cam->AddComponent<ef::CameraWindow2D>()->SetEnabled(false);

        s.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
        Ground(s);
        if (spec.fireCharacter) MakeCharacter<FireController>(s, kFireStart);
        if (spec.iceCharacter) MakeCharacter<IceController>(s, kIceStart);
        if (spec.fireKey) Zone(s, "KeyFire", "KeyFire", {kFireStart, 0.5f}, {0.6f, 0.6f});
        if (spec.iceKey) Zone(s, "KeyIce", "KeyIce", {kIceStart, 0.5f}, {0.6f, 0.6f});
        if (spec.cageSkin >= 0) {
            ef::GameObject* cage = Element(s, "Cage", {0, 0});
            if (!cage) return ef::Fail("the cage prefab did not load");
            cage->GetComponent<Cage>()->skinID = spec.cageSkin;
        } else {
            if (spec.fireDoor && !Element(s, "FireCharacterDoor", {kFireDoorX, 0}))
                return ef::Fail("the fire door prefab did not load");
            if (spec.iceDoor && !Element(s, "IceCharacterDoor", {kIceDoorX, 0}))
                return ef::Fail("the ice door prefab did not load");
        }
        // High above the characters' way, so they never take one.
        for (int i = 0; i < spec.letterPickups; ++i)
            if (!Element(s, "Letter", {10.0f + 2.0f * static_cast<float>(i), 6}))
                return ef::Fail("the letter prefab did not load");
        if (spec.levelManager) s.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        Interface(s, spec.victoryPage);
        if (spec.levelInterface) LevelInterface(s);

        ef::GameObject* keysHud = s.CreateGameObject("HudKeys");
        ef::GameObject* hudFire = s.CreateGameObject("HudKeyFire", &keysHud->transform());
        ef::GameObject* hudIce = s.CreateGameObject("HudKeyIce", &keysHud->transform());
        auto* gm = s.CreateGameObject("GameManager")->AddComponent<GameManager>();
        gm->fire = spec.fireSteered;
        gm->keyFire = hudFire;
        gm->keyIce = hudIce;
        if (spec.extra) spec.extra(s);
        return {};
    }

    // A copy of the shipped prefab content/prefabs/elements/<name> at `at` (its root's position).
    static ef::GameObject* Element(ef::Scene& s, const std::string& name, ef::Vec2 at) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        ef::Result<ef::GameObject*> made = ef::InstantiatePrefab("elements/" + name, s, options);
        EXPECT_TRUE(made) << made.error();
        if (!made) return nullptr;
        (*made)->transform().SetPosition({at.x, at.y, 0});
        return *made;
    }
    std::vector<LetterInGameController*> Letters() {
        return rt->scenes().FindObjectsOfType<LetterInGameController>(true);
    }
    Cage* TheCage() { return scene().FindObjectOfType<Cage>(true); }

    // Makes a trigger box centred on `at`. Being a trigger it reports overlaps without blocking
    // the characters.
    static ef::GameObject* Zone(ef::Scene& s, const std::string& name, const std::string& tag,
                                ef::Vec2 at, ef::Vec2 size) {
        ef::GameObject* o = s.CreateGameObject(name);
        o->tag = tag;
        o->transform().SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<ef::BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(true);
        return o;
    }

    static void Ground(ef::Scene& s) {
        ef::GameObject* o = s.CreateGameObject("Ground");
        o->tag = "Ground";
        o->layer = kGroundLayer;
        // The box is one unit high and centred at -0.5, so its top is at y 0, where the
        // characters' feet start. It reaches from x -30 to 30, past the camera boundaries at -20
        // and 20.
        o->transform().SetPosition({0, -0.5f, 0});
        o->AddComponent<ef::BoxCollider2D>()->SetSize({60, 1});
    }

    // A character as the player tests make it (MakeTestCharacter), with the markers a level's
    // character carries.
    template <typename T>
    T* MakeCharacter(ef::Scene& s, float x) {
        const std::string name = T::kTraits.isFire ? "Fire" : "Ice";
        return MakeTestCharacter<T>(s, {x, 0}, skeleton, [&](T& c) {
            ef::Transform* t = &c.transform();
            c.arrow = s.CreateGameObject(name + "Arrow", t);
            c.sang = s.CreateGameObject(name + "Sang", t);
            c.Magnet = s.CreateGameObject(name + "Magnet", t);
        });
    }

    // The level interface (unstarted) with what the flow sets up at start: the level text and
    // the word bar of the shipped letter slots.
    void LevelInterface(ef::Scene& s) {
        GamePlayCanvasController* hud = UnstartedInterface(&s);
        ef::GameObject* canvas = &hud->gameObject();
        canvas->AddComponent<ef::ui::RectTransform>();
        canvas->AddComponent<ef::ui::Canvas>();
        hud->textlv =
            s.CreateGameObject("LevelText", &canvas->transform())->AddComponent<ef::ui::Text>();
        hud->wordParentRect =
            ef::ui::RectTransform::Create("WordBar", canvas->GetComponent<ef::ui::RectTransform>());
        hud->letterSlotTemplate = "ui/LetterSlot";
    }
    GamePlayCanvasController* hud() { return GamePlayCanvasController::Live(); }
    std::string LevelText() { return hud() && hud()->textlv ? hud()->textlv->text : ""; }
    size_t Slots() { return hud() ? hud()->listLetterSlotController.size() : 0; }

    static void Interface(ef::Scene& s, bool victoryPage) {
        ef::GameObject* canvas = s.CreateGameObject("Canvas");
        auto* ui = canvas->AddComponent<UIManager>();
        // A page of one panel without clips.
        auto page = [&](const char* name, const char* panelName) {
            Page p;
            p.name = name;
            p.panels = {
                s.CreateGameObject(panelName, &canvas->transform())->AddComponent<UIPanel>()};
            return p;
        };
        // GamePage must stay first, since the next line marks index 0 as the default page.
        // VictoryPage is optional so a test can see what a win does without it.
        ui->pages = {page("GamePage", "Game"), page("RevivePage", "Revive"),
                     page("PausePage", "Pause")};
        ui->pages[0].default_page = true;
        if (victoryPage) ui->pages.push_back(page("VictoryPage", "Victory"));
    }

    std::unique_ptr<ef::PhysicsSystem> physics = std::make_unique<ef::PhysicsSystem>(*rt);
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    std::shared_ptr<const ef::SkeletonData> skeleton;
    std::map<int, LevelSpec> specs;
    std::vector<std::string>& analytics = core.events;
    int mergeLevelMax = 5;  // the facade's remote level record when a level is played
    API* facade = nullptr;
};

}  // namespace ef::game::test
