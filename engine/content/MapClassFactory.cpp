/*
 * Turns a map class name into a GameObject and puts the map object's custom properties on its
 * components. Create asks Resolve whether the name means a prefab file or a registered component,
 * then instantiates the one or builds a bare object around the other. ApplyProperties is a
 * separate step on the finished root, and hands back object references for the caller to resolve.
 * Failures return a message that starts with the caller's `where`.
 */
#include "engine/content/MapClassFactory.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"

namespace ef {
namespace fs = std::filesystem;

namespace {

// Class names come from map files and pick files to open: keep them inside the prefab folder.
bool SafeClassName(const std::string& name) {
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// The registry is held by reference, so one passed in the options must outlive the factory; the
// other options are copied.
MapClassFactory::MapClassFactory(const LevelBuildOptions& options)
    : registry_(options.registry ? *options.registry : ComponentRegistry::Global()),
      prefabRoot_(options.prefabRoot.empty() ? paths::Content("prefabs") : options.prefabRoot),
      folders_(options.prefabFolders) {
    // Stored under canonical names because Resolve compares canonical names, so an alias here
    // matches too. An unregistered name is kept as it is, and the list still counts as non-empty
    // and restrictive.
    for (const std::string& name : options.bareComponents)
        bareComponents_.push_back(registry_.Has(name) ? registry_.Canonical(name) : name);
}

Result<MapClassFactory::Resolution> MapClassFactory::Resolve(const std::string& className,
                                                             const std::string& where) {
    // Only successes are cached, so a failing class is looked up again and its message carries the
    // current `where`.
    if (auto it = cache_.find(className); it != cache_.end()) return it->second;
    if (!SafeClassName(className))
        return Fail(
            fmt::format("{}: class \"{}\" is not a valid class name (no \"..\", no leading \"/\")",
                        where, className));
    Resolution r;
    for (const std::string& folder : folders_) {
        // With folders "" and "engine", "Door" tries Door.prefab.json, then
        // engine/Door.prefab.json; a hit on the second resolves to "engine/Door".
        const std::string name = folder.empty() ? className : folder + "/" + className;
        // With an error code, a missing or unreadable path counts as no match instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(prefabRoot_ / (name + ".prefab.json"), ec)) {
            r = {true, name};
            return cache_[className] = r;
        }
    }
    if (registry_.Has(className)) {
        r = {false, registry_.Canonical(className)};
        if (!bareComponents_.empty() && std::find(bareComponents_.begin(), bareComponents_.end(),
                                                  r.name) == bareComponents_.end()) {
            std::string folders;
            for (const std::string& folder : folders_)
                folders += (folders.empty() ? "" : ", ") + (folder.empty() ? "." : folder);
            return Fail(fmt::format(
                "{}: class \"{}\" names no prefab ({}.prefab.json in {} under {}); a level "
                "builds it only from its prefab",
                where, className, className, folders, prefabRoot_.string()));
        }
        return cache_[className] = r;
    }
    return Fail(
        fmt::format("{}: class \"{}\" is neither a prefab ({}.prefab.json in {}) nor a registered "
                    "component class",
                    where, className, className, prefabRoot_.string()));
}

Result<GameObject*> MapClassFactory::Create(const std::string& className, const std::string& where,
                                            Scene& scene, Transform* parent) {
    Result<Resolution> r = Resolve(className, where);
    if (!r) return Fail(r.error());
    if (r->prefab) {
        SceneFileOptions o;
        o.prefabRoot = prefabRoot_;
        o.registry = &registry_;
        Result<GameObject*> go = InstantiatePrefab(r->name, scene, o, parent);
        if (!go) return Fail(fmt::format("{}: prefab \"{}\": {}", where, r->name, go.error()));
        return *go;
    }
    GameObject* go = scene.CreateGameObject(className, parent);
    go->AddComponent(registry_.Create(r->name));
    return go;
}

Status MapClassFactory::ApplyProperties(
    GameObject& root, const TiledProperties& properties, const std::string& where,
    std::vector<TiledPropertyVisitor::PendingReference>& references) const {
    if (properties.Empty()) return {};
    // One visitor sees every root component before Finish gives its verdict, and references are
    // appended only after that succeeds, so a failure leaves the caller's list unchanged.
    TiledPropertyVisitor visitor(properties, where, registry_);
    for (const auto& c : root.components()) visitor.Visit(*c);
    if (Status s = visitor.Finish(); !s) return s;
    references.insert(references.end(), visitor.references().begin(), visitor.references().end());
    return {};
}

}  // namespace ef
