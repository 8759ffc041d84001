#pragma once
// Loads Tiled JSON maps (.tmj) with their JSON tilesets (.tsj) and object templates (.tj).
//
// All or nothing: either the whole map with every file it names, checked, or an error that
// names the file and the place in it, e.g.
//   level_003.tmj: layer "Terrain": tile id 999 at (4, 2) is outside every tileset
//   level_003.tmj: object 12 ("Door"): property "open" is declared bool but holds 3
//
// Accepted: orthogonal, finite maps; tile layers as a CSV array or base64 (uncompressed, zlib or
// gzip); object, image and group layers; rectangles, ellipses, points, polygons, polylines,
// tile objects and text objects (text content is not kept); embedded and external tilesets;
// templates; properties of type bool, int, float, string, color, file and object. Rejected with
// a message: other orientations, infinite maps, zstd compression, "class" properties (their
// members cannot be typed without the editor's project file), an object property naming an
// object the map does not have (checked for map, layer and object properties), a tile id no
// tileset owns, duplicate object ids, and a wrong JSON type in any field the loader reads.
//
// Only regular files are read (at most 64 MiB each) and a layer holds at most 2^24 tiles, so a
// damaged or hostile map cannot make the loader hang or exhaust memory.
#include <filesystem>
#include <string_view>

#include "engine/core/Result.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace ef {

// Loads the map at path; messages name it by its file name.
Result<TiledMap> LoadMap(const std::filesystem::path& path);

// Loads a map from its JSON text. Tilesets, templates and images named by the map are resolved
// against basePathForRelativeFiles (the folder the map would live in); messages name the map
// nameForMessages.
Result<TiledMap> LoadMapFromString(std::string_view json,
                                   const std::filesystem::path& basePathForRelativeFiles,
                                   std::string_view nameForMessages);

}  // namespace ef
