/*
 * Computes where each element of a canvas's tree lands and then draws the tree from those results.
 * Layout fixes the pixels-per-unit scale and walks down from the root with LayoutNode, handing
 * each child its parent's rectangle, pivot and State. The results are stored on the RectTransforms
 * and in drawOrder_, and PaintNode later reads them back in the same child order, so Layout has to
 * run before Paint. Layout works in canvas units with y up, while clips and pixelRect_ are in
 * window pixels with y down.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::ui {
namespace {

// Rectangles that don't overlap give a width or height of 0, never a negative one. For example {0,
// 0, 100, 50} and {80, 20, 60, 60} give {80, 20, 20, 30}.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The parts of one object that the layout reads, found in a single pass over its components.
struct Parts {
    RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    bool mask = false;
};

Parts FindParts(const GameObject& go) {
    Parts p;
    for (const auto& c : go.components()) {
        // The RectTransform counts even when disabled, but a CanvasGroup or RectMask has to be
        // enabled to have an effect. Where there are several, the first match wins.
        if (c->IsDestroyRequested()) continue;
        Component* raw = c.get();
        if (!p.rect)
            if (auto* r = dynamic_cast<RectTransform*>(raw)) {
                p.rect = r;
                continue;
            }
        if (!c->enabled()) continue;
        if (!p.group) p.group = dynamic_cast<const CanvasGroup*>(raw);
        if (!p.mask) p.mask = dynamic_cast<const RectMask*>(raw) != nullptr;
    }
    return p;
}

}  // namespace

// What a node hands down to its children: the scale mapping (layout space -> canvas units,
// per axis, no rotation), the clip and the canvas-group products.
struct Canvas::State {
    Vec2 scale{1, 1};
    Vec2 offset;
    Rect clip;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    float rotation = 0;
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

void Canvas::Awake() {
    // Without a RectTransform, LayoutNode would store no rectangle for the root and PaintNode
    // would draw none of the root's own graphics.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::Layout(Vec2 screenPx) {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (scaler && !scaler->enabled()) scaler = nullptr;
    scale_ = scaler ? scaler->ComputeScale(screenPx) : 1.0f;
    // Written as a negated test so that NaN is caught along with zero and negative scales; the
    // next line and ScreenToCanvas divide by scale_.
    if (!(scale_ > 0)) scale_ = 1;
    size_ = {screenPx.x / scale_, screenPx.y / scale_};
    drawOrder_.clear();

    State root;
    root.clip = {0, 0, screenPx.x, screenPx.y};
    LayoutNode(gameObject(), {0, 0, size_.x, size_.y}, {size_.x * 0.5f, size_.y * 0.5f}, root);
}

void Canvas::LayoutNode(GameObject& go, Rect parentLayout, Vec2 parentPivot, const State& parent) {
    State st = parent;
    Rect layout = parentLayout;
    Vec2 pivotAt = parentPivot;
    const Parts parts = FindParts(go);
    RectTransform* rt = parts.rect;
    const bool isRoot = &go == &gameObject();
    if (const CanvasGroup* g = parts.group) {
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The clamp keeps a group above
        // 1 from undoing the fade of a group above it.
        st.alpha *= Clamp01(g->alpha);
        st.interactable = st.interactable && g->interactable;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
    }

    if (rt) {
        Transform& tf = go.transform();
        if (!isRoot) {
            // A move through the Transform since the last layout moves the anchored position.
            const Vec3 lp = tf.localPosition();
            // Must run before ComputeRect, so that the move counts in this layout. If mirror_
            // holds x = 10 and the Transform is now at 15, anchoredPosition.x grows by 5. Nothing
            // is compared until a first layout has written mirror_.
            if (rt->mirrorWritten_ && (lp.x != rt->mirror_.x || lp.y != rt->mirror_.y))
                rt->anchoredPosition += Vec2{lp.x - rt->mirror_.x, lp.y - rt->mirror_.y};
            layout = RectTransform::ComputeRect(parentLayout, rt->anchorMin, rt->anchorMax,
                                                rt->pivot, rt->anchoredPosition, rt->sizeDelta);
        }
        pivotAt = {layout.x + layout.width * rt->pivot.x, layout.y + layout.height * rt->pivot.y};
        if (!isRoot) {
            const Vec2 local = pivotAt - parentPivot;
            const Vec3 lp = tf.localPosition();
            // The Transform receives the pivot's position relative to the parent's pivot, and
            // mirror_ remembers it as the baseline for the next layout's comparison. The z value
            // is left as it was.
            if (!rt->mirrorWritten_ || local != rt->mirror_)
                tf.SetLocalPosition({local.x, local.y, lp.z});
            rt->mirror_ = local;
            rt->mirrorWritten_ = true;
        }

        // Scale about the pivot: p -> parent(pivot + (p - pivot) * s).
        const Vec3 s = tf.localScale();
        // With an unscaled parent, a pivot at x = 100 and a scale of 2, the offset is 100 * (1 -
        // 2) = -100, so 100 stays at 100 and 110 moves to 120. Only this mapping carries the
        // scale; layout itself stays unscaled for the children.
        st.offset = {parent.scale.x * pivotAt.x * (1 - s.x) + parent.offset.x,
                     parent.scale.y * pivotAt.y * (1 - s.y) + parent.offset.y};
        st.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
        // Angles are only summed for the painter; neither rect_ nor the children's positions are
        // turned by them.
        st.rotation += tf.localRotation();

        const Vec2 a = st.Apply({layout.x, layout.y});
        const Vec2 b = st.Apply({layout.x + layout.width, layout.y + layout.height});
        // A negative scale swaps the two corners, so the smaller one becomes the origin and the
        // size stays positive.
        const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y)};

        rt->laidOut_ = true;
        rt->layoutRect_ = layout;
        rt->rect_ = r;
        // Flips y: on a canvas 1080 units high at scale 0.5, an element with y = 0 and height 100
        // gets the pixel y (1080 - 0 - 100) * 0.5 = 490 and reaches down to 540, the window's
        // bottom edge.
        rt->pixelRect_ = {r.x * scale_, (size_.y - r.y - r.height) * scale_, r.width * scale_,
                          r.height * scale_};
        // An element is clipped by its ancestors' masks, not by its own; its own mask narrows only
        // the clip passed to its children.
        rt->clipRect_ = parent.clip;
        rt->alpha_ = st.alpha;
        rt->interactable_ = st.interactable;
        rt->blocksRaycasts_ = st.blocksRaycasts;
        rt->rotation_ = st.rotation;
        rt->laidOutAnchoredPosition_ = rt->anchoredPosition;
        rt->canvas_ = this;
        rt->masks_ = parts.mask;
        if (rt->masks_) st.clip = Intersect(parent.clip, rt->pixelRect_);
        rt->childClip_ = st.clip;
        // Added before the children are visited, so parents come before their children and later
        // siblings end up on top.
        drawOrder_.push_back(rt);
    }

    // An object without a RectTransform passes on the rectangle and pivot it was given, along with
    // its own group's effect.
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsDestroyRequested())
            LayoutNode(child->gameObject(), layout, pivotAt, st);
}

void Canvas::Paint(UiPainter& painter) {
    PaintNode(gameObject(), painter);
}

void Canvas::PaintNode(GameObject& go, UiPainter& painter) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    // An element that this canvas has not laid out draws nothing itself, but its children are
    // still visited.
    const bool drawn = rt && rt->laidOut_ && rt->canvas_.Get() == this;
    if (drawn)
        for (const auto& c : go.components())
            if (!c->IsDestroyRequested() && c->enabled())
                if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Paint(painter, *rt);
    const bool clips = drawn && rt->masks_;
    // Pushed after the element's own graphics, which the mask does not cut, and popped once the
    // whole subtree is drawn so that siblings are unaffected.
    if (clips) painter.PushClip(rt->childClip_);
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsDestroyRequested())
            PaintNode(child->gameObject(), painter);
    if (clips) painter.PopClip();
}

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace ef::ui
