// Loads the fixture level, which uses every layer kind, property type, tile encoding, tileset
// kind and template the loader supports, and checks what a level builder would read from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/tiled/TiledLoader.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = EF_TILED_FIXTURES;

// Expected paths are normalised by text alone: ".." is folded without touching the disk, so the
// target need not exist. Path comparison also goes by text, so the loader has to deliver its paths
// in the same normal form.
fs::path Fixture(const char* relative) {
    return (kFixtures / relative).lexically_normal();
}

// The level is loaded once and shared by all tests of this suite. They see it only through const
// accessors, so no test can change what another one reads.
class TiledLevel : public ::testing::Test {
  protected:
    // GoogleTest runs this once, before the first test of the suite. The check has to come before
    // take(), which needs a loaded map.
    static void SetUpTestSuite() {
        ef::Result<ef::TiledMap> loaded = ef::LoadMap(kFixtures / "level.tmj");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        map_ = new ef::TiledMap(loaded.take());
    }
    static void TearDownTestSuite() {
        delete map_;
        map_ = nullptr;
    }
    const ef::TiledMap& map() const { return *map_; }
    // Looks an object up by id. An unknown id is recorded as a failure and a default object is
    // returned, so the calling test goes on to its comparisons instead of dereferencing null.
    const ef::TiledObject& object(int id) const {
        const ef::TiledObject* o = map_->FindObject(id);
        EXPECT_NE(o, nullptr) << "object " << id;
        // Static because the function returns a reference, which must stay valid after the call.
        static const ef::TiledObject none;
        return o ? *o : none;
    }
    static ef::TiledMap* map_;
};
ef::TiledMap* TiledLevel::map_ = nullptr;

TEST_F(TiledLevel, ReadsMapSizeAndPropertiesOfEveryType) {
    EXPECT_EQ(map().name, "level.tmj");
    EXPECT_EQ(map().width, 6);
    EXPECT_EQ(map().height, 4);
    EXPECT_EQ(map().tileWidth, 16);
    // 4 rows of 16 pixels.
    EXPECT_EQ(map().PixelHeight(), 64);

    const ef::TiledProperties& p = map().properties;
    EXPECT_TRUE(p.GetBool("b", false).value());
    // The fourth component is alpha, here about half opaque.
    EXPECT_EQ(p.GetColor("c", {}).value(), (ef::TiledColor{255, 0, 0, 0x80}));
    EXPECT_FLOAT_EQ(p.GetFloat("f", 0).value(), 2.0f);
    EXPECT_EQ(p.GetFile("file", {}).value(), Fixture("music/theme.ogg"));
    EXPECT_EQ(p.GetInt("i", 0).value(), -7);
    EXPECT_EQ(p.GetObjectRef("o").value(), 5);
    // The \xc3\xa9 pair is the UTF-8 form of one accented letter, so text must arrive as UTF-8
    // bytes with its escaped quotes resolved. The hex escape ends at the 'l', which is not a hex
    // digit.
    EXPECT_EQ(p.GetString("s", "").value(), "h\xc3\xa9llo \"q\"");
    // A property that does not exist is no error: the getter succeeds and hands back the fallback.
    EXPECT_EQ(p.GetInt("missing", 17).value(), 17);
}

TEST_F(TiledLevel, TypedGettersNameOwnerAndPropertyOnMismatch) {
    // The property exists with another type, so the getter must fail and must not fall back to 0.
    // The message starts with the owner, which lets a level author find the property.
    const ef::Result<int> open = object(11).properties.GetInt("open", 0);
    ASSERT_FALSE(open.ok());
    EXPECT_EQ(open.error(),
              "level.tmj: object 11 (\"Door\"): property \"open\" is bool, expected int");

    const ef::Result<std::string> gp = map().FindLayer("Deco")->properties.GetString("gp", "");
    ASSERT_FALSE(gp.ok());
    EXPECT_EQ(gp.error(), "level.tmj: layer \"Deco\": property \"gp\" is int, expected string");

    const ef::TiledTileset& terrain = map().tilesets[0];
    const ef::Result<bool> friction = terrain.FindTile(1)->properties.GetBool("friction", false);
    EXPECT_EQ(friction.error(),
              "level.tmj: tileset \"tilesets/terrain.tsj\": tile 1: property "
              "\"friction\" is float, expected bool");
    // An int is a fine float; the reverse would lose the fraction.
    EXPECT_FLOAT_EQ(object(14).properties.GetFloat("i", 0).value(), 42.0f);
    // "f" holds 1.25, so reading it as an int is refused.
    EXPECT_FALSE(object(14).properties.GetInt("f", 0).ok());
}

TEST_F(TiledLevel, ReadsExternalAndEmbeddedTilesets) {
    ASSERT_EQ(map().tilesets.size(), 3u);
    const ef::TiledTileset& terrain = map().tilesets[0];
    EXPECT_EQ(terrain.source, Fixture("tilesets/terrain.tsj"));
    EXPECT_EQ(terrain.image, Fixture("tilesets/terrain.png"));
    EXPECT_EQ(terrain.firstGid, 1);
    EXPECT_EQ(terrain.tileCount, 8);
    EXPECT_EQ(terrain.columns, 4);
    EXPECT_EQ(terrain.margin, 2);
    EXPECT_EQ(terrain.spacing, 1);
    // The image size follows from the layout: two margins of 2, four tiles of 16 and three gaps of
    // 1 give 4 + 64 + 3 = 71. With two rows the height is 4 + 32 + 1 = 37.
    EXPECT_EQ(terrain.imageWidth, 71);
    EXPECT_EQ(terrain.imageHeight, 37);
    // A file property of a tileset is relative to the tileset file, not to the map.
    EXPECT_EQ(terrain.properties.GetFile("step", {}).value(), Fixture("sounds/step.ogg"));
    // Only tiles with data of their own are listed, here 2 of the 8. FindTile searches this list
    // by local id.
    ASSERT_EQ(terrain.tiles.size(), 2u);
    EXPECT_EQ(terrain.tiles[0].id, 1);
    EXPECT_EQ(terrain.tiles[0].className, "Solid");
    EXPECT_TRUE(terrain.FindTile(5)->properties.GetBool("hazard", false).value());
    // Tile 5 in 4 columns sits at column 1, row 1. Each axis gives margin 2 + 1 x (16 + 1) = 19.
    EXPECT_EQ(terrain.AtlasPosition(5), (ef::TiledPoint{19, 19}));

    const ef::TiledTileset& props = map().tilesets[1];
    // In an image collection each tile has its own image and size, so the checks below read them
    // from the tile and not from the tileset.
    EXPECT_TRUE(props.IsImageCollection());
    EXPECT_EQ(props.firstGid, 9);
    ASSERT_NE(props.FindTile(3), nullptr);
    EXPECT_EQ(props.FindTile(3)->image, Fixture("tilesets/img/door.png"));
    EXPECT_EQ(props.FindTile(3)->imageWidth, 16);
    EXPECT_EQ(props.FindTile(3)->imageHeight, 48);
    EXPECT_EQ(props.FindTile(0)->className, "Crate");

    const ef::TiledTileset& fx = map().tilesets[2];
    // An embedded tileset has no file of its own: source stays empty, and its image path is
    // relative to the map.
    EXPECT_TRUE(fx.source.empty());
    EXPECT_EQ(fx.name, "fx");
    EXPECT_EQ(fx.image, Fixture("fx.png"));
    EXPECT_EQ(fx.FindTile(1)->className, "Spark");  // written with the "class" key
    EXPECT_EQ(fx.FindTile(1)->properties.GetInt("power", 0).value(), 4);
}

TEST_F(TiledLevel, ResolvesGlobalIdsToTilesetAndLocalId) {
    // The local id is the global id minus the tileset's firstgid, which is 1, 9 and 13 for the
    // three tilesets. So 12 is tile 3 of the second one, and 15 lies past the two tiles of the
    // third. Flip bits must not affect the result.
    struct Case {
        std::uint32_t gid;
        int tileset;  // index, -1 for none
        int localId;
    };
    const Case cases[] = {
        {1, 0, 0},   {8, 0, 7},  {3 | ef::kTiledFlipHorizontal, 0, 2},
        {9, 1, 0},   {12, 1, 3}, {13, 2, 0},
        {14, 2, 1},  {0, -1, 0}, {10, -1, 0},  // props has no tile 1: its ids are 0 and 3
        {15, -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ef::TiledTileRef> ref = map().ResolveGid(c.gid);
        if (c.tileset < 0) {
            EXPECT_FALSE(ref) << "gid " << c.gid;
            continue;
        }
        ASSERT_TRUE(ref) << "gid " << c.gid;
        // Compares addresses: the reference has to point at the map's own tileset and not at a
        // copy.
        EXPECT_EQ(ref->tileset, &map().tilesets[c.tileset]) << "gid " << c.gid;
        EXPECT_EQ(ref->localId, c.localId) << "gid " << c.gid;
    }
    EXPECT_EQ(map().ResolveGid(12)->tile->image, Fixture("tilesets/img/door.png"));
    // Global id 1 resolves, but tile 0 of the terrain has no entry of its own, so tile is null.
    // Callers must check it before reading properties.
    EXPECT_EQ(map().ResolveGid(1)->tile, nullptr);
}

TEST_F(TiledLevel, FlattensGroupsWithPathsVisibilityOpacityAndOffset) {
    std::vector<std::string> paths;
    // The tree becomes one flat list in which a group comes right before its contents. Paths join
    // the names with '/', which keeps layers of the same name in different groups apart.
    for (const ef::TiledLayer& layer : map().layers) paths.push_back(layer.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Terrain", "Deco", "Deco/Sky", "Deco/Inner",
                                               "Deco/Inner/Vines", "Z", "Zl", "Things"}));
    const ef::TiledLayer& deco = *map().FindLayer("Deco");
    EXPECT_EQ(deco.kind, ef::TiledLayerKind::Group);
    EXPECT_EQ(deco.properties.GetInt("gp", 0).value(), 1);

    const ef::TiledLayer& sky = *map().FindLayer("Deco/Sky");
    EXPECT_EQ(sky.kind, ef::TiledLayerKind::Image);
    EXPECT_EQ(sky.name, "Sky");
    EXPECT_EQ(sky.image, Fixture("img/sky.png"));
    EXPECT_FALSE(sky.visible);
    EXPECT_DOUBLE_EQ(sky.opacity, 0.5);
    EXPECT_EQ(sky.offset, (ef::TiledPoint{4, -2}));

    const ef::TiledLayer& vines = *map().FindLayer("Deco/Inner/Vines");
    EXPECT_FALSE(vines.visible);  // its group is hidden
    // Deco itself is visible, so it is the nested group Inner that hides Vines.
    EXPECT_TRUE(deco.visible);
    EXPECT_EQ(vines.offset, (ef::TiledPoint{3, -2}));
    EXPECT_DOUBLE_EQ(map().FindLayer("Zl")->opacity, 0.75);
    EXPECT_EQ(map().FindLayer("Things")->properties.GetObjectRef("boss").value(), 11);
}

TEST_F(TiledLevel, DecodesEveryTileEncodingAndKeepsFlipFlags) {
    const ef::TiledLayer& terrain = *map().FindLayer("Terrain");
    // A cell holds the plain id and the flags separately, so gid can be compared without masking.
    EXPECT_EQ(terrain.At(0, 0), (ef::TiledCell{1, 0}));
    EXPECT_EQ(terrain.At(2, 0), (ef::TiledCell{3, ef::kTiledFlipHorizontal}));
    EXPECT_EQ(terrain.At(3, 0), (ef::TiledCell{4, ef::kTiledFlipVertical}));
    EXPECT_EQ(terrain.At(4, 0), (ef::TiledCell{5, ef::kTiledFlipDiagonal}));
    EXPECT_EQ(terrain.At(5, 0), (ef::TiledCell{6, ef::kTiledRotateHex120}));
    // Three flags at once: all are removed from the id, which leaves 7, and the fourth one must
    // stay unset.
    const ef::TiledCell all = terrain.At(0, 1);
    EXPECT_EQ(all.gid, 7u);
    EXPECT_TRUE(all.FlippedHorizontally() && all.FlippedVertically() && all.FlippedDiagonally());
    EXPECT_FALSE(all.RotatedHex120());
    EXPECT_TRUE(terrain.At(0, 2).Empty());
    // x = 6 and y = -1 lie outside the 6 x 4 layer. At answers with an empty cell there, so
    // callers may probe neighbours without checking bounds first.
    EXPECT_TRUE(terrain.At(6, 0).Empty());
    EXPECT_TRUE(terrain.At(0, -1).Empty());
    EXPECT_TRUE(terrain.properties.GetBool("solid", false).value());

    const ef::TiledLayer& gzip = *map().FindLayer("Deco/Inner/Vines");
    EXPECT_EQ(gzip.At(2, 0), (ef::TiledCell{3, 0}));
    EXPECT_EQ(gzip.At(1, 1), (ef::TiledCell{3, ef::kTiledFlipHorizontal}));
    const ef::TiledLayer& plain = *map().FindLayer("Z");
    EXPECT_EQ(plain.At(0, 1), (ef::TiledCell{2, 0}));
    EXPECT_EQ(plain.At(5, 3), (ef::TiledCell{8, 0}));
    const ef::TiledLayer& zlib = *map().FindLayer("Zl");
    EXPECT_EQ(zlib.At(1, 0), (ef::TiledCell{14, 0}));
    EXPECT_EQ(zlib.At(5, 3), (ef::TiledCell{14, ef::kTiledFlipVertical}));
    // Whatever the encoding, a layer must end up with all 6 x 4 = 24 cells, including the empty
    // ones.
    for (const ef::TiledLayer* layer : {&terrain, &gzip, &plain, &zlib}) {
        EXPECT_EQ(layer->cells.size(), 24u) << layer->path;
    }
}

TEST_F(TiledLevel, ReadsEveryObjectKind) {
    const ef::TiledObject& rect = object(5);
    EXPECT_EQ(rect.kind, ef::TiledObjectKind::Rectangle);
    EXPECT_EQ(rect.className, "Box");  // "type"
    EXPECT_EQ(rect.position, (ef::TiledPoint{1, 2}));
    EXPECT_EQ(rect.size, (ef::TiledPoint{3, 4}));
    EXPECT_DOUBLE_EQ(rect.rotation, 30);

    EXPECT_EQ(object(6).kind, ef::TiledObjectKind::Ellipse);
    EXPECT_EQ(object(6).className, "Zone2");  // "class"
    EXPECT_EQ(object(7).kind, ef::TiledObjectKind::Point);
    EXPECT_EQ(object(7).position, (ef::TiledPoint{5.5, 6}));
    EXPECT_EQ(object(8).kind, ef::TiledObjectKind::Polygon);
    EXPECT_EQ(object(8).points, (std::vector<ef::TiledPoint>{{0, 0}, {10, 0}, {5, 8}}));
    EXPECT_EQ(object(9).kind, ef::TiledObjectKind::Polyline);
    EXPECT_EQ(object(9).points.back(), (ef::TiledPoint{20, -3.5}));
    EXPECT_FALSE(object(9).visible);
    EXPECT_TRUE(object(8).visible);
    EXPECT_EQ(object(10).kind, ef::TiledObjectKind::Tile);
    EXPECT_EQ(object(10).tile, (ef::TiledCell{9, ef::kTiledFlipHorizontal}));
    EXPECT_EQ(object(13).kind, ef::TiledObjectKind::Text);
    // An unknown id gives null and no error, which the object() helper relies on.
    EXPECT_EQ(map().FindObject(99), nullptr);

    const ef::TiledProperties& all = object(14).properties;
    // The fallback is the opposite of the stored value, so a getter that ignored the property
    // would be caught.
    EXPECT_FALSE(all.GetBool("b", true).value());
    EXPECT_EQ(all.GetColor("c", {}).value(), (ef::TiledColor{0, 255, 0, 255}));  // "#RRGGBB"
    EXPECT_DOUBLE_EQ(all.GetFloat("f", 0).value(), 1.25);
    EXPECT_EQ(all.GetFile("file", {}).value(), Fixture("../outside/data.bin"));
    // The property exists but refers to nothing, which reads as 0. The fallback of -1 is only for
    // a property that is absent.
    EXPECT_EQ(all.GetObjectRef("n", -1).value(), 0);  // unset reference
    EXPECT_EQ(all.GetObjectRef("o").value(), 14);
    EXPECT_EQ(all.GetString("s", "x").value(), "");
}

TEST_F(TiledLevel, MergesTemplatesWithInstanceOverrides) {
    // Object 11 is placed from a template. The checks read the merged result, where values set on
    // the instance win and the rest come from the template.
    const ef::TiledObject& door = object(11);
    EXPECT_EQ(door.templatePath, Fixture("templates/door.tj"));
    EXPECT_EQ(door.name, "Door");
    EXPECT_EQ(door.className, "Door");
    EXPECT_EQ(door.kind, ef::TiledObjectKind::Tile);
    // Tile 3 of props.tsj: gid 4 in the template's numbering, 12 in the map's.
    EXPECT_EQ(door.tile.gid, 12u);
    EXPECT_EQ(door.position, (ef::TiledPoint{40, 48}));
    EXPECT_EQ(door.size, (ef::TiledPoint{16, 48}));
    EXPECT_TRUE(door.properties.GetBool("open", false).value());       // overridden
    EXPECT_FLOAT_EQ(door.properties.GetFloat("speed", 0).value(), 2);  // inherited
    EXPECT_EQ(door.properties.GetObjectRef("target").value(), 5);      // added

    const ef::TiledObject& zone = object(12);
    EXPECT_EQ(zone.kind, ef::TiledObjectKind::Ellipse);
    EXPECT_EQ(zone.className, "Trigger");
    EXPECT_EQ(zone.position, (ef::TiledPoint{1, 1}));
    EXPECT_EQ(zone.size, (ef::TiledPoint{20, 10}));
    EXPECT_EQ(zone.properties.GetInt("level", 0).value(), 3);

    // The class search covers the whole map and returns pointers to its objects, so they are valid
    // only as long as the map is.
    const std::vector<const ef::TiledObject*> doors = map().FindObjectsByClass("Door");
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->id, 11);
}

TEST_F(TiledLevel, ConvertsPixelsToWorldUnitsWithYUp) {
    // 6 x 4 tiles of 16 px: the top-left pixel is world (0, 4), one tile is one unit.
    EXPECT_EQ(map().ToWorld({0, 0}), (ef::Vec2{0, 4}));
    // x is 16 / 16 = 1. y is measured up from the bottom edge: 4 - 32 / 16 = 2.
    EXPECT_EQ(map().ToWorld({16, 32}), (ef::Vec2{1, 2}));
    EXPECT_EQ(map().ToWorld({96, 64}), (ef::Vec2{6, 0}));
    // A size is only scaled. Flipping it would make heights negative.
    EXPECT_EQ(map().ToWorldSize({32, 8}), (ef::Vec2{2, 0.5f}));
    // A delta is scaled and its y negated, but the map height is not added: 16 pixels down is -1.
    EXPECT_EQ(map().ToWorldDelta({8, 16}), (ef::Vec2{0.5f, -1}));
    // Half a tile in from the top-left corner: x = 0 + 0.5 and y = 4 - 0 - 0.5. For cell (5, 3)
    // the same steps give 5.5 and 4 - 3 - 0.5 = 0.5.
    EXPECT_EQ(map().CellCenterToWorld(0, 0), (ef::Vec2{0.5f, 3.5f}));
    EXPECT_EQ(map().CellCenterToWorld(5, 3), (ef::Vec2{5.5f, 0.5f}));
    // Turning the y axis over reverses the direction of rotation, so the angle changes sign.
    EXPECT_FLOAT_EQ(ef::TiledMap::ToWorldRotation(30), -30.0f);
}

TEST(TiledLoader, LoadingFromStringMatchesLoadingTheFile) {
    std::ifstream in(kFixtures / "level.tmj");
    std::stringstream text;
    text << in.rdbuf();
    // The directory and name must match those of the file on disk, because resolved paths and
    // error contexts are built from them and the comparisons below would differ otherwise.
    ef::Result<ef::TiledMap> fromString = ef::LoadMapFromString(text.str(), kFixtures, "level.tmj");
    ef::Result<ef::TiledMap> fromFile = ef::LoadMap(kFixtures / "level.tmj");
    // Both loads must succeed before either map is read below.
    ASSERT_TRUE(fromString.ok()) << fromString.error();
    ASSERT_TRUE(fromFile.ok()) << fromFile.error();
    EXPECT_TRUE(fromString->layers == fromFile->layers);
    EXPECT_TRUE(fromString->tilesets == fromFile->tilesets);
    // Context is the owner text that the getters put in front of their errors. For the map itself
    // it is just the name passed in.
    EXPECT_EQ(fromString->properties.Context(), "level.tmj");
}

}  // namespace
