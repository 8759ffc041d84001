// Bad maps: each is refused with one message that names the file and the place (layer, cell,
// object, property), nothing of it reaches the scene, and the level that was playing stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "engine/tiled/TiledLoader.hpp"

namespace ef::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Pairs a fixture map with text fragments that must all occur in its refusal message. Each
// fragment is matched on its own, so their order in the message is not checked.
struct BadMap {
    const char* file;
    std::vector<std::string> says;
};

// A new case needs a fixture file and a row here. The last row joins file, layer and reason in one
// fragment, so it also pins the separators between them.
const BadMap kBadMaps[] = {
    {"bad_tile.tmj", {"bad_tile.tmj", "layer \"Ground\"", "999", "outside"}},
    {"unknown_class.tmj",
     {"unknown_class.tmj", "layer \"Objects\"", "object 1 (\"Thing\")", "\"NoSuchElement\"",
      "neither a prefab", "nor a registered component class"}},
    {"wrong_type.tmj",
     {"wrong_type.tmj", "object 1 (\"Box\")", "property \"mass\" is string", "field \"mass\"",
      "DynamicBox", "a float"}},
    {"out_of_range.tmj",
     {"out_of_range.tmj", "object 1 (\"Box\")", "field \"mass\" of DynamicBox", "is -1",
      "outside 0.001 .. 1000 kg"}},
    {"unknown_property.tmj",
     {"unknown_property.tmj", "object 1 (\"Box\")", "property \"masss\"", "matches no field",
      "DynamicBox"}},
    {"wrong_reference.tmj",
     {"wrong_reference.tmj", "object 1 (\"Switch\")", "property \"Rope\"", "object 2", "\"Anchor\"",
      "TriggerZone"}},
    {"missing_reference.tmj", {"missing_reference.tmj", "99"}},
    {"bad_shape.tmj",
     {"bad_shape.tmj", "object 1 (\"Zone\")", "Trigger must be a rectangle, ellipse or polygon"}},
    {"bad_solid.tmj", {"bad_solid.tmj", "layer \"Walls\"", "property \"solid\" must be a bool"}},
    {"nan_vector.tmj",
     {"nan_vector.tmj", "object 1 (\"Box\")", "property \"size\" holds \"nan, nan\"",
      "field \"size\" of DynamicBox takes \"x, y\" in finite numbers"}},
    {"huge_float.tmj",
     {"huge_float.tmj", "object 1 (\"Box\")",
      "field \"mass\" of DynamicBox is 1e+308, more than "
      "a float holds"}},
    {"image_layer.tmj",
     {"image_layer.tmj: layer \"Sky\": an image layer, which a level does not draw"}},
};

TEST_F(LevelFixture, BadMapsAreRefusedWithThePlaceNamedAndLeaveNothingBehind) {
    // A good level goes in first, so that there is a playing scene and an object count for each
    // refused map to leave unchanged.
    Status good = Load(kFixtures / "references.tmj");
    ASSERT_TRUE(good) << good.error();
    Scene* playing = runtime.scenes().activeScene();
    const size_t objects = playing->objectCount();

    for (const BadMap& bad : kBadMaps) {
        SCOPED_TRACE(bad.file);
        // Counted anew for each map, before anything is built, so objects left over from a refused
        // load show up as a difference.
        const size_t live = Object::LiveCount();
        // The same index is registered again on each pass and must take the new builder, since the
        // fragments expect the current file's name.
        runtime.scenes().Register(1, "Bad", LevelSceneBuilder(kFixtures / bad.file, options));
        Status s = runtime.scenes().LoadSceneImmediate(1);
        // An ASSERT, because a map that loaded would have taken the place of the level that the
        // later checks and passes compare against.
        ASSERT_FALSE(s);
        for (const std::string& part : bad.says) EXPECT_THAT(s.error(), HasSubstr(part));
        EXPECT_EQ(Object::LiveCount(), live);
        EXPECT_EQ(runtime.scenes().activeScene(), playing);
        EXPECT_EQ(playing->objectCount(), objects);

        // Built straight into a scene, the same: all or nothing.
        Scene target("target", -1);
        // Here no scene manager can throw away a half-built scene: the builder itself has to leave
        // the empty target empty.
        EXPECT_FALSE(BuildLevelScene(kFixtures / bad.file, target, options));
        EXPECT_EQ(target.objectCount(), 0u);
    }
}

TEST_F(LevelFixture, MissingMapFileIsRefused) {
    Status s = Load(kFixtures / "no_such_level.tmj");
    ASSERT_FALSE(s);
    EXPECT_THAT(s.error(), HasSubstr("no_such_level.tmj"));
}

// A map made in code can hold what the loader would have refused; the builder still says where.
TEST_F(LevelFixture, TileIdOutsideTheTilesetsOfAMapMadeInCode) {
    Result<TiledMap> map = LoadMap(kFixtures / "references.tmj");
    ASSERT_TRUE(map) << map.error();
    // Changed after loading, so the loader's own checks have already passed. The map is 4 cells
    // wide and cells run row by row, so index 1 is column 1 of row 0, which the message gives as
    // "cell (1, 0)".
    map->layers[0].cells[1].gid = 77;
    Scene target("target", -1);
    Status s = BuildLevelFromMap(*map, target, options);
    ASSERT_FALSE(s);
    EXPECT_THAT(s.error(), AllOf(HasSubstr("references.tmj"), HasSubstr("layer \"Ground\""),
                                 HasSubstr("cell (1, 0)"), HasSubstr("77")));
    EXPECT_EQ(target.objectCount(), 0u);
}

}  // namespace
}  // namespace ef::test
