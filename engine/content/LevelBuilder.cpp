/*
 * Turns a parsed Tiled map into game objects under one "Level" root. Layers are handled first,
 * making tile renderers, marking solid cells and creating objects; then solid cells become merged
 * box colliders, references between objects are filled in, and receivers are told their map shape.
 * That order lets a reference point to an object in a later layer and gives receivers resolved
 * references. The passes share tables of groups, tiles, grids and object ids. The first error ends
 * the build, and since all of it happens in a staging scene, the target scene is touched only on
 * success.
 */
#include "engine/content/LevelBuilder.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/content/ArtPath.hpp"
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/MapClassFactory.hpp"
#include "engine/content/TileCollision.hpp"
#include "engine/content/TileLayerRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tiled/TiledLoader.hpp"

namespace ef {
namespace {

// Used for merged tile colliders and for classless collision objects alike, so game code sees both
// as the same ground.
constexpr const char* kGroundTag = "Ground";
constexpr int kGroundLayer = 10;
constexpr int kEllipseSegments = 24;

// "ef::Rigidbody2D" for a mangled type name, without the namespace.
std::string ReadableType(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter. If demangling
    // fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    if (name.rfind("ef::", 0) == 0) name.erase(0, 4);
    return name;
}

// Counter-clockwise with y up: (1, 0) turned by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Gives the prefix for an object's error messages, such as level.tmj: layer "Objects": object 12
// ("Door").
std::string ObjectWhere(const std::string& file, const TiledLayer& layer, const TiledObject& o) {
    if (o.name.empty()) return fmt::format("{}: layer \"{}\": object {}", file, layer.path, o.id);
    return fmt::format("{}: layer \"{}\": object {} (\"{}\")", file, layer.path, o.id, o.name);
}

// What Finish needs once all objects exist. `object` and `layer` point into the map and `root`
// belongs to the staging scene, so both must outlive the Builder.
struct Built {
    GameObject* root = nullptr;
    const TiledObject* object = nullptr;
    const TiledLayer* layer = nullptr;
    std::string where;
};

// Good for one Build call, because the member tables are filled as it goes and never cleared. It
// holds the map and the staging scene by reference.
class Builder {
  public:
    Builder(const TiledMap& map, const LevelBuildOptions& options, Scene& staging)
        : map_(map), factory_(options), staging_(staging) {}

    // Stops at the first failure and leaves half-made objects in the staging scene, which the
    // caller then discards.
    Status Build() {
        GameObject* level = staging_.CreateGameObject("Level");
        auto* info = level->AddComponent<LevelMap>();
        info->mapName = map_.name;
        info->width = map_.width;
        info->height = map_.height;
        info->tileWidth = map_.tileWidth;
        info->tileHeight = map_.tileHeight;
        info->properties = map_.properties;
        // Checked before any layer is read, because Tile divides by both values.
        if (map_.tileWidth <= 0 || map_.tileHeight <= 0)
            return Fail(map_.name + ": the map's tile size must be positive");
        level_ = &level->transform();

        // Counts tile layers only and serves as their default sorting order: tile, object, tile
        // gives the tile layers 0 and 1.
        int tileLayerIndex = 0;
        for (const TiledLayer& layer : map_.layers) {
            GameObject* go = LayerObject(layer);
            Status s;
            switch (layer.kind) {
                case TiledLayerKind::Tile:
                    s = TileLayer(layer, *go, tileLayerIndex++);
                    break;
                case TiledLayerKind::Object:
                    s = ObjectLayer(layer, *go);
                    break;
                case TiledLayerKind::Image:
                    // Dropping it would leave the designer wondering where the picture went.
                    s =
                        Fail(fmt::format("{}: layer \"{}\": an image layer, which a level does "
                                         "not draw; place the picture as a tile object",
                                         map_.name, layer.path));
                    break;
                // Nothing more to make: LayerObject has recorded the group, and its child layers
                // find it by path.
                case TiledLayerKind::Group:
                    break;
            }
            if (!s) return s;
        }
        // From here on all layers are done, so every grid is complete and every object id is
        // known.
        if (Status s = Collisions(); !s) return s;
        if (Status s = ResolveReferences(); !s) return s;
        for (Built& b : built_)
            if (Status s = Finish(b); !s) return s;
        return {};
    }

  private:
    // One byte per map cell, row by row from the top, shared by all colliding tile layers with the
    // same offset.
    struct SolidGrid {
        Vec2 offset;  // world units
        std::vector<uint8_t> cells;
    };
    // A property that names another object, kept until all layers are built; `where` names the
    // object that holds the property.
    struct Reference {
        TiledPropertyVisitor::PendingReference ref;
        std::string where;
    };
    // What the cells and tile objects using one gid have in common; flips are kept per cell
    // instead.
    struct TileInfo {
        TileArt art;
        Vec2 size;  // world units of one drawn tile
        bool solid = false;
    };

    // Hangs the layer under its group by cutting the path at the last slash: "a/b/c" looks for
    // group "a/b". A group must therefore come before its children in the layer list; if it is not
    // found, the layer goes under the level root.
    GameObject* LayerObject(const TiledLayer& layer) {
        Transform* parent = level_;
        Vec2 parentOffset;
        if (const size_t slash = layer.path.rfind('/'); slash != std::string::npos) {
            auto it = groups_.find(layer.path.substr(0, slash));
            if (it != groups_.end()) {
                parent = it->second.first;
                parentOffset = it->second.second;
            }
        }
        GameObject* go = staging_.CreateGameObject(layer.name, parent);
        const Vec2 offset = map_.ToWorldDelta(layer.offset);
        // Layer offsets are taken as totals that include the groups above, so the parent's share
        // is removed: a total of 5 in a group at 3 gives a local 2.
        go->transform().SetLocalPosition({offset - parentOffset, 0});
        // Also makes everything below the layer inactive; tile collision is unaffected, since it
        // hangs under the level root.
        if (!layer.visible) go->SetActive(false);
        if (layer.kind == TiledLayerKind::Group) groups_[layer.path] = {&go->transform(), offset};
        return go;
    }

    // Looks a gid up once and caches the result. The returned pointer stays valid while more tiles
    // are added, because unordered_map does not move its elements when it grows.
    Result<const TileInfo*> Tile(uint32_t gid, const std::string& where) {
        if (auto it = tiles_.find(gid); it != tiles_.end()) return &it->second;
        std::optional<TiledTileRef> ref = map_.ResolveGid(gid);
        if (!ref)
            return Fail(
                fmt::format("{}: tile id {} is outside every tileset of the map", where, gid));
        const TiledTileset& ts = *ref->tileset;
        TileInfo t;
        // One map tile is one world unit wide, so a 64 pixel wide picture on a map of 32 pixel
        // tiles covers 2 units.
        t.art.pixelsPerUnit = float(map_.tileWidth);
        // In an image collection each tile has its own picture and takes its size from it;
        // otherwise the tile is a region of one shared sheet.
        if (ts.IsImageCollection()) {
            if (!ref->tile || ref->tile->image.empty())
                return Fail(fmt::format("{}: tile {} of tileset \"{}\" has no image", where,
                                        ref->localId, ts.name));
            t.art.art = ArtPath::ArtName(ref->tile->image);
            t.size = {float(ref->tile->imageWidth) / float(map_.tileWidth),
                      float(ref->tile->imageHeight) / float(map_.tileHeight)};
        } else {
            if (ts.imageWidth <= 0 || ts.imageHeight <= 0)
                return Fail(fmt::format("{}: tileset \"{}\" does not give its image's size", where,
                                        ts.name));
            const TiledPoint p = ts.AtlasPosition(ref->localId);
            const float iw = float(ts.imageWidth), ih = float(ts.imageHeight);
            t.art.art = ArtPath::ArtName(ts.image);
            // Region as fractions of the sheet: a 32 pixel tile at (64, 32) in a 256x128 sheet
            // gives x 0.25, y 0.25, width 0.125, height 0.25.
            t.art.region = {float(p.x) / iw, float(p.y) / ih, float(ts.tileWidth) / iw,
                            float(ts.tileHeight) / ih};
            t.size = {float(ts.tileWidth) / float(map_.tileWidth),
                      float(ts.tileHeight) / float(map_.tileHeight)};
        }
        // Tiles without data of their own stay non-solid.
        if (ref->tile) {
            Result<bool> solid = ref->tile->properties.GetBool("solid", false);
            if (!solid)
                return Fail(
                    fmt::format("{}: tileset \"{}\": tile {}: property \"solid\" must be a bool",
                                where, ts.name, ref->localId));
            t.solid = *solid;
        }
        return &(tiles_[gid] = std::move(t));
    }

    // Checks the layer's properties and size first, then fills the collision grid and the drawn
    // quads in one pass over the cells.
    Status TileLayer(const TiledLayer& layer, GameObject& go, int index) {
        const std::string where = fmt::format("{}: layer \"{}\"", map_.name, layer.path);
        Result<std::string> sortingLayer = layer.properties.GetString("sortingLayer", "Ground");
        if (!sortingLayer) return Fail(where + ": property \"sortingLayer\" must be a string");
        Result<int> sortingOrder = layer.properties.GetInt("sortingOrder", index);
        if (!sortingOrder) return Fail(where + ": property \"sortingOrder\" must be an int");
        // A "solid" property on the layer overrides its tiles in both directions: true makes every
        // filled cell solid, false makes solid tiles passable.
        const bool layerDecides = layer.properties.Has("solid");
        Result<bool> layerSolid = layer.properties.GetBool("solid", false);
        if (!layerSolid) return Fail(where + ": property \"solid\" must be a bool");
        // The sizes must match because the grid is indexed by the map's width and the cells by the
        // layer's; a different size would mark wrong cells or write past the end.
        if (layer.width != map_.width || layer.height != map_.height ||
            layer.cells.size() != size_t(layer.width) * size_t(layer.height))
            return Fail(fmt::format("{}: the layer is {}x{} tiles but the map is {}x{}", where,
                                    layer.width, layer.height, map_.width, map_.height));

        std::vector<TileArt> arts;
        std::vector<TileQuad> quads;
        std::unordered_map<uint32_t, uint32_t> artIndex;
        quads.reserve(layer.cells.size());
        // A hidden layer collides only if it says solid itself, which gives invisible walls; solid
        // tiles alone do not count there.
        const bool collides = layer.visible ? true : (layerDecides && *layerSolid);
        // The pointer into grids_ holds for the whole loop, since Grid is called just once per
        // layer and the vector cannot grow meanwhile.
        SolidGrid* grid = collides ? &Grid(map_.ToWorldDelta(layer.offset)) : nullptr;
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x) {
                const TiledCell cell = layer.cells[size_t(y) * size_t(layer.width) + size_t(x)];
                if (cell.Empty()) continue;
                Result<const TileInfo*> tile =
                    Tile(cell.gid, fmt::format("{}: cell ({}, {})", where, x, y));
                if (!tile) return Fail(tile.error());
                const TileInfo& t = **tile;
                if (grid && (layerDecides ? *layerSolid : t.solid))
                    grid->cells[size_t(y) * size_t(map_.width) + size_t(x)] = 1;
                // A hidden layer goes through the cells only to mark collision and to report bad
                // tile ids.
                if (!layer.visible) continue;
                // Each gid gets one entry in `arts`, and the quads refer to it by index, so a
                // hundred equal cells share a single art.
                auto [it, added] = artIndex.try_emplace(cell.gid, uint32_t(arts.size()));
                if (added) arts.push_back(t.art);
                // Rows count down from the top but world y goes up, so in a map 10 tiles high row
                // 0 has its lower edge at y = 9.
                quads.push_back(
                    {{float(x), float(map_.height - 1 - y)}, t.size, it->second, cell.flags});
            }
        if (!layer.visible) return {};
        auto* r = go.AddComponent<TileLayerRenderer>();
        r->sortingLayerName = *sortingLayer;
        r->sortingOrder = *sortingOrder;
        r->color.a = float(layer.opacity);
        r->SetTiles(std::move(arts), std::move(quads));
        return {};
    }

    // Layers with equal offsets share a grid, so their solid cells merge into common rectangles
    // without overlaps. The reference lasts only until another grid is added.
    SolidGrid& Grid(Vec2 offset) {
        for (SolidGrid& g : grids_)
            if (g.offset == offset) return g;
        grids_.push_back(
            {offset, std::vector<uint8_t>(size_t(map_.width) * size_t(map_.height), 0)});
        return grids_.back();
    }

    // Makes one object per grid with a box for each merged rectangle. They hang under the level
    // root, not the layer, so a hidden layer's walls stay active.
    Status Collisions() {
        int n = 0;
        for (const SolidGrid& g : grids_) {
            const std::vector<CellRect> rects = MergeSolidCells(g.cells, map_.width, map_.height);
            // Visible layers get a grid even without solid tiles; such a grid makes no object and
            // uses up no number.
            if (rects.empty()) continue;
            GameObject* go = staging_.CreateGameObject(
                n++ == 0 ? "TileCollision" : "TileCollision " + std::to_string(n), level_);
            go->tag = kGroundTag;
            go->layer = kGroundLayer;
            go->transform().SetLocalPosition({g.offset, 0});
            for (const CellRect& r : rects) {
                auto* box = go->AddComponent<BoxCollider2D>();
                // In a map 10 high, a 4x2 rectangle at column 2, row 3 is centred at (4, 6): its
                // rows 3 and 4 cover world y from 5 to 7.
                box->SetSize({float(r.width), float(r.height)});
                // Row r.y counts from the top; the rectangle's bottom row is r.y + height - 1.
                box->SetOffset({float(r.x) + float(r.width) * 0.5f,
                                float(map_.height - r.y) - float(r.height) * 0.5f});
            }
        }
        return {};
    }

    // Creates each object, places it and applies its properties. Calls to receivers and tile
    // pictures wait for Finish, when all references are resolved.
    Status ObjectLayer(const TiledLayer& layer, GameObject& go) {
        bool collision = layer.className == "Collision";
        Result<bool> flag = layer.properties.GetBool("collision", false);
        if (!flag)
            return Fail(fmt::format("{}: layer \"{}\": property \"collision\" must be a bool",
                                    map_.name, layer.path));
        // Either the class or the property is enough; setting the property to false does not undo
        // the class.
        collision = collision || *flag;
        for (const TiledObject& o : layer.objects) {
            Built b{nullptr, &o, &layer, ObjectWhere(map_.name, layer, o)};
            std::string className = o.className;
            // A tile object without a class takes the one its tile has in the tileset.
            if (className.empty() && o.kind == TiledObjectKind::Tile)
                if (auto ref = map_.ResolveGid(o.tile.gid); ref && ref->tile)
                    className = ref->tile->className;
            // An object with a class gets no static collider even on a collision layer; its shape
            // is left to the class.
            if (!className.empty()) {
                Result<GameObject*> created =
                    factory_.Create(className, b.where, staging_, &go.transform());
                if (!created) return Fail(created.error());
                b.root = *created;
            } else {
                b.root = staging_.CreateGameObject(
                    o.name.empty() ? "Object " + std::to_string(o.id) : o.name, &go.transform());
                if (collision) {
                    if (Status s = StaticCollider(*b.root, o, b.where); !s) return s;
                }
            }
            // The map's name replaces whatever name the factory gave the root.
            if (!o.name.empty()) b.root->name = o.name;
            Place(*b.root, o);
            if (!o.visible) b.root->SetActive(false);
            std::vector<TiledPropertyVisitor::PendingReference> refs;
            // Plain values are set now; properties that name other objects come back in `refs`,
            // since their targets may not exist yet.
            if (Status s = factory_.ApplyProperties(*b.root, o.properties, b.where, refs); !s)
                return s;
            for (auto& r : refs) references_.push_back({std::move(r), b.where});
            // Ids must be unique over all object layers, because references find their target by
            // id alone.
            if (!byId_.emplace(o.id, b.root).second)
                return Fail(fmt::format("{}: object id {} is used twice", b.where, o.id));
            built_.push_back(std::move(b));
        }
        return {};
    }

    std::vector<Vec2> Points(const TiledObject& o) const {
        std::vector<Vec2> pts;
        pts.reserve(o.points.size());
        for (const TiledPoint& p : o.points) pts.push_back(map_.ToWorldDelta(p));
        return pts;
    }

    // Gives a classless object a collider matching its map shape. Shapes are built around the
    // object's own origin, which Place puts at the centre of boxes and ellipses and at the map
    // position of polygons and polylines.
    Status StaticCollider(GameObject& go, const TiledObject& o, const std::string& where) {
        go.tag = kGroundTag;
        go.layer = kGroundLayer;
        const Vec2 size = map_.ToWorldSize(o.size);
        switch (o.kind) {
            case TiledObjectKind::Rectangle:
            case TiledObjectKind::Tile:
                if (size.x <= 0 || size.y <= 0)
                    return Fail(where + ": a collider rectangle needs a width and a height");
                go.AddComponent<BoxCollider2D>()->SetSize(size);
                return {};
            case TiledObjectKind::Ellipse: {
                if (size.x <= 0 || size.y <= 0)
                    return Fail(where + ": a collider ellipse needs a width and a height");
                std::vector<Vec2> pts;
                for (int i = 0; i < kEllipseSegments; ++i) {
                    // Steps of 360 / 24 = 15 degrees: for a 4x2 ellipse, i = 0 gives (2, 0) and i
                    // = 6 gives (0, 1).
                    const float a = 2 * kPi * float(i) / kEllipseSegments;
                    pts.push_back({size.x * 0.5f * std::cos(a), size.y * 0.5f * std::sin(a)});
                }
                go.AddComponent<PolygonCollider2D>()->SetPoints(std::move(pts));
                return {};
            }
            case TiledObjectKind::Polygon:
                if (o.points.size() < 3)
                    return Fail(where + ": a collider polygon needs at least 3 points");
                go.AddComponent<PolygonCollider2D>()->SetPoints(Points(o));
                return {};
            case TiledObjectKind::Polyline: {
                if (o.points.size() < 2)
                    return Fail(where + ": a collider polyline needs at least 2 points");
                std::vector<Vec2> pts = Points(o);
                // A chain collides on the left of its direction: left to right keeps the top solid.
                if (pts.back().x < pts.front().x) std::reverse(pts.begin(), pts.end());
                auto* edge = go.AddComponent<EdgeCollider2D>();
                edge->SetMode(EdgeMode2D::Chain);
                edge->SetPoints(std::move(pts));
                return {};
            }
            case TiledObjectKind::Point:
            case TiledObjectKind::Text:
                return Fail(where +
                            ": a point or text cannot be a collider; give it a class or move it to "
                            "another layer");
        }
        return {};
    }

    // Rectangles, ellipses, texts and tiles at their centre; Tiled rotates them around their
    // top-left (bottom-left for tiles) corner, so the centre turns with them.
    void Place(GameObject& go, const TiledObject& o) const {
        const Vec2 corner = map_.ToWorld(o.position);
        const float rotation = TiledMap::ToWorldRotation(o.rotation);
        const Vec2 size = map_.ToWorldSize(o.size);
        // Offset from the object's map position to its centre before rotation. Polygons, polylines
        // and points keep zero, as their points are already relative to that position.
        Vec2 centre;
        switch (o.kind) {
            case TiledObjectKind::Rectangle:
            case TiledObjectKind::Ellipse:
            case TiledObjectKind::Text:
                // From the top-left corner the centre lies right and down, and down is negative in
                // world space: a 2x1 rectangle gives (1, -0.5).
                centre = {size.x * 0.5f, -size.y * 0.5f};
                break;
            case TiledObjectKind::Tile:
                // From the bottom-left corner the centre lies right and up: a 2x1 tile gives (1,
                // 0.5).
                centre = {size.x * 0.5f, size.y * 0.5f};
                break;
            default:
                break;
        }
        // Local to the layer object, which already carries the layer's offset. A 2x1 rectangle at
        // a world rotation of -90 degrees has its centre at (-0.5, -1) from the corner.
        go.transform().SetLocalPosition({corner + Rotate(centre, rotation), 0});
        go.transform().SetLocalRotation(rotation);
    }

    // Fills each stored reference with the target object itself if the field accepts one, or else
    // with its first component that fits. A missing or unsuitable target fails the level.
    Status ResolveReferences() {
        for (Reference& r : references_) {
            auto it = byId_.find(r.ref.objectId);
            if (it == byId_.end())
                return Fail(fmt::format("{}: property \"{}\": object {} is not in the level",
                                        r.where, r.ref.property, r.ref.objectId));
            GameObject* target = it->second;
            Object* found = r.ref.accepts(target) ? static_cast<Object*>(target) : nullptr;
            if (!found)
                for (const auto& c : target->components())
                    if (r.ref.accepts(c.get())) {
                        found = c.get();
                        break;
                    }
            if (!found)
                return Fail(fmt::format(
                    "{}: property \"{}\": object {} (\"{}\") is not a {} and has none", r.where,
                    r.ref.property, r.ref.objectId, target->name, ReadableType(r.ref.typeName)));
            *r.ref.ref = RefBase(found->Id());
        }
        return {};
    }

    // Hands the object's shape to its receivers, then draws a tile object that has no renderer.
    // Doing it in this order lets a receiver add a renderer of its own in place of the tile
    // picture.
    Status Finish(const Built& b) {
        const TiledObject& o = *b.object;
        MapObjectInfo info;
        info.where = b.where;
        info.object = &o;
        info.kind = o.kind;
        info.size = map_.ToWorldSize(o.size);
        info.points = Points(o);
        // Receivers may add components: walk a copy.
        std::vector<IMapObjectReceiver*> receivers;
        // The interface is not a Component, so dynamic_cast is needed to find it on each one.
        for (const auto& c : b.root->components())
            if (auto* r = dynamic_cast<IMapObjectReceiver*>(c.get())) receivers.push_back(r);
        // Receivers that get added during these calls are not called themselves.
        for (IMapObjectReceiver* r : receivers)
            if (Status s = r->OnBuiltFromMap(info); !s) return s;
        if (o.kind == TiledObjectKind::Tile && !b.root->GetComponent<Renderer>()) {
            Result<const TileInfo*> tile = Tile(o.tile.gid, b.where);
            if (!tile) return Fail(tile.error());
            auto* r = b.root->AddComponent<TileLayerRenderer>();
            r->sortingLayerName = "Default";
            r->sortingOrder = 0;
            r->color.a = float(b.layer->opacity);
            // One quad whose lower-left corner is at minus half the size, so it is centred on the
            // object: 2x1 starts at (-1, -0.5). It takes the object's size, so a tile resized in
            // the map is drawn stretched.
            r->SetTiles({(*tile)->art}, {{info.size * -0.5f, info.size, 0, o.tile.flags}});
        }
        return {};
    }

    const TiledMap& map_;
    MapClassFactory factory_;
    Scene& staging_;
    // Set at the start of Build, before the first layer needs a parent.
    Transform* level_ = nullptr;
    std::map<std::string, std::pair<Transform*, Vec2>> groups_;  // path -> object, world offset
    // Keyed by gid and shared by tile layers and tile objects.
    std::unordered_map<uint32_t, TileInfo> tiles_;
    std::vector<SolidGrid> grids_;
    std::vector<Built> built_;
    std::vector<Reference> references_;
    // From a map object's id to the root made for it; filled by ObjectLayer and read by
    // ResolveReferences.
    std::unordered_map<int, GameObject*> byId_;
};

}  // namespace

Status BuildLevelFromMap(const TiledMap& map, Scene& scene, const LevelBuildOptions& options) {
    // Everything is made in a scene of its own first, so a refused level leaves no trace.
    Scene staging("staging", -1);
    // Build mode has to be on before objects are made, as receivers expect to be called before any
    // Awake.
    staging.BeginBuild();
    Builder builder(map, options, staging);
    if (Status s = builder.Build(); !s) return s;
    // A copy of the list, because moving a root takes it out of the staging scene's own list.
    std::vector<GameObject*> roots = staging.rootObjects();
    for (GameObject* r : roots) {
        staging.MoveRootTo(r, scene);
        // If the target scene is itself being built, activation is left to the end of that build.
        if (!scene.isBuilding()) scene.ActivateSubtree(r);
    }
    return {};
}

Status BuildLevelScene(const std::filesystem::path& file, Scene& scene,
                       const LevelBuildOptions& options) {
    // The map lives only for this call, so components must copy what they want to keep from it.
    Result<TiledMap> map = LoadMap(file);
    if (!map) return Fail(map.error());
    return BuildLevelFromMap(*map, scene, options);
}

SceneBuilder LevelSceneBuilder(std::filesystem::path map, LevelBuildOptions options) {
    // The builder owns its path and options, so it can run later and more than once; each run
    // reads the map file again.
    return [map = std::move(map), options = std::move(options)](Scene& scene) {
        return BuildLevelScene(map, scene, options);
    };
}

}  // namespace ef
