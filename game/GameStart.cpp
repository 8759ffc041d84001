/*
 * Brings the game's process-wide parts up before the first scene, verifies them, and takes them
 * down again. Installing fills the component registry and hands three function-local static
 * objects to the interfaces as their targets. The start check reads that same registry and those
 * targets, so it has to run after the install. It compares the class names found in the prefab
 * files with the registry and only logs the unknown ones, while a missing target makes it fail.
 * The reset clears the targets but leaves the registry alone, so the check fails afterwards until
 * targets are installed again.
 */
#include "game/GameStart.hpp"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/render/Material.hpp"
#include "engine/time/WallClock.hpp"
#include "game/GameComponents.hpp"
#include "game/GameCoreServices.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/dailies/DailyPopupController.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/dailies/ShopPageController.hpp"
#include "game/elements/ExtendingChain.hpp"
#include "game/elements/FallingEnemyTrigger.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/GateButton.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/SceneElements.hpp"
#include "game/elements/SharedDoor.hpp"
#include "game/elements/SilentGateButton.hpp"
#include "game/elements/Snowball.hpp"
#include "game/home/HomeDailyScreen.hpp"
#include "game/home/LevelProgressData.hpp"
#include "game/home/RandomTipLabel.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/KeyboardHint.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/SwapTouchButton.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/pets/PetUIManager.hpp"
#include "game/pets/PetsData.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "game/services/BannerAwareCanvas.hpp"
#include "game/services/Dialog.hpp"
#include "game/services/InGameAdService.hpp"
#include "game/services/LocalNotifications.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/skins/PersonalShopMgr.hpp"

namespace ef::game {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The whole ending is matched, so a plain .json file lying beside the prefabs is not read.
constexpr std::string_view kPrefabSuffix = ".prefab.json";

// Every component class a prefab document names: the types of its objects' components and the
// component types its prefab instances override, at any depth.
void CollectClasses(const json& node, std::set<std::string>& out) {
    // Takes parsed data of any shape: a scalar or a node of an unexpected type adds nothing
    // instead of failing. Names gather in a set, so a class used many times is reported once.
    if (node.is_array()) {
        for (const json& item : node) CollectClasses(item, out);
        return;
    }
    if (!node.is_object()) return;
    // An entry without a string "type" is passed over.
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const json& component : *c)
            if (auto type = component.find("type"); type != component.end() && type->is_string())
                out.insert(type->get<std::string>());
    // Here the class names are the keys: {"overrides": {"Foo": {...}}} adds "Foo".
    if (auto o = node.find("overrides"); o != node.end() && o->is_object())
        for (auto it = o->begin(); it != o->end(); ++it) out.insert(it.key());
    // The walk goes into every value, "components" and "overrides" included, to reach nested
    // objects. "fields" is left out because it holds a component's own data, where a key of the
    // same spelling would not name a class.
    for (const auto& [key, value] : node.items())
        if (key != "fields") CollectClasses(value, out);
}

// The classes that the prefabs under `prefabRoot` name and `registry` does not know, each with
// the first prefab (path under the root) naming it.
std::map<std::string, std::string> UnregisteredClasses(const ef::ComponentRegistry& registry,
                                                       const fs::path& prefabRoot) {
    // The first prefab is the first one the directory walk meets, an order the file system
    // decides.
    std::map<std::string, std::string> missing;
    // With an error code the walk does not throw: a root that does not exist ends the loop at once
    // and gives an empty map.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(prefabRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The regular-file test keeps out a directory whose name happens to have the prefab
        // ending.
        if (!it->is_regular_file(ec) || !file.ends_with(kPrefabSuffix)) continue;
        // A damaged prefab is reported with its file when a level loads it; here it names no
        // class.
        ef::Result<std::string> text =
            ef::ContentFile::Read(it->path(), ef::ContentFile::kMaxJsonBytes);
        // The nesting check has to come before CollectClasses, which calls itself for each level
        // of the document.
        if (!text || !ef::ContentFile::CheckJsonNesting(*text)) continue;
        // Without exceptions a syntax error gives a discarded value, neither array nor object, so
        // CollectClasses finds nothing in it.
        const json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
        std::set<std::string> classes;
        CollectClasses(doc, classes);
        // emplace leaves an existing entry as it is, which is what keeps the first prefab for a
        // class that several name.
        for (const std::string& c : classes)
            if (!registry.Has(c))
                missing.emplace(c, fs::relative(it->path(), prefabRoot, ec).generic_string());
    }
    return missing;
}

}  // namespace

void InstallGame(ef::ComponentRegistry& registry) {
    // The interfaces are given plain pointers, so the targets need static storage to outlive this
    // call. A second call passes the same three addresses.
    static GameCoreServices services;
    static SceneElements elements;
    static HomeDailyScreen dailyScreen;
    RegisterGameComponents(registry);
    CoreServices::Install(&services);
    LevelElements::Install(&elements);
    DailyScreen::Install(&dailyScreen);
    Dialog::RegisterTemplate();
}

ef::Status CheckGameAtStart(const ef::ComponentRegistry& registry, const fs::path& prefabRoot) {
    for (const auto& [name, prefab] : UnregisteredClasses(registry, prefabRoot))
        log::Errorf(
            "The component class \"{}\" of the prefab {} is not registered: a scene using it "
            "cannot load (register it in RegisterGameComponents)",
            name, prefab);
    // The names are gathered before failing, so one message lists them all: two missing targets A
    // and B read "A, B".
    std::vector<std::string> missing;
    if (!CoreServices::Installed()) missing.push_back(CoreServices::kInterfaceName);
    if (!LevelElements::Installed()) missing.push_back(LevelElements::kInterfaceName);
    if (!DailyScreen::Installed()) missing.push_back(DailyScreen::kInterfaceName);
    if (missing.empty()) return {};
    std::string names;
    for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
    return ef::Fail(fmt::format(
        "the game cannot start: no target is installed for {} (InstallGame installs the game's)",
        names));
}

// Writes each start value by hand, so a new process-wide value needs its own line here or it leaks
// from one test case into the next.
void ResetGameStatics() {
    // The interfaces' targets.
    CoreServices::Install(nullptr);
    LevelElements::Install(nullptr);
    DailyScreen::Install(nullptr);
    // The core runtime.
    EventDispatcher::ClearAllListener();
    OperatedElements::Clear();
    SceneMgr::isLoading = false;
    TransitionFX::fadeDone = false;
    UIPanel::uiAnimation = 0;
    UIManager::onShowPage = {};
    MainMenuFlags::Reset();
    // The calendar clock tests set, and the daily popup.
    WallClock::Reset();
    DailyPopupController::Instance = nullptr;
    // The services.
    API::ResetStatics();
    AnalyticsService::Close();
    AnalyticsService::rewardIDIP = RewardID::X2Bonus;
    AttributionEventToken::Set({});
    ServicesConfig::Install(ServicesConfig{});
    LocalNotifications::Install(nullptr);
    InGameAdService::ResetStatics();
    BannerAwareCanvas::isShowBanner = false;
    // Work still queued by an earlier case would otherwise run in the next one.
    MainThreadQueue::Clear();
    // Audio and translations.
    AudioManager::mixBuffer.clear();
    CustomLocalization::Reset();
    // Level play.
    GameManager::waterCount = 0;
    GamePlayCanvasController::useMagnet = 0;
    SwapTouchButton::TB = nullptr;
    // Worked out again rather than set to a constant, because the start value depends on the
    // build.
    KeyboardHint::desktop = KeyboardHint::BuildIsDesktop();
    LevelSceneLoader::SetSolutionRun(nullptr);
    // The home screen.
    RandomTipLabel::Instance = {};
    LevelProgressData::ResetShipped();
    // Skins and the personal shop.
    PersonalShopMgr::ResetStatics();
    // Pets.
    PetUIManager::lastTimes.clear();
    PetsData::ResetShipped();
    // The elements.
    FallingEnemyTrigger::ResetStatics();
    // The open flags and the door instances are separate statics; clearing one group does not
    // clear the other.
    FireCharacterDoor::openFire = false;
    IceCharacterDoor::openIce = false;
    SharedDoor::openVa = false;
    FireCharacterDoor::Instance = nullptr;
    IceCharacterDoor::Instance = nullptr;
    SharedDoor::Instance = nullptr;
    Snowball::SB = nullptr;
    // The mechanisms' shared button flags, and the shared materials they scroll.
    GateButton::ResetStatics();
    SilentGateButton::ResetStatics();
    ExtendingChain::ResetStatics();
    ef::Material::ResetShared();
}

}  // namespace ef::game
