// libFuzzer entry point: any bytes given to the map loader must give a map or an error, never a
// crash, a hang or unbounded memory. Relative files resolve against the fixture folder, so
// mutations of the seed maps also reach the external tileset and template code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/tiled/TiledLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ef::Result<ef::TiledMap> map = ef::LoadMapFromString(text, EF_TILED_FIXTURES, "fuzz.tmj");
    if (map.ok()) {
        // Walk what a level builder would walk.
        for (const ef::TiledLayer& layer : map->layers) {
            for (const ef::TiledCell& cell : layer.cells) (void)map->ResolveGid(cell.gid);
            for (const ef::TiledObject& object : layer.objects) (void)map->FindObject(object.id);
        }
    }
    return 0;
}
