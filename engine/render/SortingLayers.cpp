/*
 * Keeps the layer names in one process-wide list whose index is the drawing order. Lookups are
 * linear and match the name exactly.
 */
#include "engine/render/SortingLayers.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"

namespace ef {
namespace {
struct LayerState {
    std::vector<std::string> names{"Default", "Ground", "UI"};
    std::set<std::string, std::less<>> warned;
};
LayerState& State() {
    static LayerState s;
    return s;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = State().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

int SortingLayers::DrawIndexOf(std::string_view name) {
    const int i = IndexOf(name);
    if (i >= 0) return i;
    // insert reports true just the first time a name is added, which limits the warning to one per
    // name until Reset.
    if (State().warned.insert(std::string(name)).second)
        log::Warningf(
            "Unknown sorting layer '{}': drawn in 'Default'. Add it with SortingLayers::Add", name);
    // Index 0 is "Default", as LayerState lists it first and Add only appends.
    return 0;
}

int SortingLayers::Add(std::string name) {
    if (const int i = IndexOf(name); i >= 0) return i;
    State().names.push_back(std::move(name));
    // The first added layer gets 3, after the built-in 0 to 2.
    return int(State().names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::Names() {
    return State().names;
}

void SortingLayers::Reset() {
    // Replaces the warned names as well, so unknown layers warn again.
    State() = LayerState{};
}

}  // namespace ef
