// What the game checks before its first scene: every interface the lower folders call up
// through has a target, and every component class the prefabs name is registered.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/GameStart.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {
namespace {

class GameStart : public ::testing::Test {
  protected:
    GameStart() { log::SetConsoleEnabled(false); }
    ~GameStart() override {
        ResetGameStatics();  // the installed targets among them
        std::filesystem::remove_all(prefabs);
    }

    // A prefab folder with one prefab whose second object names `className`.
    void WritePrefab(const std::string& className) {
        std::filesystem::create_directories(prefabs / "ui");
        std::ofstream(prefabs / "ui" / "Broken.prefab.json")
            << R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "RectTransform"}],
                   "children": [{"id": 2, "name": "Child", "components": [{"type": ")"
            << className << R"(", "fields": {}}]}]}]})";
    }

    std::filesystem::path prefabs =
        std::filesystem::temp_directory_path() / ("ef-game-start-" + std::to_string(::getpid()));
    log::LogCapture logs;
};

TEST_F(GameStart, TheShippedGameHasATargetForEveryInterfaceAndEveryPrefabClass) {
    InstallGame();
    const Status checked = CheckGameAtStart(ComponentRegistry::Global(), paths::Content("prefabs"));
    EXPECT_TRUE(checked.ok()) << checked.error();
    for (const log::Entry& e : logs.Entries()) EXPECT_NE(e.level, log::Level::Error) << e.text;
}

TEST_F(GameStart, AMissingInterfaceTargetStopsTheStartByName) {
    InstallGame();
    CoreServices::Install(nullptr);  // as a program that forgot it would be
    const Status checked = CheckGameAtStart(ComponentRegistry::Global(), paths::Content("prefabs"));
    ASSERT_FALSE(checked.ok());
    EXPECT_NE(checked.error().find("CoreServices"), std::string::npos) << checked.error();
}

TEST_F(GameStart, AnUnregisteredPrefabClassIsNamedWithItsPrefab) {
    InstallGame();
    WritePrefab("NoSuchBehaviour");
    const Status checked = CheckGameAtStart(ComponentRegistry::Global(), prefabs);
    EXPECT_TRUE(checked.ok()) << "a content folder being tried still starts";
    EXPECT_TRUE(logs.Contains(log::Level::Error,
                              "\"NoSuchBehaviour\" of the prefab ui/Broken.prefab.json"));

    logs.Clear();
    WritePrefab("GameManager");
    EXPECT_TRUE(CheckGameAtStart(ComponentRegistry::Global(), prefabs).ok());
    EXPECT_FALSE(logs.Contains(log::Level::Error, "is not registered"));
}

}  // namespace
}  // namespace ef::game
