#pragma once
// The level builder: a Tiled map (engine/tiled) becomes a level scene.
//
//   Level            root object with a LevelMap (file, size, the map's properties)
//   <layer>          one object per layer, groups nested, at the layer's offset:
//                      tile layers   a TileLayerRenderer drawing every cell with its tileset art
//                      object layers one child per map object (below)
//   TileCollision    BoxCollider2Ds (tag "Ground", physics layer 10) covering the solid cells
//                    of every tile layer, merged into as few rectangles as possible (one
//                    object per distinct layer offset)
//
// Units: one map tile is one world unit, y up, the map's bottom-left corner at (0, 0).
//
// Objects. A map object's class (a tile object without one takes its tile's class) names what
// it becomes: the prefab "<class>.prefab.json", looked for in each of prefabFolders under the
// prefab root in turn (the game's own prefabs first, then the engine's), else a GameObject with
// the component registered under that name (aliases count), if bareComponents allows it. An object
// without a class becomes an empty GameObject (an anchor other objects refer to). A tile object
// also draws its tile (sorting layer "Default", order 0) unless what it became has a Renderer of
// its own. The object's name (if any) names the GameObject. Position: rectangles, ellipses and tile
// objects are placed at their centre, points at the point, polygons and polylines at their
// origin with their points relative to it; Tiled's clockwise rotation becomes the transform's
// counter-clockwise rotation. A hidden object (or one in a hidden layer) is built inactive.
// Custom properties become layout fields of the root's components (TiledPropertyVisitor: a
// plain "field" goes to the first component that declares it, "Component.field" to that
// component); object properties become references to what the named map objects were built
// into, resolved after every object exists. Components implementing IMapObjectReceiver then
// get the object's shape.
//
// Tile layers. A cell is solid when its tile has the bool property "solid" set, unless the layer
// has a bool property "solid", which then decides for every cell of the layer. A hidden layer
// is not drawn and collides only when it says solid = true (a pure collision layer). Layer
// properties "sortingLayer" (string, default "Ground") and "sortingOrder" (int, default the
// layer's place among the tile layers, so they draw in map order) place the layer's drawing; a
// background layer says "Default" and a negative order to stay behind the sprites. The layer's
// opacity is its colour's alpha. An image layer is refused (levels do not draw them).
//
// Collision layers. In an object layer of class "Collision" (or with the bool property
// "collision" set) every object without a class becomes a static collider tagged "Ground" on
// physics layer 10: rectangles and ellipses a box, polygons a polygon, polylines an edge chain.
// Objects with a class are built as anywhere else.
//
// All or nothing: the first problem (a tile id outside the map's tilesets, an unknown class, a
// property of the wrong type or matching no field, a reference to an object of the wrong type
// or to none, a prefab that does not load, a receiver's refusal) gives one message that names
// the file and the layer or object and property, and nothing is added to the scene.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace ef {

struct LevelBuildOptions {
    std::filesystem::path prefabRoot;                      // empty: <content>/prefabs
    std::vector<std::string> prefabFolders{"", "engine"};  // under prefabRoot, searched in order
    const ComponentRegistry* registry = nullptr;           // null: the global registry
    // The component classes a map object may name without a prefab (aliases count); every
    // other class must name a prefab, so a level whose door prefab went missing is refused
    // instead of building a bare Door that can never open. Empty: any registered class.
    std::vector<std::string> bareComponents;
};

// Loads the map file and builds it into `scene` (a SceneBuilder: errors refuse the load).
Status BuildLevelScene(const std::filesystem::path& map, Scene& scene,
                       const LevelBuildOptions& options = {});
// Builds an already loaded map.
Status BuildLevelFromMap(const TiledMap& map, Scene& scene, const LevelBuildOptions& options = {});
// For SceneManager::Register: a builder that loads `map` each time the scene loads.
SceneBuilder LevelSceneBuilder(std::filesystem::path map, LevelBuildOptions options = {});

}  // namespace ef
