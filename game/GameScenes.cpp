#include "game/GameScenes.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/ArenaScene.hpp"
#include "game/audio/GameAudio.hpp"
#include "game/core/KeepAcrossScenes.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/ScenePlaceholder.hpp"
#include "game/core/SplashBootSequence.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/MobileNotificationManager.hpp"
#include "game/services/RegionGate.hpp"

namespace ef::game {
namespace {

constexpr ef::Color kSplashBackground{0.07f, 0.08f, 0.16f, 1};
constexpr ef::Vec2 kCanvasReference{1920, 1080};
constexpr const char* kHomeCanvasPrefab = "home/HomeCanvas";

// Rows of content/Language.xml.
constexpr const char* kComingSoon = "Comming Soon";
constexpr const char* kLevelNumber = "LevelNumber";
constexpr const char* kSubtitle = "GameSubtitle";
// The game's name, the same in every language (the table's markup could not hold its "&").
constexpr const char* kGameName = "Ember & Frost";

void AddCamera(ef::Scene& scene, ef::Color background) {
    ef::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    // Set back from the plane z = 0, where the splash logo stands.
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<ef::Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = background;
}

// Returns the canvas's root rectangle, which callers pass as the parent of their labels and
// buttons. Canvas and scaler sit on that same object.
ef::ui::RectTransform* AddCanvas(ef::Scene& scene, const char* name) {
    ef::GameObject* go = scene.CreateGameObject(name);
    auto* root = go->AddComponent<ef::ui::RectTransform>();
    go->AddComponent<ef::ui::Canvas>();
    auto* scaler = go->AddComponent<ef::ui::CanvasScaler>();
    scaler->referenceResolution = kCanvasReference;
    scaler->matchWidthOrHeight = 1;  // landscape: keep the height, widen
    return root;
}

ef::ui::Text* AddLabel(ef::ui::RectTransform* parent, std::string text, float size,
                       ef::Vec2 position, ef::Color color) {
    ef::ui::RectTransform* r = ef::ui::RectTransform::Create("Label", parent);
    r->Place({0.5f, 0.5f}, {1600, size * 1.6f}, position);
    auto* t = r->gameObject().AddComponent<ef::ui::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    return t;
}

// The fade's mask animation: content/anim/transition.json when it loads, else the mask's own
// curves (the same shape).
void AddFadeAnimator(ef::GameObject* fade) {
    TransitionMask::RegisterAnimatedProperties();
    auto set = ef::AnimationLoader::LoadFile(ef::paths::Content("anim/transition.json"));
    if (!set) {
        ef::log::Errorf("The fade animation could not be loaded ({}); using the built-in one",
                        set.error());
        return;
    }
    auto* animator = fade->AddComponent<ef::Animator>();
    animator->updateMode = ef::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(set->controller);
}

ef::Status BuildSplash(ef::Scene& scene) {
    AddCamera(scene, kSplashBackground);
    ef::GameObject* logo = scene.CreateGameObject("Logo");
    logo->transform().SetLocalPosition({0, 0.8f, 0});
    auto* sprite = logo->AddComponent<ef::SpriteRenderer>();
    sprite->spriteName = "art/ui/logo";
    sprite->sortingLayerName = "UI";
    ef::ui::RectTransform* canvas = AddCanvas(scene, "SplashCanvas");
    AddLabel(canvas, kGameName, 96, {0, -250}, {1.0f, 0.93f, 0.82f, 1});
    AddLabel(canvas, LanguageManager::Text(kSubtitle), 48, {0, -360}, {0.62f, 0.83f, 1.0f, 1});

    // Before SplashBootSequence, which asks for "BG" when it is created.
    AddGameAudio(scene);
    scene.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    // The gate holds the boot while it decides; switched off (the default) it lets it run.
    auto* gate = scene.CreateGameObject("RegionGate")->AddComponent<RegionGate>();
    auto* control =
        scene.CreateGameObject("SplashBootSequence")->AddComponent<SplashBootSequence>();
    gate->held = control;
    control->logo = logo;
    // The fade lives across scenes and uncovers each new scene; one is enough for the process.
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm || !sm->persistentScene().FindObjectOfType<TransitionFX>(true)) {
        ef::GameObject* fade = scene.CreateGameObject("TransitionFX");
        fade->AddComponent<TransitionMask>();
        AddFadeAnimator(fade);
        fade->AddComponent<TransitionFX>()->uncoverOnSceneLoad = true;
        fade->AddComponent<KeepAcrossScenes>();
    }
    return {};
}

// Scenes whose content comes with later work: a camera, a title and a line saying so. The title
// is the translation table's row `titleKey`, with `level` put in when it is not 0, read when the
// scene is built (in the language selected then).
ef::SceneBuilder Placeholder(std::string objectName, std::string message, std::string titleKey,
                             int level = 0) {
    return [objectName = std::move(objectName), message = std::move(message),
            titleKey = std::move(titleKey), level](ef::Scene& scene) -> ef::Status {
        AddCamera(scene, {0.12f, 0.16f, 0.24f, 1});
        ef::ui::RectTransform* canvas = AddCanvas(scene, "PlaceholderCanvas");
        const std::string title =
            level ? LanguageManager::Format(titleKey, level) : LanguageManager::Text(titleKey);
        AddLabel(canvas, title, 88, {0, 60}, {1, 1, 1, 1});
        AddLabel(canvas, LanguageManager::Text(kComingSoon), 44, {0, -80}, {0.8f, 0.85f, 0.95f, 1});
        scene.CreateGameObject(objectName)->AddComponent<ScenePlaceholder>()->message = message;
        return {};
    };
}

// The home screen: the game's audio, the daily notification, and the home canvas
// (prefabs/home/HomeCanvas: the page manager with "HomePage", "SelectLevelPage", "SettingPage",
// "ComingSoonPage", "RatePage" and "UpdatePage", the home controller, the top bar and the
// fly-in). A canvas that does not load refuses the scene with the loader's message.
ef::Status BuildHome(ef::Scene& scene) {
    AddCamera(scene, {0.12f, 0.16f, 0.24f, 1});
    AddGameAudio(scene);
    scene.CreateGameObject("MobileNotificationManager")->AddComponent<MobileNotificationManager>();
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    ef::Result<ef::GameObject*> canvas = ef::InstantiatePrefab(kHomeCanvasPrefab, scene, options);
    if (!canvas) return ef::Fail(fmt::format("the home canvas: {}", canvas.error()));
    return {};
}

}  // namespace

void RegisterGameScenes(ef::SceneManager& scenes) {
    scenes.Register(kSplashSceneIndex, "Splash", BuildSplash);
    scenes.Register(kHomeSceneIndex, "Home", BuildHome);
    // A level without its map yet keeps the placeholder.
    for (int level = 1; level <= kLevelCount; ++level)
        scenes.Register(
            level + 1, "Level" + std::to_string(level),
            LevelSceneLoader::Builder(
                level, Placeholder("LevelPlaceholder",
                                   "Level scene " + std::to_string(level) + " loaded (placeholder)",
                                   kLevelNumber, level)));
    scenes.RegisterNamed(kArenaSceneName, BuildArenaScene);
    scenes.SetFallbackScene(kHomeSceneIndex);
    scenes.onSceneLoaded.push_back([](ef::Scene& scene) {
        ef::log::Infof("Loaded scene {} ({})", scene.buildIndex(), scene.name());
    });
}

}  // namespace ef::game
