#pragma once
// Renderer: the base of every component that draws in the world (sprites, lines, particles).
//
// Draw order, back to front: sorting layer (SortingLayers), then sortingOrder, then creation
// order of the renderers (stable, so equal sprites never flicker).
// Visibility: after the frame's camera is known, a renderer whose world bounds overlap the main
// camera's view while it is enabled on an active object is visible. Each change calls
// OnBecameVisible() / OnBecameInvisible() once on every component of its object.
// Masks: with maskInteraction set, the renderer shows only inside (or only outside) the
// enabled SpriteMasks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

struct RenderContext;
class Transform;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    bool isVisible() const { return visible_; }
    uint64_t creationSequence() const { return sequence_; }

    // World axis-aligned bounds of what it draws this frame; false when it draws nothing.
    virtual bool GetWorldBounds(Rect& out) = 0;
    virtual void Draw(const RenderContext& context) = 0;

    void VisitFields(FieldVisitor& v) override;

    // Every renderer alive (enabled or not), in no particular order.
    static const std::vector<Renderer*>& All();

    // Bounds of a local rectangle under a transform (world units).
    static Rect TransformBounds(const Transform& t, const Rect& local);

  protected:
    Renderer();
    ~Renderer() override;

  private:
    friend class RenderSystem;
    // World positions of the transform after the last two frames, for drawing in between.
    Vec2 lastFramePosition_{};
    Vec2 framePosition_{};
    bool hasFramePosition_ = false;
    bool visible_ = false;
    uint64_t sequence_;
    size_t registryIndex_;
};

}  // namespace ef
