// Layer names from content, masks, and the layer collision matrix.
#include "PhysicsFixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"

namespace ef::test {
namespace {

// getenv returns null when the variable is unset; the fallback "content" is relative, so it then
// depends on the working directory.
std::string ContentDir() {
    const char* d = std::getenv("EF_CONTENT_DIR");
    return d ? d : "content";
}

class physics_layers : public PhysicsFixture {
  protected:
    // Layer names are static state shared by the whole process, so names loaded by one test would
    // leak into the next without this reset.
    void TearDown() override { LayerMask::ResetNames(); }
};

TEST_F(physics_layers, NamesComeFromTheContentTable) {
    // The lookup gives -1 before loading, which shows that the 10 below comes from the file and
    // not from a built-in name.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    ASSERT_TRUE(LayerMask::LoadNames(ContentDir() + "/physics/layers.json"));
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 10);
    EXPECT_EQ(LayerMask::LayerToName(10), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    log::LogCapture capture;
    // An unknown name adds no bit and does not spoil the others: the result is 256 + 1024 = 1280.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Ground", "Nope"}), (1 << 8) | (1 << 10));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "no layer is named \"Nope\""));
}

TEST_F(physics_layers, ABadTableIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // One file per process: other build trees may run this test at the same time.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ef_physics_layers_test_" + std::to_string(::getpid()) + ".json"))
                                 .string();
    for (const Case& k :
         {Case{"{ not json", "not valid JSON"}, Case{"{\"names\": {}}", "\"layers\" object"},
          Case{"{\"layers\": {\"32\": \"Sky\"}}", "\"32\" is not a number in 0..31"},
          Case{"{\"layers\": {\"1x\": \"Sky\"}}", "\"1x\" is not a number"},
          Case{"{\"layers\": {\"3\": \"\"}}", "layer 3 needs a non-empty name"},
          Case{"{\"layers\": {\"3\": \"Sky\", \"4\": \"Sky\"}}", "\"Sky\" is used twice"}}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadNames opens it. Opening it again also truncates the previous case.
        std::ofstream(path) << k.text;
        Status st = LayerMask::LoadNames(path);
        ASSERT_FALSE(st) << k.text;
        EXPECT_NE(st.error().find(k.reason), std::string::npos) << st.error();
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        // In the last case layer 3 is valid until layer 4 repeats its name, so finding no "Sky"
        // shows that the table is not applied halfway.
        EXPECT_EQ(LayerMask::NameToLayer("Sky"), -1);
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(LayerMask::LoadNames(path));
}

TEST_F(physics_layers, IgnoredLayerPairsPassThroughEachOtherIncludingAfterALayerChange) {
    Physics2D::IgnoreLayerCollision(8, 10);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
    // The ground's top is at y = -0.5 + 0.5 = 0 and its underside at -1. A unit box resting on it
    // therefore has its centre near 0.5, while a ghost below -2 has passed right through.
    GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1});
    ground->layer = 10;
    GameObject* ghost = Box("Ghost", {-2, 1}, {1, 1}, true);
    ghost->layer = 8;
    GameObject* solid = Box("Solid", {2, 1}, {1, 1}, true);
    Steps(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);

    solid->layer = 8;  // read at the next step
    Steps(30);
    // A centre below 0 cannot be a box still resting at 0.5: it has begun to sink through the
    // ground.
    EXPECT_LT(solid->transform().position().y, 0.0f);

    Physics2D::IgnoreLayerCollision(8, 10, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));
}

}  // namespace
}  // namespace ef::test
