#pragma once
// Key helpers for authoring animations: one call per timeline, keys as short brace lists.
// Every motion eases in and out unless the call (or a key) says otherwise.
//
//   R(a, "arm_front", {{0, 56}, {0.15, 178}, {0.5, 56}});   // rotate, degrees
//   T(a, "hip", {{0, 0, -0.03}, {0.25, 0.05, -0.05}});      // translate, world units
#include <string>
#include <utility>
#include <vector>

#include "tools/skingen/Animations.hpp"

namespace ef::skingen::keys {

struct A1 {
    double t, v;
};
struct A2 {
    double t, x, y;
    const char* curve = nullptr;  // overrides the timeline's curve for this key
};

inline void R(Animation& a, const std::string& bone, std::vector<A1> keys,
              const char* curve = "smooth") {
    auto& out = a.bones[bone].rotate;
    out.clear();
    for (const A1& k : keys) out.push_back({k.t, k.v, 0, curve});
}
inline void T(Animation& a, const std::string& bone, std::vector<A2> keys,
              const char* curve = "smooth") {
    auto& out = a.bones[bone].translate;
    out.clear();
    for (const A2& k : keys) out.push_back({k.t, k.x, k.y, k.curve ? k.curve : curve});
}
inline void S(Animation& a, const std::string& bone, std::vector<A2> keys,
              const char* curve = "smooth") {
    auto& out = a.bones[bone].scale;
    out.clear();
    for (const A2& k : keys) out.push_back({k.t, k.x, k.y, k.curve ? k.curve : curve});
}
inline void Show(Animation& a, const std::string& slot, std::vector<AttachmentKey> keys) {
    a.slots[slot] = std::move(keys);
}
inline void Hold(Animation& a, const std::string& bone, double angle) {
    R(a, bone, {{0, angle}});
}

inline Animation Make(const std::string& name, double duration) {
    Animation a;
    a.name = name;
    a.duration = duration;
    return a;
}

}  // namespace ef::skingen::keys
