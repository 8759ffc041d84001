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
// Files. Every path a map, tileset or template names must stay inside the root folder (no
// absolute path, no ".." out of it, no link out of it): the content folder for a map inside it;
// a map outside it (a fixture, an export) is not held to a folder unless the caller names one.
// Only regular files are read, at most 8 MiB each (ContentFile::kMaxJsonBytes), nesting at most
// 128 levels.
//
// Limits, so that a damaged or hostile map cannot make the loader hang or exhaust memory, each
// far beyond a real level (the shipped maps are at most 57 x 15 tiles with 60 objects): a map
// side of 1024 tiles, 2^20 tiles a layer and 2^21 in all tile layers, 1024 layers, 4096
// objects, 1024 points a polygon or polyline and 65536 in all, 256 properties an owner, tiles
// of 4096 pixels and images of 16384. Coordinates must be finite and plausible for the map:
// object positions on the map or within its own size around it, sizes from 0, polygon points
// and layer offsets within three times the map's size, rotations within -360 .. 360 degrees,
// opacities within 0 .. 1.
#include <filesystem>
#include <string_view>

#include "engine/core/Result.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace ef {

// Loads the map at path; messages name it by its file name. `root`: the folder every file the
// map names must lie in; empty: ContentFile::RootFor(path).
Result<TiledMap> LoadMap(const std::filesystem::path& path, const std::filesystem::path& root = {});

// Loads a map from its JSON text. Tilesets, templates and images named by the map are resolved
// against basePathForRelativeFiles (the folder the map would live in); messages name the map
// nameForMessages. `root` as for LoadMap (empty: the content root when the base lies in it).
Result<TiledMap> LoadMapFromString(std::string_view json,
                                   const std::filesystem::path& basePathForRelativeFiles,
                                   std::string_view nameForMessages,
                                   const std::filesystem::path& root = {});

}  // namespace ef
