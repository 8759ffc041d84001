#pragma once
// LevelSceneLoader: level N's scene (build index N + 1) from its Tiled map,
// content/levels/level_NNN.tmj (three digits), through the engine's level builder.
//
// A map holds only what is particular to the level — ground, the characters, doors, keys,
// pools, boxes, coins. Around it the loader adds what every level has, in this order (creation
// order is the order of Awake, and the level flow aims the camera when it wakes up, so it
// comes last):
//   audio             the game's audio manager (the one living across scenes when there is)
//   Main Camera       Camera (tag "MainCamera"), CameraFollower2D kept inside the map's
//                     bounds, CameraController (the free look); it starts on the steered
//                     character. Its child "Background" shows the theme's background behind
//                     everything (sorting layer "Default", order -1000), filling the view and
//                     sliding gently against the camera's travel (parallax)
//   MixSkinManager    dresses the character skeletons in the selected skins
//   PoolingManager    the effect pool: every PooledEffectKind kind from
//                     prefabs/effects/<kind>, and the fly-in templates of prefabs/ui/fakes
//   LevelManager      the checkpoint store
//   Level             the map (LevelMap on the root; prefab folders: the game's, elements,
//                     characters, engine)
//   LevelCanvas       the level interface (prefabs/ui/LevelCanvas: the page manager with
//                     "GamePage", "PausePage", "RevivePage", "VictoryPage", "PetInfoPage"),
//                     with the map's tutorial hints on "GamePage"
//   GameManager       the level flow, linked to the interface's swap button, move buttons and
//                     keys by their object names
//   SolutionPlayer    only while a solution run is set for this level (SetSolutionRun)
//
// Map properties the loader reads: `theme` (LevelTheme, default Theme1: the background, doors
// and terrain), `fireFirst` (bool, default true: the fire character is steered first),
// `needsBoth` (bool, default true: the level cannot be won with one character; the level
// checker proves it), `tutorial` (string, default none: a prefab of tutorial hints, e.g.
// "tutorials/FirstLevelTutorial", placed on the interface's "GamePage") and `cameraSize`
// (float, default 5.5, from 3 to 10: half the view's height in world units).
//
// Building a level also turns the stored "UnlockUseSwordSkill" off, as the splash does, so a
// level opened directly (--level N) shows the characters as they are from the splash.
//
// A map that does not load refuses the scene with the builder's message (file, layer, object,
// property); the scene manager then logs it, reports it to onLoadFailed and loads the home
// scene.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/LevelBuilder.hpp"
#include "engine/core/Result.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef {
class Scene;
struct TiledMap;
}  // namespace ef

namespace ef::game {

struct SolutionRun;

struct LevelDesign {
    bool fireFirst = true;
    bool needsBoth = true;
    std::string tutorial;  // prefab name under prefabs/; empty: none
    // Half the view's height, world units: a level whose idea spans more than the usual view
    // (two gates at its two ends) frames it all from the first screen.
    float cameraSize = 5.5f;
    // The element kinds the level introduces (class names, comma-separated in the map); its
    // solution must operate each of them.
    std::vector<std::string> teaches;
    // The highest point the view may show; 0: the map's top. A level whose two characters start
    // far apart vertically frames both with it and a larger `cameraSize`.
    float cameraTop = 0;
};

class LevelSceneLoader {
  public:
    // content/levels/level_NNN.tmj and its level_NNN.solution.json.
    static std::filesystem::path MapPath(int level);
    static std::filesystem::path SolutionPath(int level);
    // Whether level N ships a map.
    static bool HasMap(int level);

    // A map played by name (--map NAME): content/levels/NAME.tmj, for maps that are not one of
    // the numbered levels (the showcases). It plays as level kNamedMapLevel, in the scene of
    // the name NamedMapScene(NAME); its solution is NAME.solution.json beside it. A name that
    // leads outside the content folder, or names no map, is refused.
    static constexpr int kNamedMapLevel = 0;
    static ef::Result<std::filesystem::path> NamedMapPath(std::string_view name);
    static std::filesystem::path NamedSolutionPath(const std::filesystem::path& map);
    static std::string NamedMapScene(std::string_view name);
    // The builder of a named map's scene: `map` played as level kNamedMapLevel.
    static ef::SceneBuilder NamedMapBuilder(std::filesystem::path map);

    // The builder of level N's scene: its map when the file exists when the scene loads,
    // otherwise `placeholder`.
    static ef::SceneBuilder Builder(int level, ef::SceneBuilder placeholder);
    // Builds level N from `map` (with everything around it) into `scene`.
    static ef::Status Build(ef::Scene& scene, int level, const std::filesystem::path& map);

    static ef::LevelBuildOptions BuildOptions();
    // The loader's map properties, checked for type.
    static ef::Result<LevelDesign> DesignOf(const ef::TiledMap& map);

    // Plays `run`'s solution in the next loads of level run->level (nullptr: none). The run
    // is kept until it is replaced.
    static void SetSolutionRun(std::shared_ptr<SolutionRun> run);
    static std::shared_ptr<SolutionRun> solutionRun();
};

}  // namespace ef::game
