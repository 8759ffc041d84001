#include "game/level/LevelSceneLoader.hpp"

#include <fmt/format.h>

#include <system_error>

#include "engine/anim/SkeletonSystem.hpp"
#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/content/ContentComponents.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/tiled/TiledLoader.hpp"
#include "engine/ui/Image.hpp"
#include "game/audio/AudioHooks.hpp"
#include "game/core/pool/PoolComponents.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/LevelAnimationComponents.hpp"
#include "game/level/LevelFlowComponents.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/LevelUiComponents.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerComponents.hpp"
#include "game/level/SolutionPlayer.hpp"
#if EF_LEVELS_WITH_ELEMENTS
#include "game/elements/ElementComponents.hpp"
#endif
#if EF_LEVELS_WITH_PICKUPS
#include "game/elements/PickupComponents.hpp"
#endif

namespace ef::game {
namespace {

namespace fs = std::filesystem;

// Layout of the level-wide objects; the level's own values live in its map.
constexpr float kCameraSize = 5.5f;        // half the view height, world units
constexpr float kCameraSmoothness = 0.2f;  // seconds, before the first swap
constexpr ef::Color kSkyColor{0.50f, 0.74f, 0.90f, 1};
constexpr ef::Color kFireMoveTint{1.00f, 0.62f, 0.45f, 1};
constexpr ef::Color kIceMoveTint{0.55f, 0.80f, 1.00f, 1};
constexpr int kPlayerLayer = 8;  // "Player" in content/physics/layers.json
constexpr const char* kCanvasPrefab = "ui/LevelCanvas";
constexpr const char* kEffectFolder = "effects/";

// Interface objects the level flow is linked to, by their names in the canvas prefab.
constexpr const char* kSwapButton = "SwapButton";
constexpr const char* kMoveButtons = "MoveButtons";
constexpr const char* kKeyFire = "KeyFire";
constexpr const char* kKeyIce = "KeyIce";
constexpr const char* kCoinIcon = "CoinIcon";

std::shared_ptr<SolutionRun>& CurrentRun() {
    static std::shared_ptr<SolutionRun> run;
    return run;
}

ef::GameObject* FindInChildren(ef::Transform& parent, std::string_view name) {
    for (ef::Transform* c : parent.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (ef::GameObject* g = FindInChildren(*c, name)) return g;
    }
    return nullptr;
}

void AddCamera(ef::Scene& scene, const ef::TiledMap& map) {
    ef::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({map.width * 0.5f, map.height * 0.5f, -10});
    auto* camera = cam->AddComponent<ef::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = kSkyColor;
    auto* follower = cam->AddComponent<ef::CameraFollower2D>();
    follower->horizontalFollowSmoothness = kCameraSmoothness;
    follower->verticalFollowSmoothness = kCameraSmoothness;
    follower->useLeftBoundary = follower->useRightBoundary = true;
    follower->useBottomBoundary = follower->useTopBoundary = true;
    follower->leftBoundary = 0;
    follower->rightBoundary = static_cast<float>(map.width);
    follower->bottomBoundary = 0;
    follower->topBoundary = static_cast<float>(map.height);
    follower->orthoSize = kCameraSize;
    auto* freeLook = cam->AddComponent<CameraController>();
    freeLook->followCamera = follower;
    freeLook->_numericBoundaries = follower;
}

void AddEffectPool(ef::Scene& scene) {
    auto* pool = scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    for (int i = 0; i < kNameTemplatePoolCount; ++i) {
        PoolingInfo info;
        info.nameTemplate = static_cast<NameTemplatePool>(i);
        info.name = NameTemplatePoolName(info.nameTemplate);
        info.templatePrefab = kEffectFolder + info.name;
        pool->vfxPoolingInfo.push_back(std::move(info));
    }
    pool->keyFireFakeTemplate = "ui/fakes/KeyFireFake";
    pool->keyIceFakeTemplate = "ui/fakes/KeyIceFake";
    pool->heartFakeTemplate = "ui/fakes/HeartFake";
    pool->magnetFakeTemplate = "ui/fakes/MagnetFake";
    pool->letterIngameFakeTemplate = "ui/fakes/LetterFake";
}

// The level interface when the game ships it; null without.
ef::Result<ef::GameObject*> AddInterface(ef::Scene& scene) {
    const fs::path root = ef::paths::Content("prefabs");
    std::error_code ec;
    if (!fs::is_regular_file(root / (std::string(kCanvasPrefab) + ".prefab.json"), ec))
        return static_cast<ef::GameObject*>(nullptr);
    ef::SceneFileOptions options;
    options.prefabRoot = root;
    ef::Result<ef::GameObject*> canvas = ef::InstantiatePrefab(kCanvasPrefab, scene, options);
    if (!canvas) return ef::Fail(fmt::format("the level interface: {}", canvas.error()));
    return *canvas;
}

void AddFlow(ef::Scene& scene, const LevelDesign& design, LevelTheme theme,
             ef::GameObject* canvas) {
    ef::GameObject* go = scene.CreateGameObject("GameManager");
    go->SetActive(false);  // laid out before it wakes, as a scene file's object is
    auto* gm = go->AddComponent<GameManager>();
    gm->fire = design.fireFirst;
    gm->levelTheme = theme;
    gm->fireColorMove = kFireMoveTint;
    gm->iceColorMove = kIceMoveTint;
    if (canvas) {
        ef::Transform& ui = canvas->transform();
        gm->btnSwap = FindInChildren(ui, kSwapButton);
        gm->keyFire = FindInChildren(ui, kKeyFire);
        gm->keyIce = FindInChildren(ui, kKeyIce);
        gm->keyFTrans = gm->keyFire.Get();
        gm->keyITrans = gm->keyIce.Get();
        gm->coinTrans = FindInChildren(ui, kCoinIcon);
        if (ef::GameObject* moves = FindInChildren(ui, kMoveButtons)) {
            for (ef::ui::Image* i : moves->GetComponentsInChildren<ef::ui::Image>(true))
                gm->moveButtons.emplace_back(i);
        }
    }
    go->SetActive(true);
}

}  // namespace

void LevelSceneLoader::RegisterComponents() {
    ef::RegisterContentComponents();
    ef::RegisterPhysicsComponents();
    ef::RegisterRenderComponents();
    ef::RegisterSkeletonComponents();
    RegisterPoolComponents();
    RegisterLevelAnimationComponents();
    RegisterPlayerComponents();
    RegisterLevelFlowComponents();
    RegisterLevelUiComponents();
#if EF_LEVELS_WITH_ELEMENTS
    RegisterElementComponents();
#endif
#if EF_LEVELS_WITH_PICKUPS
    RegisterPickupComponents();
#endif
    ef::ComponentRegistry::Global().Register<SolutionPlayer>();
}

fs::path LevelSceneLoader::MapPath(int level) {
    return ef::paths::Content(fmt::format("levels/level_{:03}.tmj", level));
}

fs::path LevelSceneLoader::SolutionPath(int level) {
    return ef::paths::Content(fmt::format("levels/level_{:03}.solution.json", level));
}

bool LevelSceneLoader::HasMap(int level) {
    std::error_code ec;
    return fs::is_regular_file(MapPath(level), ec);
}

ef::LevelBuildOptions LevelSceneLoader::BuildOptions() {
    ef::LevelBuildOptions o;
    // "elements" before "characters": the fire pool is "Fire", the fire character
    // "characters/Fire".
    o.prefabFolders = {"", "elements", "characters", "engine"};
    return o;
}

ef::Result<LevelDesign> LevelSceneLoader::DesignOf(const ef::TiledMap& map) {
    LevelDesign d;
    ef::Result<bool> fireFirst = map.properties.GetBool("fireFirst", true);
    if (!fireFirst) return ef::Fail(fireFirst.error());
    ef::Result<bool> needsBoth = map.properties.GetBool("needsBoth", true);
    if (!needsBoth) return ef::Fail(needsBoth.error());
    d.fireFirst = *fireFirst;
    d.needsBoth = *needsBoth;
    return d;
}

ef::SceneBuilder LevelSceneLoader::Builder(int level, ef::SceneBuilder placeholder) {
    return [level, placeholder = std::move(placeholder)](ef::Scene& scene) -> ef::Status {
        if (!HasMap(level)) return placeholder ? placeholder(scene) : ef::Status{};
        return Build(scene, level, MapPath(level));
    };
}

ef::Status LevelSceneLoader::Build(ef::Scene& scene, int level, const fs::path& mapFile) {
    ef::Result<ef::TiledMap> map = ef::LoadMap(mapFile);
    if (!map) return ef::Fail(map.error());
    ef::Result<LevelDesign> design = DesignOf(*map);
    if (!design) return ef::Fail(design.error());
    ef::Result<std::string> themeName = map->properties.GetString("theme", "Theme1");
    if (!themeName) return ef::Fail(themeName.error());
    LevelTheme theme = LevelTheme::Theme1;
    if (*themeName == "Theme2")
        theme = LevelTheme::Theme2;
    else if (*themeName == "Theme3")
        theme = LevelTheme::Theme3;
    else if (*themeName == "Theme4")
        theme = LevelTheme::Theme4;
    else if (*themeName != "Theme1")
        return ef::Fail(
            fmt::format("{}: map property \"theme\" is \"{}\", not one of Theme1 ... "
                        "Theme4",
                        mapFile.filename().string(), *themeName));

    // The two characters pass through each other; only the world decides it, not a collider.
    if (ef::PhysicsSystem* physics = ef::PhysicsSystem::Instance())
        physics->IgnoreLayerCollision(kPlayerLayer, kPlayerLayer);
    AddGameAudio(scene);
    AddCamera(scene, *map);
    scene.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
    AddEffectPool(scene);
    scene.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    if (ef::Status built = ef::BuildLevelFromMap(*map, scene, BuildOptions()); !built) return built;
    ef::Result<ef::GameObject*> canvas = AddInterface(scene);
    if (!canvas) return ef::Fail(canvas.error());
    AddFlow(scene, *design, theme, *canvas);

    if (const std::shared_ptr<SolutionRun>& run = CurrentRun(); run && run->level == level) {
        auto* player = scene.CreateGameObject("SolutionPlayer")->AddComponent<SolutionPlayer>();
        player->run = run;
    }
    ef::log::Infof("Level {}: built from {}", level, mapFile.filename().string());
    return {};
}

void LevelSceneLoader::SetSolutionRun(std::shared_ptr<SolutionRun> run) {
    CurrentRun() = std::move(run);
}

std::shared_ptr<SolutionRun> LevelSceneLoader::solutionRun() {
    return CurrentRun();
}

}  // namespace ef::game
