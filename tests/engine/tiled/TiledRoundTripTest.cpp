// The editor round trip: the real Tiled exports our hand-written level.tmx to JSON, and loading
// that export must give exactly what loading our hand-written level.tmj gives. This is what
// proves the loader reads the files the editor writes, not just the files we imagine.
// Skipped when the editor is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/tiled/TiledLoader.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = EF_TILED_FIXTURES;

class TiledRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v tiled > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "the Tiled editor is not on PATH";
        }
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("ef_tiled_" + test + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // A copy keeps the export's relative paths equal to the fixture's own.
        fs::copy(kFixtures, dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Exports level.tmx with the editor and loads the result.
    ef::Result<ef::TiledMap> Export(const std::string& flags) {
        const std::string command = "cd '" + dir_.string() +
                                    "' && QT_QPA_PLATFORM=offscreen tiled " + flags +
                                    " --export-map json level.tmx exported.tmj > export.log 2>&1";
        if (std::system(command.c_str()) != 0) return ef::Fail("the editor failed: " + command);
        return ef::LoadMap(dir_ / "exported.tmj");
    }

    ef::Result<ef::TiledMap> HandWritten() { return ef::LoadMap(dir_ / "level.tmj"); }

    static void ExpectSameMap(const ef::TiledMap& a, const ef::TiledMap& b) {
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.tileWidth, b.tileWidth);
        EXPECT_EQ(a.tileHeight, b.tileHeight);
        EXPECT_TRUE(a.properties == b.properties);
        EXPECT_TRUE(a.tilesets == b.tilesets);
        ASSERT_EQ(a.layers.size(), b.layers.size());
        for (std::size_t i = 0; i < a.layers.size(); ++i) {
            const ef::TiledLayer& la = a.layers[i];
            const ef::TiledLayer& lb = b.layers[i];
            EXPECT_EQ(la.path, lb.path);
            EXPECT_TRUE(la.cells == lb.cells) << la.path;
            ASSERT_EQ(la.objects.size(), lb.objects.size()) << la.path;
            for (std::size_t o = 0; o < la.objects.size(); ++o) {
                EXPECT_TRUE(la.objects[o] == lb.objects[o]) << "object " << la.objects[o].id;
            }
            EXPECT_TRUE(la == lb) << la.path;
        }
    }

    fs::path dir_;
};

TEST_F(TiledRoundTrip, EditorExportLoadsLikeTheHandWrittenMap) {
    ef::Result<ef::TiledMap> exported = Export("");
    ASSERT_TRUE(exported.ok()) << exported.error();
    ef::Result<ef::TiledMap> hand = HandWritten();
    ASSERT_TRUE(hand.ok()) << hand.error();
    ExpectSameMap(*exported, *hand);
}

// With templates detached and tilesets embedded the editor does the merging and the tileset
// copying itself, which checks our template merge and external tileset reading against it.
TEST_F(TiledRoundTrip, EditorDetachedAndEmbeddedExportMatchesOurMerge) {
    ef::Result<ef::TiledMap> exported = Export("--detach-templates --embed-tilesets");
    ASSERT_TRUE(exported.ok()) << exported.error();
    ef::Result<ef::TiledMap> hand = HandWritten();
    ASSERT_TRUE(hand.ok()) << hand.error();
    for (ef::TiledTileset& ts : hand->tilesets) ts.source.clear();
    for (ef::TiledLayer& layer : hand->layers) {
        for (ef::TiledObject& object : layer.objects) object.templatePath.clear();
    }
    ExpectSameMap(*exported, *hand);
}

}  // namespace
