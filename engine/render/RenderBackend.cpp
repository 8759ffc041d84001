#include "engine/render/RenderBackend.hpp"

#include <algorithm>
#include <vector>

namespace ef {
namespace {
// Never freed: textures held by function-local statics die after every other static, and
// still ask the live backends to forget them.
std::vector<RenderBackend*>& LiveBackends() {
    static auto* list = new std::vector<RenderBackend*>();
    return *list;
}
}  // namespace

RenderBackend::RenderBackend() {
    LiveBackends().push_back(this);
}

RenderBackend::~RenderBackend() {
    std::erase(LiveBackends(), this);
}

void RenderBackend::ForgetTextureEverywhere(uint64_t textureId) {
    for (RenderBackend* b : LiveBackends()) b->ForgetTexture(textureId);
}

}  // namespace ef
