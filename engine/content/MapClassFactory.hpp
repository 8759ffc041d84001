#pragma once
// MapClassFactory: what a map class name becomes (a prefab, else a registered component class)
// and how a map object's properties land on it. Shared by the level builder and the project
// check, so both judge a class the same way. Resolutions are cached per factory.
#include <map>
#include <string>
#include <vector>

#include "engine/content/LevelBuilder.hpp"
#include "engine/content/TiledPropertyVisitor.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

class MapClassFactory {
  public:
    explicit MapClassFactory(const LevelBuildOptions& options);

    const ComponentRegistry& registry() const { return registry_; }
    const std::filesystem::path& prefabRoot() const { return prefabRoot_; }

    // Creates what `className` names in `scene` under `parent`; `where` starts messages.
    Result<GameObject*> Create(const std::string& className, const std::string& where, Scene& scene,
                               Transform* parent);
    // Sets `properties` on the root's components; appends the references to resolve later.
    Status ApplyProperties(GameObject& root, const TiledProperties& properties,
                           const std::string& where,
                           std::vector<TiledPropertyVisitor::PendingReference>& references) const;

  private:
    struct Resolution {
        bool prefab = false;
        std::string name;  // prefab name (relative to the root, no extension) or component class
    };
    Result<Resolution> Resolve(const std::string& className, const std::string& where);

    const ComponentRegistry& registry_;
    std::filesystem::path prefabRoot_;
    std::vector<std::string> folders_;
    std::vector<std::string> bareComponents_;  // canonical names; empty: any
    std::map<std::string, Resolution> cache_;
};

}  // namespace ef
