#pragma once
// LayerMask: a bit per physics layer (0..31), and the process-wide table of layer names loaded
// from content (content/physics/layers.json). Until a table is loaded only "Default" (0) has a
// name.
//
// layers.json:  { "layers": { "0": "Default", "8": "Player", "10": "Ground", ... } }
// Indices 0..31, names non-empty and unique. A bad file changes nothing.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Result.hpp"

namespace ef {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1);
    }

    // The layer named `name`, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Bits of the named layers; an unknown name adds nothing (with a warning).
    static int GetMask(std::initializer_list<std::string_view> names);

    static Status LoadNames(const std::string& path);
    // Back to the built-in table ("Default" only).
    static void ResetNames();
};

}  // namespace ef
