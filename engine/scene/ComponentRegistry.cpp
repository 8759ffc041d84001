/*
 * Creates components from the names in files: each lookup first resolves the name or alias to a
 * registered name, then calls that name's factory. Adding a name again replaces its factory.
 */
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::Add(std::string name, Factory factory,
                            const std::vector<std::string>& aliases) {
    // Aliases must be stored first, since the next line moves name away.
    for (const std::string& a : aliases) aliases_[a] = name;
    factories_[std::move(name)] = std::move(factory);
}

std::string ComponentRegistry::Canonical(std::string_view name) const {
    std::string n(name);
    // Registered names win over aliases with the same spelling.
    if (factories_.count(n)) return n;
    if (auto it = aliases_.find(n); it != aliases_.end()) return it->second;
    return {};
}

bool ComponentRegistry::Has(std::string_view name) const {
    return !Canonical(name).empty();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const std::string c = Canonical(name);
    if (c.empty()) return nullptr;
    return factories_.at(c)();
}

}  // namespace ef
