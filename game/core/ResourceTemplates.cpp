/*
 * Keeps one process-wide table from name to factory, which every method here reaches through
 * Table().
 */
#include "game/core/ResourceTemplates.hpp"

#include <map>

namespace ef::game {
namespace {

// Built on first use, so registering from another file's static initialiser works. std::less<>
// lets find take a string_view without building a string.
std::map<std::string, ResourceTemplates::Factory, std::less<>>& Table() {
    static std::map<std::string, ResourceTemplates::Factory, std::less<>> table;
    return table;
}

}  // namespace

void ResourceTemplates::Register(std::string name, Factory factory) {
    // A name registered twice keeps the later factory.
    Table()[std::move(name)] = std::move(factory);
}

void ResourceTemplates::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

bool ResourceTemplates::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

ef::GameObject* ResourceTemplates::Instantiate(std::string_view name, ef::Scene& scene) {
    auto it = Table().find(name);
    // A name registered with an empty factory also yields nullptr, since calling an empty
    // std::function would throw.
    if (it == Table().end() || !it->second) return nullptr;
    // A copy of the factory: it may register further templates while it runs.
    Factory factory = it->second;
    return factory(scene);
}

void ResourceTemplates::Clear() {
    Table().clear();
}

}  // namespace ef::game
