#pragma once
// UiSystem: the interface canvas's event system and painter hook.
//   BeginFrame (after InputSystem): lays every canvas out for Input::ScreenSize(), then routes
//     the frame's pointer events (Input::FrameEvents) to the elements, as described in
//     engine/ui/PointerEvents.hpp. On focus loss the cancelled pointers release what they held
//     and every on-screen control is released.
//   Render (a second registration at kPaintOrder, after the world has drawn): lays out again
//     (handlers and tweens moved things) and draws every canvas through the painter, if one is
//     set: canvases by ascending sortingOrder, each in hierarchy order.
// Canvases are the active, enabled Canvas components of the loaded scenes that have no Canvas
// above them. One UiSystem per Runtime; it registers on construction and unregisters when
// destroyed.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::ui {

class Canvas;
class UiPainter;

class UiSystem final : public EngineSystem {
  public:
    static constexpr int kOrder = -100;       // after InputSystem::kOrder
    static constexpr int kPaintOrder = 1000;  // after the world's rendering

    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The live system, or nullptr.
    static UiSystem* Current();

    // Not owned; nullptr stops drawing (headless).
    void SetPainter(UiPainter* painter) { painter_ = painter; }
    UiPainter* painter() const { return painter_; }

    // Pixels a pointer must travel before a drag begins (for drag handlers that want it).
    float dragThresholdPx = 10;

    void BeginFrame() override;
    // Lays out and draws now (the paint pass calls it).
    void Paint();
    // Lays out every canvas for the current screen size.
    void LayoutAll();
    // Routes one pointer event as BeginFrame does (tests and tools may call it directly after
    // a layout); other event types are ignored.
    void Route(const InputEvent& e);

    // The topmost raycast target under px (screen pixels), or nullptr. Uses the last layout.
    GameObject* Raycast(Vec2 px) const;
    // Whether a pointer went down on an interface element and is still held.
    bool IsPointerOverUi(int pointerId) const;
    // Canvases as of the last layout, in drawing order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    struct Pointer {
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
        bool hitUi = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    class PaintPass final : public EngineSystem {
      public:
        explicit PaintPass(UiSystem& owner) : owner_(owner) {}
        void Render(float /*alpha*/) override { owner_.Paint(); }

      private:
        UiSystem& owner_;
    };

    static PointerEventData Data(const Pointer& p, Vec2 position);
    void CollectCanvases();
    Pointer* FindPointer(int id);
    void Release(const InputEvent& e, bool canceled);

    Runtime& runtime_;
    PaintPass paintPass_;
    UiPainter* painter_ = nullptr;
    std::vector<Canvas*> canvases_;
    // Every canvas of the loaded scenes, shown or not, in hierarchy order. Finding them walks
    // every object, so the walk is redone only when a component was attached somewhere (an
    // object made, a scene loaded) or one of them is gone; which are shown is checked each frame.
    std::vector<Ref<Canvas>> known_;
    uint64_t knownAttachCount_ = ~uint64_t{0};
    std::vector<Pointer> pointers_;
};

}  // namespace ef::ui
