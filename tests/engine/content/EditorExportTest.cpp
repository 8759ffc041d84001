// The real editor (Debian's tiled) re-saves our fixture level; the level built from its output
// must be the level built from our file, object for object and field for field. This is what
// shows that a level a designer saves in Tiled plays as the one we wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "LevelFixture.hpp"
#include "engine/content/LevelMap.hpp"

namespace ef::test {
namespace {

namespace fs = std::filesystem;

class EditorExport : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        if (std::system("command -v tiled > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "the Tiled editor (Debian package \"tiled\") is not installed; install "
                            "it to run this test";
        dir_ = fs::temp_directory_path() / ("ef_content_export_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // The editor writes the map elsewhere; its tileset references then point back here.
    fs::path Export(const fs::path& map) {
        const fs::path out = dir_ / map.filename();
        const std::string command = "cd '" + dir_.string() +
                                    "' && QT_QPA_PLATFORM=offscreen tiled --export-map json '" +
                                    map.string() + "' '" + out.string() + "' > export.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }

    // The scene as text, with the map's own properties (the editor run without the project
    // drops the enum name of "theme", so its type name is left out).
    std::string Build(const fs::path& map) {
        Scene scene("level", -1);
        Status s = BuildLevelScene(map, scene, options);
        EXPECT_TRUE(s) << s.error();
        std::string text = Describe(scene);
        if (auto* info = scene.FindObjectOfType<LevelMap>(true)) {
            for (const TiledProperty& p : info->properties.All())
                text += fmt::format("map property {} {}\n", p.name, TiledPropertyTypeName(p.type));
            text += fmt::format("map {} x {}, tiles {} x {}\n", info->width, info->height,
                                info->tileWidth, info->tileHeight);
        }
        return text;
    }

    fs::path dir_;
};

TEST_F(EditorExport, FixtureLevelSavedByTheEditorBuildsTheSameScene) {
    const fs::path ours = kLevels / "fixture_001.tmj";
    const fs::path exported = Export(ours);
    ASSERT_TRUE(fs::exists(exported));
    const std::string fromOurs = Build(ours);
    const std::string fromEditor = Build(exported);
    EXPECT_EQ(fromEditor, fromOurs);
    // The comparison must have had a level to compare.
    EXPECT_NE(fromOurs.find("[DynamicBox]"), std::string::npos);
    EXPECT_NE(fromOurs.find("[TerrainPath]"), std::string::npos);
    EXPECT_NE(fromOurs.find("[TriggerZone]"), std::string::npos);
}

}  // namespace
}  // namespace ef::test
