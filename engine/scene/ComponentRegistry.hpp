#pragma once
// Maps the class names used in scene, prefab and level files to component factories.
// Each module registers its classes once at start-up through a Register*Components function
// (static libraries would drop self-registering globals). Aliases keep old files loading after
// a class is renamed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.hpp"

namespace ef {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    template <typename T>
    void Register(const std::vector<std::string>& aliases = {}) {
        Add(
            T::StaticTypeName(), [] { return std::make_unique<T>(); }, aliases);
    }
    void Add(std::string name, Factory factory, const std::vector<std::string>& aliases = {});
    bool Has(std::string_view name) const;
    // nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // The registered name behind a name or alias ("" if unknown).
    std::string Canonical(std::string_view name) const;

  private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::string, std::string> aliases_;
};

}  // namespace ef
