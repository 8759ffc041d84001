// The shared Tiled project: the editor's object types must be the classes the level builder
// knows, with the same fields, types and defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "LevelFixture.hpp"
#include "engine/content/LevelProjectCheck.hpp"
#include "engine/tiled/TiledLoader.hpp"

namespace ef::test {
namespace {

using ::testing::HasSubstr;

TEST_F(LevelFixture, SharedProjectObjectTypesMatchTheRegisteredClasses) {
    // The project names the object types file the check reads. The file also lists the game's
    // classes and prefabs, which only the game knows: the game's levels_tests check it whole.
    std::ifstream in(kLevels / "emberfrost.tiled-project");
    const nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(project.is_discarded());
    ASSERT_EQ(project.value("objectTypesFile", ""), "objecttypes.xml");
}

TEST_F(LevelFixture, ProjectCheckListsEveryMismatch) {
    Status s = CheckLevelObjectTypes(kFixtures / "objecttypes_bad.xml", options);
    ASSERT_FALSE(s);
    const std::string& e = s.error();
    EXPECT_THAT(e, HasSubstr("objecttypes_bad.xml: object type \"DynamicBox\": the default of "
                             "DynamicBox.mass is 3 in "
                             "the editor but 1 in the game"));
    EXPECT_THAT(e, HasSubstr("object type \"SpawnPoint\": property \"id\" is int, but field \"id\" "
                             "of SpawnPoint takes a string"));
    EXPECT_THAT(e, HasSubstr("object type \"Lever\": class \"Lever\" is neither a prefab"));
    EXPECT_THAT(e, HasSubstr("object type \"Trigger\": property \"logEvents\": default \"yes\" is "
                             "not true or false"));
    EXPECT_FALSE(CheckLevelObjectTypes(kFixtures / "no_such_file.xml", options));
}

// Levels switch theme by switching tileset: every theme must cut the same tiles from its sheet.
TEST(ThemeTilesets, EveryThemeHasTheSameTileLayoutAndItsArt) {
    for (const char* theme : {"theme1", "theme2", "theme3", "theme4"}) {
        SCOPED_TRACE(theme);
        const std::string map = fmt::format(
            R"({{"type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
                "infinite": false, "width": 1, "height": 1, "tilewidth": 64, "tileheight": 64,
                "nextlayerid": 2, "nextobjectid": 1,
                "tilesets": [{{"firstgid": 1, "source": "tilesets/{}.tsj"}}],
                "layers": [{{"type": "tilelayer", "id": 1, "name": "L", "width": 1, "height": 1,
                             "x": 0, "y": 0, "opacity": 1, "visible": true, "data": [1]}}]}})",
            theme);
        Result<TiledMap> loaded = LoadMapFromString(map, kLevels, "theme.tmj");
        ASSERT_TRUE(loaded) << loaded.error();
        const TiledTileset& ts = loaded->tilesets.at(0);
        EXPECT_EQ(ts.tileCount, 16);
        EXPECT_EQ(ts.columns, 8);
        EXPECT_EQ(ts.tileWidth, 64);
        EXPECT_TRUE(std::filesystem::is_regular_file(ts.image)) << ts.image;
        EXPECT_EQ(ts.image.filename(), "tiles.svg");
        for (int id = 0; id < 16; ++id) {
            const TiledTile* t = ts.FindTile(id);
            const bool solid = t && t->properties.GetBool("solid", false).value();
            EXPECT_EQ(solid, id <= 5) << "tile " << id;
            EXPECT_EQ(t ? t->className : "", id == 6 ? "DynamicBox" : "") << "tile " << id;
        }
    }
}

}  // namespace
}  // namespace ef::test
