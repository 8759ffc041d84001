/*
 * Answers queries on a loaded map: which tileset owns a global tile id, what a cell holds, where
 * objects and layers are, and how pixels become world units. ResolveGid picks a tileset by
 * firstGid, then relies on HasTile and FindTile for the local id. Both binary searches need their
 * vectors sorted, tilesets by firstGid and tiles by id. Returned pointers refer to elements of the
 * map's own vectors.
 */
#include "engine/tiled/TiledMap.hpp"

#include <algorithm>

namespace ef {

bool TiledTileset::HasTile(int localId) const {
    if (localId < 0) return false;
    if (!IsImageCollection()) return localId < tileCount;
    return FindTile(localId) != nullptr;
}

const TiledTile* TiledTileset::FindTile(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TiledTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

std::int64_t TiledTileset::GidEnd() const {
    std::int64_t count = tileCount;
    // An image collection keeps the ids of removed tiles, so its ids can reach past tileCount.
    if (!tiles.empty()) count = std::max<std::int64_t>(count, std::int64_t{tiles.back().id} + 1);
    return std::int64_t{firstGid} + count;
}

TiledPoint TiledTileset::AtlasPosition(int localId) const {
    // Image collections have 0 columns, so this also prevents a division by zero.
    if (columns <= 0) return {};
    const int column = localId % columns;
    const int row = localId / columns;
    // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, id 10 is column 2, row 1, at (37,
    // 19).
    return {double(margin) + column * double(tileWidth + spacing),
            double(margin) + row * double(tileHeight + spacing)};
}

TiledCell TiledLayer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t index = std::size_t(y) * std::size_t(width) + std::size_t(x);
    // Layers without a full cell array yield an empty cell instead of reading past the end.
    return index < cells.size() ? cells[index] : TiledCell{};
}

std::optional<TiledTileRef> TiledMap::ResolveGid(std::uint32_t gid) const {
    gid &= ~kTiledFlagMask;
    if (gid == 0) return std::nullopt;
    // Finds the first tileset starting after gid; the one before it is the only possible owner.
    // With firstGids 1 and 101, gid 105 gives the second tileset and local id 4.
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                               [](std::uint32_t g, const TiledTileset& t) {
                                   return std::int64_t{g} < std::int64_t{t.firstGid};
                               });
    if (it == tilesets.begin()) return std::nullopt;
    const TiledTileset& tileset = *std::prev(it);
    const std::int64_t local = std::int64_t{gid} - tileset.firstGid;
    // The range check must precede the narrowing cast. HasTile then rejects ids past the tileset's
    // end or missing from an image collection.
    if (local > INT32_MAX || !tileset.HasTile(static_cast<int>(local))) return std::nullopt;
    const int localId = static_cast<int>(local);
    return TiledTileRef{&tileset, localId, tileset.FindTile(localId)};
}

const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledLayer& layer : layers) {
        for (const TiledObject& object : layer.objects) {
            if (object.id == id) return &object;
        }
    }
    return nullptr;
}

const TiledLayer* TiledMap::FindLayer(std::string_view path) const {
    for (const TiledLayer& layer : layers) {
        if (layer.path == path) return &layer;
    }
    return nullptr;
}

std::vector<const TiledObject*> TiledMap::FindObjectsByClass(std::string_view objectClass) const {
    std::vector<const TiledObject*> found;
    for (const TiledLayer& layer : layers) {
        for (const TiledObject& object : layer.objects) {
            if (object.className == objectClass) found.push_back(&object);
        }
    }
    return found;
}

Vec2 TiledMap::ToWorld(TiledPoint px) const {
    return {static_cast<float>(px.x / tileWidth),
            static_cast<float>((PixelHeight() - px.y) / tileHeight)};
}

Vec2 TiledMap::ToWorldDelta(TiledPoint px) const {
    // A displacement has no origin, so only the sign of y changes and the map height plays no
    // part.
    return {static_cast<float>(px.x / tileWidth), static_cast<float>(-px.y / tileHeight)};
}

Vec2 TiledMap::ToWorldSize(TiledPoint px) const {
    return {static_cast<float>(px.x / tileWidth), static_cast<float>(px.y / tileHeight)};
}

Vec2 TiledMap::CellCenterToWorld(int x, int y) const {
    // In a map 15 tiles high, the top row (y = 0) has its centre at 14.5.
    return {static_cast<float>(x) + 0.5f, static_cast<float>(height - y) - 0.5f};
}

}  // namespace ef
