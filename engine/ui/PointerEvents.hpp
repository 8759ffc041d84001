#pragma once
// Pointer events of the interface canvas and the handler interfaces a component implements to
// receive them (a component may implement several). Every pointer (a touch or the mouse's left
// button) is routed on its own, so several can be held at once.
//
// Routing (UiSystem):
//   press   the topmost raycast target under the pointer is found (canvases by descending
//           sortingOrder, within a canvas the last drawn first); from it up the parents, the
//           first object with an IPointerDownHandler receives OnPointerDown (its press target;
//           an object with only a click handler is the press target too). The first object
//           up the parents with an IPointerClickHandler is the click candidate, the first with
//           an IDragHandler the drag target.
//   move    the drag target receives OnBeginDrag once the pointer has moved dragThresholdPx
//           from where it went down (at the first move if UsesDragThreshold() is false), then
//           OnDrag for each move, wherever the pointer is. When a drag starts on another
//           object than the press target, the press target receives OnPointerUp and the click
//           is off (a swipe across a scroll view does not click the button under the finger).
//   release the press target receives OnPointerUp; the click candidate receives
//           OnPointerClick if the release is over it as well (press and release on the same
//           element); then OnEndDrag for a drag.
//   cancel  (the window lost its focus) as a release, with canceled set and no click.
// Every component of the receiving object that implements the interface receives the event,
// in component order. Positions are screen pixels, origin top-left, y down.
#include "engine/core/Math.hpp"

namespace ef::ui {

struct PointerEventData {
    int pointerId = 0;   // kMousePointerId for the mouse, 0, 1 ... for touches
    Vec2 position;       // screen pixels
    Vec2 delta;          // pixels moved since this pointer's previous event
    Vec2 pressPosition;  // where the pointer went down
    bool dragging = false;
    bool canceled = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // Sliders and on-screen controls follow the finger from the first pixel.
    virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace ef::ui
