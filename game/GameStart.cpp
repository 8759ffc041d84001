#include "game/GameStart.hpp"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/GameComponents.hpp"
#include "game/GameCoreServices.hpp"
#include "game/services/Dialog.hpp"

namespace ef::game {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr std::string_view kPrefabSuffix = ".prefab.json";

// Every component class a prefab document names: the types of its objects' components and the
// component types its prefab instances override, at any depth.
void CollectClasses(const json& node, std::set<std::string>& out) {
    if (node.is_array()) {
        for (const json& item : node) CollectClasses(item, out);
        return;
    }
    if (!node.is_object()) return;
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const json& component : *c)
            if (auto type = component.find("type"); type != component.end() && type->is_string())
                out.insert(type->get<std::string>());
    if (auto o = node.find("overrides"); o != node.end() && o->is_object())
        for (auto it = o->begin(); it != o->end(); ++it) out.insert(it.key());
    for (const auto& [key, value] : node.items())
        if (key != "fields") CollectClasses(value, out);
}

// The classes that the prefabs under `prefabRoot` name and `registry` does not know, each with
// the first prefab (path under the root) naming it.
std::map<std::string, std::string> UnregisteredClasses(const ef::ComponentRegistry& registry,
                                                       const fs::path& prefabRoot) {
    std::map<std::string, std::string> missing;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(prefabRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(ec) || !file.ends_with(kPrefabSuffix)) continue;
        std::ifstream in(it->path());
        const json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
        std::set<std::string> classes;
        CollectClasses(doc, classes);
        for (const std::string& c : classes)
            if (!registry.Has(c))
                missing.emplace(c, fs::relative(it->path(), prefabRoot, ec).generic_string());
    }
    return missing;
}

}  // namespace

void InstallGame(ef::ComponentRegistry& registry) {
    static GameCoreServices services;
    RegisterGameComponents(registry);
    CoreServices::Install(&services);
    Dialog::RegisterTemplate();
}

ef::Status CheckGameAtStart(const ef::ComponentRegistry& registry, const fs::path& prefabRoot) {
    for (const auto& [name, prefab] : UnregisteredClasses(registry, prefabRoot))
        log::Errorf(
            "The component class \"{}\" of the prefab {} is not registered: a scene using it "
            "cannot load (register it in RegisterGameComponents)",
            name, prefab);
    std::vector<std::string> missing;
    if (!CoreServices::Installed()) missing.push_back("CoreServices");
    if (missing.empty()) return {};
    std::string names;
    for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
    return ef::Fail(fmt::format(
        "the game cannot start: no target is installed for {} (InstallGame installs the game's)",
        names));
}

}  // namespace ef::game
