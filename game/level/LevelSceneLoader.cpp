#include "game/level/LevelSceneLoader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/TileLayerRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/tiled/TiledLoader.hpp"
#include "engine/time/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "game/audio/GameAudio.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace ef::game {
namespace {

namespace fs = std::filesystem;

// Layout of the level-wide objects; the level's own values live in its map.
constexpr float kCameraSize = 5.5f;  // half the view height, world units
// What a map may ask for instead: closer than this the characters fill the view, farther the
// level's things are too small to read on a phone.
constexpr float kSmallestCameraSize = 3.0f, kLargestCameraSize = 10.0f;
constexpr float kFreeLookCameraSize = 7.0f;  // free look sees more of the level
constexpr float kFreeLookSpeed = 8.0f;       // world units per second at full deflection
constexpr float kCameraSmoothness = 0.2f;    // seconds, before the first swap
// The on-screen controls cover the bottom quarter of the screen (2.75 of the view's 11 units).
// The camera centre stands kFollowRaise above the steered character's feet, so the feet and
// the ground under them are drawn about 4 units above the view's bottom, over the controls;
// near the map's bottom the camera may sink kBelowMapUnits under it, where the map's lowest row
// of tiles is drawn on so the ground does not end in mid-air.
constexpr float kFollowRaise = 1.5f;
constexpr int kBelowMapRows = 3;
constexpr float kBelowMapUnits = static_cast<float>(kBelowMapRows);
constexpr ef::Color kSkyColor{0.50f, 0.74f, 0.90f, 1};
constexpr ef::Color kFireMoveTint{1.00f, 0.62f, 0.45f, 1};
constexpr ef::Color kIceMoveTint{0.55f, 0.80f, 1.00f, 1};
constexpr int kPlayerLayer = 8;  // "Player" in content/physics/layers.json
constexpr const char* kCanvasPrefab = "ui/LevelCanvas";
constexpr const char* kEffectFolder = "effects/";
constexpr const char* kLetterArtFolder = "art/elements/letters/";
constexpr const char* kGamePage = "GamePage";  // the canvas page a map's tutorial hints live on

// The theme backgrounds, indexed by LevelTheme, drawn behind everything. On screen they slide
// by this fraction of the camera's travel, so the scenery seems far behind the level.
const std::vector<std::string> kThemeBackgrounds = {
    "art/backgrounds/theme1", "art/backgrounds/theme2", "art/backgrounds/theme3",
    "art/backgrounds/theme4"};
// A camera 10 units right of the map's middle moves the background 1.5 units left in the view.
constexpr float kBackgroundParallax = 0.15f;
constexpr int kBackgroundOrder = -1000;  // sorting layer "Default", behind the map's decor

// Interface objects the level flow is linked to, by their names in the canvas prefab.
constexpr const char* kSwapButton = "SwapButton";
constexpr const char* kMoveButtons = "MoveButtons";
constexpr const char* kKeyFire = "KeyFire";
constexpr const char* kKeyIce = "KeyIce";
constexpr const char* kCoinIcon = "CoinIcon";

// Sole holder of the run to play, null until SetSolutionRun stores one. It hands out a reference
// so that the setter can replace the pointer in place.
std::shared_ptr<SolutionRun>& CurrentRun() {
    static std::shared_ptr<SolutionRun> run;
    return run;
}

// Depth-first search that returns the first match: a child is tested before its own descendants,
// and its whole subtree before the next sibling. With duplicate names a deep match under the first
// child therefore wins over a direct second child. `parent` itself is not tested, and null means
// no match.
ef::GameObject* FindInChildren(ef::Transform& parent, std::string_view name) {
    for (ef::Transform* c : parent.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (ef::GameObject* g = FindInChildren(*c, name)) return g;
    }
    return nullptr;
}

// Keeps the background (a child of the camera) covering the view, slid against the camera's
// offset from the map's middle by kBackgroundParallax; scaled so that the largest slide the
// camera's boundaries allow never shows an edge, whatever the window's aspect.
ef::Routine KeepBackgroundBehind(ef::Ref<ef::Camera> camera, ef::Ref<ef::SpriteRenderer> bg,
                                 ef::Vec2 mapSize) {
    // One pass per frame. Both references are read again on each pass because either object can go
    // away while the routine is suspended, which ends it.
    for (;;) {
        ef::Camera* cam = camera.Get();
        ef::SpriteRenderer* r = bg.Get();
        if (!cam || !r) co_return;
        ef::Rect art;
        // The scale goes back to 1 before measuring, so that `art` does not include last frame's
        // scale and the new one is not computed from an already enlarged picture. Without usable
        // bounds the scale stays 1 and the next frame tries again.
        r->transform().SetLocalScale({1, 1, 1});
        if (r->GetWorldBounds(art) && art.width > 0 && art.height > 0) {
            const ef::Vec2 view{cam->orthographicSize * cam->aspect(), cam->orthographicSize};
            const ef::Vec3 at = cam->transform().position();
            const ef::Vec2 fromMiddle{at.x - mapSize.x * 0.5f, at.y - mapSize.y * 0.5f};
            // The farthest the camera's centre can get from the map's middle is half the map less
            // half the view. On a 40 by 20 map with a half view of 11 by 5.5 (an aspect of 2) the
            // slide is at most 0.15 * 9 = 1.35 across and 0.15 * 4.5 = 0.675 up or down. A map
            // smaller than the view gives 0, not a negative slide.
            const ef::Vec2 maxSlide{
                kBackgroundParallax * std::max(0.0f, mapSize.x * 0.5f - view.x),
                kBackgroundParallax * std::max(0.0f, mapSize.y * 0.5f - view.y)};
            // The art must span the view plus the slide on both sides, and the larger ratio covers
            // both axes without distorting it. With the numbers above, 24.7 by 12.35 units are
            // needed, so art of 26 by 10 gives ratios of 0.95 and 1.235 and is scaled by 1.235.
            const float scale = std::max((view.x + maxSlide.x) * 2 / art.width,
                                         (view.y + maxSlide.y) * 2 / art.height);
            r->transform().SetLocalScale({scale, scale, 1});
            // The minus sign moves the picture against the camera, and the clamp keeps it within
            // the slide the scale was computed for. A local z of -at.z cancels the camera's own
            // depth: with the camera at z -10 the background sits at world z 0.
            r->transform().SetLocalPosition(
                {std::clamp(-kBackgroundParallax * fromMiddle.x, -maxSlide.x, maxSlide.x),
                 std::clamp(-kBackgroundParallax * fromMiddle.y, -maxSlide.y, maxSlide.y), -at.z});
        }
        co_await ef::NextFrame();
    }
}

// The theme background behind everything, following the camera. The level flow picks its
// sprite by the level's theme (GameManager::SetGameBG).
ef::SpriteRenderer* AddBackground(ef::GameObject& cam, const ef::TiledMap& map) {
    ef::Scene* scene = cam.scene();
    ef::GameObject* go = scene->CreateGameObject("Background", &cam.transform());
    auto* bg = go->AddComponent<ef::SpriteRenderer>();
    bg->sortingLayerName = "Default";
    bg->sortingOrder = kBackgroundOrder;
    bg->StartRoutine(
        KeepBackgroundBehind(cam.GetComponent<ef::Camera>(), bg,
                             {static_cast<float>(map.width), static_cast<float>(map.height)}));
    return bg;
}

ef::SpriteRenderer* AddCamera(ef::Scene& scene, const ef::TiledMap& map,
                              const LevelDesign& design) {
    const float size = design.cameraSize;
    ef::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({map.width * 0.5f, map.height * 0.5f, -10});
    auto* camera = cam->AddComponent<ef::Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = kSkyColor;
    auto* follower = cam->AddComponent<ef::CameraFollower2D>();
    follower->horizontalFollowSmoothness = kCameraSmoothness;
    follower->verticalFollowSmoothness = kCameraSmoothness;
    follower->useLeftBoundary = follower->useRightBoundary = true;
    follower->useBottomBoundary = follower->useTopBoundary = true;
    follower->leftBoundary = 0;
    follower->rightBoundary = static_cast<float>(map.width);
    follower->bottomBoundary = -kBelowMapUnits;
    follower->topBoundary =
        design.cameraTop > 0 ? design.cameraTop : static_cast<float>(map.height);
    follower->offset = {0, kFollowRaise};
    follower->orthoSize = size;
    auto* freeLook = cam->AddComponent<CameraController>();
    freeLook->followCamera = follower;
    freeLook->_numericBoundaries = follower;
    freeLook->moveCamZoom = kFreeLookSpeed;
    freeLook->amountOfChangeCameraSize = kFreeLookCameraSize;
    return AddBackground(*cam, map);
}

// The camera starts on the steered character (inside the map), so a level opens on it rather
// than panning over from the map's middle.
void FrameSteeredCharacter(ef::Scene& scene, const LevelDesign& design) {
    ef::Camera* camera = nullptr;
    for (ef::GameObject* root : scene.rootObjects())
        if (root->tag == "MainCamera") camera = root->GetComponent<ef::Camera>();
    ef::GameObject* steered = scene.FindWithTag(design.fireFirst ? "Player" : "PlayerIce", true);
    if (!camera || !steered) return;
    auto* follower = camera->gameObject().GetComponent<ef::CameraFollower2D>();
    const ef::Vec3 at = steered->transform().position();
    const ef::Vec2 goal{at.x, at.y + kFollowRaise};
    const ef::Vec2 centre = follower ? follower->ClampToBoundaries(goal) : goal;
    const ef::Vec3 was = camera->transform().position();
    camera->transform().SetPosition({centre.x, centre.y, was.z});
}

// Every tile layer's bottom row goes on below the map for kBelowMapRows rows (drawing only; the
// colliders stay the map's), for the camera's sink below the map.
void ContinueBottomRows(ef::Scene& scene) {
    std::vector<ef::TileLayerRenderer*> layers;
    scene.FindObjectsOfType(layers, true);
    for (ef::TileLayerRenderer* layer : layers) {
        if (layer->quads().size() < 2) continue;  // a single tile object, not a layer
        std::vector<ef::TileQuad> quads = layer->quads();
        const size_t count = quads.size();
        for (size_t i = 0; i < count; ++i) {
            if (quads[i].min.y != 0) continue;
            for (int row = 1; row <= kBelowMapRows; ++row) {
                ef::TileQuad below = quads[i];
                below.min.y = -static_cast<float>(row);
                quads.push_back(below);
            }
        }
        if (quads.size() != count) layer->SetTiles(layer->arts(), std::move(quads));
    }
}

void AddEffectPool(ef::Scene& scene) {
    auto* pool = scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    for (int i = 0; i < kNameTemplatePoolCount; ++i) {
        PoolingInfo info;
        info.nameTemplate = static_cast<PooledEffectKind>(i);
        info.name = NameTemplatePoolName(info.nameTemplate);
        info.templatePrefab = kEffectFolder + info.name;
        pool->vfxPoolingInfo.push_back(std::move(info));
    }
    pool->keyFireFakeTemplate = "ui/fakes/KeyFireFake";
    pool->keyIceFakeTemplate = "ui/fakes/KeyIceFake";
    pool->heartFakeTemplate = "ui/fakes/HeartFake";
    pool->magnetFakeTemplate = "ui/fakes/MagnetFake";
    pool->letterIngameFakeTemplate = "ui/fakes/LetterFake";
    // The hidden words are capitals; each has its art (tools/art/make_letters.py).
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        AlphabetSprite entry;
        entry.letter = static_cast<char16_t>(letter);
        entry.letterSpriteGreen = std::string(kLetterArtFolder) + "green_" + letter;
        entry.letterSpriteGray = std::string(kLetterArtFolder) + "gray_" + letter;
        pool->alphabetSprite.push_back(std::move(entry));
    }
}

// The map's tutorial hints (a prefab of interface objects) on the level interface's game page.
ef::Status AddTutorial(ef::Scene& scene, const std::string& prefab, ef::GameObject& canvas) {
    ef::GameObject* page = FindInChildren(canvas.transform(), kGamePage);
    if (!page)
        return ef::Fail(fmt::format("the tutorial \"{}\": the level interface has no \"{}\"",
                                    prefab, kGamePage));
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    ef::Result<ef::GameObject*> hints =
        ef::InstantiatePrefab(prefab, scene, options, &page->transform());
    if (!hints) return ef::Fail(fmt::format("the tutorial \"{}\": {}", prefab, hints.error()));
    return {};
}

// The level interface when the game ships it; null without.
ef::Result<ef::GameObject*> AddInterface(ef::Scene& scene) {
    const fs::path root = ef::paths::Content("prefabs");
    // The error_code overload keeps a file system error from throwing; it counts as no interface.
    // A missing file is success with null, while a prefab that exists but does not load is an
    // error, so Build can tell the two apart.
    std::error_code ec;
    if (!fs::is_regular_file(root / (std::string(kCanvasPrefab) + ".prefab.json"), ec))
        return static_cast<ef::GameObject*>(nullptr);
    ef::SceneFileOptions options;
    options.prefabRoot = root;
    ef::Result<ef::GameObject*> canvas = ef::InstantiatePrefab(kCanvasPrefab, scene, options);
    if (!canvas) return ef::Fail(fmt::format("the level interface: {}", canvas.error()));
    return *canvas;
}

void AddFlow(ef::Scene& scene, const LevelDesign& design, LevelTheme theme, ef::GameObject* canvas,
             ef::SpriteRenderer* background) {
    ef::GameObject* go = scene.CreateGameObject("GameManager");
    go->SetActive(false);  // laid out before it wakes, as a scene file's object is
    auto* gm = go->AddComponent<GameManager>();
    gm->fire = design.fireFirst;
    gm->levelTheme = theme;
    gm->fireColorMove = kFireMoveTint;
    gm->iceColorMove = kIceMoveTint;
    gm->gameBG = background;
    gm->gameBGSprite = kThemeBackgrounds;
    // Called only after levelTheme, gameBG and gameBGSprite are set, since the sprite is picked
    // from them.
    gm->SetGameBG();
    if (canvas) {
        ef::Transform& ui = canvas->transform();
        // A name that is not found leaves its link null, and without a canvas these links are not
        // set at all.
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

// Pads to at least three digits: level 7 is level_007.tmj, and level 1000 simply uses four.
fs::path LevelSceneLoader::MapPath(int level) {
    return ef::paths::Content(fmt::format("levels/level_{:03}.tmj", level));
}

fs::path LevelSceneLoader::SolutionPath(int level) {
    return ef::paths::Content(fmt::format("levels/level_{:03}.solution.json", level));
}

bool LevelSceneLoader::HasMap(int level) {
    // Whatever stands at the map's name counts, so a map replaced by a device, a FIFO or a link
    // out of the content folder is refused with its reason, not taken for a level to come.
    std::error_code ec;
    return fs::exists(fs::symlink_status(MapPath(level), ec));
}

ef::Result<fs::path> LevelSceneLoader::NamedMapPath(std::string_view name) {
    if (name.empty())
        return ef::Fail("a map name is needed (a file of content/levels, without .tmj)");
    const fs::path levels = ef::paths::Content("levels");
    ef::Result<fs::path> map =
        ef::ContentFile::Resolve(ef::paths::ContentRoot(), levels, std::string(name) + ".tmj");
    if (!map)
        return ef::Fail(fmt::format("the map \"{}\" is not a map of {}: {}", name, levels.string(),
                                    map.error()));
    std::error_code ec;
    if (!fs::is_regular_file(*map, ec))
        return ef::Fail(fmt::format("there is no map {}", map->string()));
    return map;
}

fs::path LevelSceneLoader::NamedSolutionPath(const fs::path& map) {
    fs::path solution = map;
    solution.replace_extension(".solution.json");
    return solution;
}

std::string LevelSceneLoader::NamedMapScene(std::string_view name) {
    return fmt::format("Map {}", name);
}

ef::SceneBuilder LevelSceneLoader::NamedMapBuilder(fs::path map) {
    return [map = std::move(map)](ef::Scene& scene) -> ef::Status {
        return Build(scene, kNamedMapLevel, map);
    };
}

ef::LevelBuildOptions LevelSceneLoader::BuildOptions() {
    ef::LevelBuildOptions o;
    // "elements" before "characters": the fire pool is "Fire", the fire character
    // "characters/Fire".
    o.prefabFolders = {"", "elements", "characters", "engine"};
    // The engine's map components; every element of the game comes from its prefab.
    o.bareComponents = {"TriggerZone", "SpawnPoint", "TerrainPath", "DynamicBox"};
    return o;
}

ef::Result<LevelDesign> LevelSceneLoader::DesignOf(const ef::TiledMap& map) {
    LevelDesign d;
    ef::Result<bool> fireFirst = map.properties.GetBool("fireFirst", true);
    if (!fireFirst) return ef::Fail(fireFirst.error());
    ef::Result<bool> needsBoth = map.properties.GetBool("needsBoth", true);
    if (!needsBoth) return ef::Fail(needsBoth.error());
    ef::Result<std::string> tutorial = map.properties.GetString("tutorial", "");
    if (!tutorial) return ef::Fail(tutorial.error());
    d.fireFirst = *fireFirst;
    d.needsBoth = *needsBoth;
    d.tutorial = *tutorial;
    ef::Result<float> cameraSize = map.properties.GetFloat("cameraSize", kCameraSize);
    if (!cameraSize) return ef::Fail(cameraSize.error());
    if (!(*cameraSize >= kSmallestCameraSize && *cameraSize <= kLargestCameraSize))
        return ef::Fail(
            fmt::format("map property \"cameraSize\" is {}, not from {} to {} (half "
                        "the view's height, world units)",
                        *cameraSize, kSmallestCameraSize, kLargestCameraSize));
    d.cameraSize = *cameraSize;
    ef::Result<float> cameraTop = map.properties.GetFloat("cameraTop", 0);
    if (!cameraTop) return ef::Fail(cameraTop.error());
    d.cameraTop = *cameraTop;
    ef::Result<std::string> teaches = map.properties.GetString("teaches", "");
    if (!teaches) return ef::Fail(teaches.error());
    std::string_view rest = *teaches;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view kind = rest.substr(0, comma);
        while (!kind.empty() && kind.front() == ' ') kind.remove_prefix(1);
        while (!kind.empty() && kind.back() == ' ') kind.remove_suffix(1);
        if (!kind.empty()) d.teaches.emplace_back(kind);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return d;
}

ef::SceneBuilder LevelSceneLoader::Builder(int level, ef::SceneBuilder placeholder) {
    // The closure owns its copies of the level number and the placeholder, so it can be run later
    // and more than once.
    return [level, placeholder = std::move(placeholder)](ef::Scene& scene) -> ef::Status {
        // With neither a map nor a placeholder the scene is left empty, and that counts as
        // success.
        if (!HasMap(level)) return placeholder ? placeholder(scene) : ef::Status{};
        return Build(scene, level, MapPath(level));
    };
}

ef::Status LevelSceneLoader::Build(ef::Scene& scene, int level, const fs::path& mapFile) {
    ef::Result<ef::TiledMap> map = ef::LoadMap(mapFile);
    if (!map) return ef::Fail(map.error());
    ef::Result<LevelDesign> design = DesignOf(*map);
    if (!design) return ef::Fail(design.error());
    OperatedElements::Clear();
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

    // Levels are played without the arena's swords, as the splash leaves it, also when a level
    // is opened directly; the arena turns them on for itself.
    GameConfig::SetUnlockUseSwordSkill(false);
    // The two characters pass through each other; only the world decides it, not a collider.
    if (ef::PhysicsSystem* physics = ef::PhysicsSystem::Instance())
        physics->IgnoreLayerCollision(kPlayerLayer, kPlayerLayer);
    AddGameAudio(scene);
    ef::SpriteRenderer* background = AddCamera(scene, *map, *design);
    scene.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
    AddEffectPool(scene);
    scene.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    if (ef::Status built = ef::BuildLevelFromMap(*map, scene, BuildOptions()); !built) return built;
    ContinueBottomRows(scene);
    FrameSteeredCharacter(scene, *design);
    ef::Result<ef::GameObject*> canvas = AddInterface(scene);
    if (!canvas) return ef::Fail(canvas.error());
    if (!design->tutorial.empty()) {
        if (!*canvas)
            return ef::Fail(fmt::format("{}: map property \"tutorial\" needs the level interface",
                                        mapFile.filename().string()));
        if (ef::Status t = AddTutorial(scene, design->tutorial, **canvas); !t)
            return ef::Fail(fmt::format("{}: {}", mapFile.filename().string(), t.error()));
    }
    AddFlow(scene, *design, theme, *canvas, background);

    if (const std::shared_ptr<SolutionRun>& run = CurrentRun(); run && run->level == level) {
        auto* player = scene.CreateGameObject("SolutionPlayer")->AddComponent<SolutionPlayer>();
        player->run = run;
    }
    ef::log::Infof("Level {}: built from {}", level, mapFile.filename().string());
    return {};
}

// Takes effect at the next Build. A SolutionPlayer already created keeps its own share of the
// earlier run, so replacing it here does not pull the run from under that scene.
void LevelSceneLoader::SetSolutionRun(std::shared_ptr<SolutionRun> run) {
    CurrentRun() = std::move(run);
}

std::shared_ptr<SolutionRun> LevelSceneLoader::solutionRun() {
    return CurrentRun();
}

}  // namespace ef::game
