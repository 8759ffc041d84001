#pragma once
// RectMask: clips the children of its object to its rectangle, for drawing and for hit
// testing (a scroll view's viewport, a progress bar's frame). The object's own graphics are
// not clipped by it.
#include "engine/scene/Component.hpp"

namespace ef::ui {

class RectMask final : public Component {
    EF_COMPONENT(RectMask)
};

}  // namespace ef::ui
