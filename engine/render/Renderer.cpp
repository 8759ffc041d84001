/*
 * Tracks the live renderers and turns local rectangles into world bounds. The constructor appends
 * to a shared registry and the destructor removes from it in constant time, using the index each
 * renderer stores. That index must match the renderer's slot, so code that moves an entry must
 * update it.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t gNextSequence = 1;
}  // namespace

Renderer::Renderer() : sequence_(gNextSequence++), registryIndex_(Registry().size()) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove: order in the registry does not matter, the sequence keeps creation order.
    auto& all = Registry();
    Renderer* last = all.back();
    // Destroying A in [A, B, C] moves C to slot 0 and sets its index to 0. Destroying the last
    // entry just assigns it to itself.
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("maskInteraction", maskInteraction);
}

Rect Renderer::TransformBounds(const Transform& t, const Rect& local) {
    const Vec2 corners[4] = {t.TransformPoint({local.x, local.y}),
                             t.TransformPoint({local.x + local.width, local.y}),
                             t.TransformPoint({local.x + local.width, local.y + local.height}),
                             t.TransformPoint({local.x, local.y + local.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // All four corners are needed: under rotation any of them can be an extreme.
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ef
