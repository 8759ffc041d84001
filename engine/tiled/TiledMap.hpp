#pragma once
// The data of one Tiled map, as loaded by TiledLoader: a pure value, no renderer, no physics.
//
// Units. Everything is kept as Tiled wrote it: pixels, y pointing down, origin at the map's
// top-left corner, rotations in degrees clockwise. TiledMap::ToWorld and friends convert to
// world units, where one tile is one world unit and y points up, with the origin at the map's
// bottom-left corner:
//   worldX = xPx / tileWidth,  worldY = (mapHeightPx - yPx) / tileHeight
// and a rotation of r degrees clockwise becomes -r degrees (counter-clockwise positive).
//
// Layers. Group layers are flattened into TiledMap::layers in drawing order (bottom first).
// A group appears as its own entry (kind Group, with its properties) just before its children;
// each layer's path names its groups ("Background/Sky"). visible is false when the layer or any
// group around it is hidden, opacity is the product and offset the sum over the groups.
//
// Files. Every path (tileset and tile images, image layers, file properties, template and
// tileset sources) is resolved against the folder of the file that names it (map, tileset or
// template) and normalised, so it can be opened as is from the current directory.
//
// Lifetime. Pointers returned by the lookups point into the map; they stay valid while the map
// lives and its vectors are not changed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tiled/TiledProperties.hpp"

namespace ef {

// A position or size in pixels.
struct TiledPoint {
    double x = 0, y = 0;
    bool operator==(const TiledPoint&) const = default;
};

// The high bits of a global tile id. The loader strips them from TiledCell::gid and keeps them
// in TiledCell::flags. Diagonal flipping means swapping x and y (it combines with the other two
// to give 90-degree rotations); the hexagonal 120-degree rotation only matters on hex maps.
inline constexpr std::uint32_t kTiledFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kTiledFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kTiledFlipDiagonal = 0x20000000u;
inline constexpr std::uint32_t kTiledRotateHex120 = 0x10000000u;
inline constexpr std::uint32_t kTiledFlagMask = 0xF0000000u;

struct TiledCell {
    std::uint32_t gid = 0;    // global tile id without flags; 0 is an empty cell
    std::uint32_t flags = 0;  // any of the kTiled* bits above
    bool Empty() const { return gid == 0; }
    bool FlippedHorizontally() const { return (flags & kTiledFlipHorizontal) != 0; }
    bool FlippedVertically() const { return (flags & kTiledFlipVertical) != 0; }
    bool FlippedDiagonally() const { return (flags & kTiledFlipDiagonal) != 0; }
    bool RotatedHex120() const { return (flags & kTiledRotateHex120) != 0; }
    bool operator==(const TiledCell&) const = default;
};

// A tile of a tileset that carries data of its own (a class, properties or, in an image
// collection, its image). Tiles without any are not listed.
struct TiledTile {
    int id = 0;  // local id within the tileset
    std::string className;
    std::filesystem::path image;          // image collections only
    int imageWidth = 0, imageHeight = 0;  // pixels
    TiledProperties properties;
    bool operator==(const TiledTile&) const = default;
};

struct TiledTileset {
    int firstGid = 1;
    std::string name;
    std::filesystem::path source;  // the external .tsj; empty for a tileset embedded in the map
    int tileWidth = 0, tileHeight = 0;  // pixels
    int tileCount = 0;
    int columns = 0;                      // 0 for an image collection
    int margin = 0, spacing = 0;          // pixels, around and between the tiles of the atlas image
    std::filesystem::path image;          // the atlas image; empty for an image collection
    int imageWidth = 0, imageHeight = 0;  // pixels
    std::string className;
    TiledProperties properties;
    std::vector<TiledTile> tiles;  // sorted by id

    bool IsImageCollection() const { return image.empty(); }
    // True when the tileset has a tile with this local id.
    bool HasTile(int localId) const;
    // The tile's own data, or null when it has none.
    const TiledTile* FindTile(int localId) const;
    // One past the largest global id this tileset owns.
    std::int64_t GidEnd() const;
    // Top-left corner of the tile in the atlas image, pixels (atlas tilesets only).
    TiledPoint AtlasPosition(int localId) const;
    bool operator==(const TiledTileset&) const = default;
};

enum class TiledObjectKind { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;  // unique within the map
    std::string name;
    std::string className;  // the "class" key, or "type" as Tiled 1.8 writes it
    TiledObjectKind kind = TiledObjectKind::Rectangle;
    // Pixels. For rectangles, ellipses and text the top-left corner; for tile objects the
    // bottom-left corner of the tile; for points, polygons and polylines their origin.
    TiledPoint position;
    TiledPoint size;      // pixels; zero for points, polygons and polylines
    double rotation = 0;  // degrees clockwise around position
    bool visible = true;
    std::vector<TiledPoint> points;      // polygons and polylines, pixels relative to position
    TiledCell tile;                      // tile objects only
    std::filesystem::path templatePath;  // the .tj it was made from, empty if none
    TiledProperties properties;
    bool operator==(const TiledObject&) const = default;
};

enum class TiledLayerKind { Tile, Object, Image, Group };

struct TiledLayer {
    int id = 0;
    std::string name;
    std::string path;  // names of the enclosing groups and this layer, joined with '/'
    TiledLayerKind kind = TiledLayerKind::Tile;
    std::string className;
    bool visible = true;  // false when this layer or a group around it is hidden
    double opacity = 1;   // 0..1, multiplied by the groups' opacities
    TiledPoint offset;    // pixels, summed with the groups' offsets
    TiledProperties properties;

    // Tile layers: width x height cells, row by row from the top-left.
    int width = 0, height = 0;
    std::vector<TiledCell> cells;
    // Object layers, in the order Tiled wrote them.
    std::vector<TiledObject> objects;
    // Image layers.
    std::filesystem::path image;

    // The cell at column x, row y (from the top); an empty cell outside the layer.
    TiledCell At(int x, int y) const;
    bool operator==(const TiledLayer&) const = default;
};

// Where a global tile id lives: a tileset of the map and the id within it.
struct TiledTileRef {
    const TiledTileset* tileset = nullptr;
    int localId = 0;
    const TiledTile* tile = nullptr;  // the tile's own data, null when it has none
};

struct TiledMap {
    std::string name;                   // the name used in messages, usually the file name
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::string className;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;  // sorted by firstGid
    std::vector<TiledLayer> layers;      // flattened, drawing order

    int PixelWidth() const { return width * tileWidth; }
    int PixelHeight() const { return height * tileHeight; }

    // Flags in gid are ignored. Nullopt for 0 and for ids no tileset owns (the loader has
    // rejected those, so for a loaded map's cells and tile objects this only fails on 0).
    std::optional<TiledTileRef> ResolveGid(std::uint32_t gid) const;
    const TiledObject* FindObject(int id) const;
    // By path ("Group/Layer"); a layer outside any group is found by its name.
    const TiledLayer* FindLayer(std::string_view path) const;
    // Objects of every layer whose class is className, in drawing order.
    std::vector<const TiledObject*> FindObjectsByClass(std::string_view objectClass) const;

    // Pixel position to world units (see the top of this header).
    Vec2 ToWorld(TiledPoint px) const;
    // Pixel size (or displacement) to world units: same scale as ToWorld, y flipped.
    Vec2 ToWorldDelta(TiledPoint px) const;
    // Pixel width and height to world units (both positive).
    Vec2 ToWorldSize(TiledPoint px) const;
    // Degrees clockwise (Tiled) to degrees counter-clockwise (world).
    static float ToWorldRotation(double tiledDegrees) { return static_cast<float>(-tiledDegrees); }
    // World position of the centre of the cell at column x, row y (from the top).
    Vec2 CellCenterToWorld(int x, int y) const;
};

}  // namespace ef
