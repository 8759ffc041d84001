/*
 * Turns pointer input into handler calls on scene objects and draws the canvases. Each press
 * creates a Pointer record that remembers which objects take the press, the click and the drag;
 * moves and the release act on that record, not on whatever lies beneath by then. Hit tests read
 * the rectangles and draw order of the last layout, so LayoutAll has to run before Route. Painting
 * lays out again through a second registration with the runtime.
 */
#include "engine/ui/UiSystem.hpp"

#include "engine/ui/UiAnimatedProperties.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/OnScreenControl.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::ui {
namespace {

UiSystem* gCurrent = nullptr;

// Components that are disabled or waiting to be destroyed are passed over as event targets.
bool Receives(const Component& c) {
    return !c.IsDestroyRequested() && c.isActiveAndEnabled();
}

// The first object from `go` up its parents with a component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* go) {
    // The result is the object, not the component: Send later calls every receiving handler of
    // that kind on it.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (Receives(*c) && dynamic_cast<I*>(c.get())) return &t->gameObject();
    return nullptr;
}

template <typename I, typename Fn>
void Send(GameObject* go, Fn&& fn) {
    // Objects are held through Refs between events, so by now the target may be gone or switched
    // off.
    if (!go || !go->activeInHierarchy()) return;
    std::vector<I*> targets;  // handlers may add components to the object
    for (const auto& c : go->components())
        if (Receives(*c))
            if (I* h = dynamic_cast<I*>(c.get())) targets.push_back(h);
    for (I* h : targets) fn(*h);
}

bool UsesThreshold(GameObject* go) {
    // The first receiving drag handler on the object decides. Slider answers false, so its drag
    // starts with the first move.
    if (!go) return true;
    for (const auto& c : go->components())
        if (Receives(*c))
            if (const auto* h = dynamic_cast<const IDragHandler*>(c.get()))
                return h->UsesDragThreshold();
    return true;
}

bool IsPointerEvent(InputEvent::Type t) {
    using T = InputEvent::Type;
    return t == T::PointerDown || t == T::PointerMove || t == T::PointerUp || t == T::PointerCancel;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime), paintPass_(*this) {
    if (gCurrent)
        log::Error("A second UiSystem was created while one is running; the newest one wins");
    gCurrent = this;
    RegisterUiAnimatedProperties();
    runtime_.AddSystem(this, kOrder);
    runtime_.AddSystem(&paintPass_, kPaintOrder);
}

UiSystem::~UiSystem() {
    // The paint pass is a member that refers back to this system, so both registrations must end
    // before the members are destroyed.
    runtime_.RemoveSystem(&paintPass_);
    runtime_.RemoveSystem(this);
    if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

void UiSystem::CollectCanvases() {
    // A changed attach count reveals new components and an empty Ref reveals a destroyed canvas;
    // either one forces a new search.
    bool stale = GameObject::componentAttachCount() != knownAttachCount_;
    for (const Ref<Canvas>& c : known_) stale = stale || !c;
    if (stale) {
        known_.clear();
        for (Canvas* c : runtime_.scenes().FindObjectsOfType<Canvas>(/*includeInactive=*/true))
            known_.emplace_back(c);
        knownAttachCount_ = GameObject::componentAttachCount();
    }
    canvases_.clear();
    for (const Ref<Canvas>& known : known_) {
        // No Ref is empty here, since an empty one would have caused the rebuild above.
        Canvas* c = known.Get();
        if (!c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
        bool nested = false;
        // Only an enabled outer Canvas makes this one nested. Past a disabled one the search
        // continues upwards, so a canvas under it can still count as top-level.
        for (Transform* p = c->transform().parent(); p && !nested; p = p->parent())
            if (const Canvas* outer = p->gameObject().GetComponent<Canvas>())
                nested = outer->enabled();
        if (!nested) canvases_.push_back(c);
    }
    // Stability keeps canvases of equal sortingOrder in the order they were found: A(1), B(0),
    // C(1) become B, A, C.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

void UiSystem::LayoutAll() {
    CollectCanvases();
    const Vec2 screen = Input::ScreenSize();
    for (Canvas* c : canvases_) c->Layout(screen);
}

void UiSystem::BeginFrame() {
    LayoutAll();
    // Iterates over a copy, so the loop does not depend on the input's own list while handlers
    // run.
    const std::vector<InputEvent> events = Input::FrameEvents();
    for (const InputEvent& e : events)
        if (IsPointerEvent(e.type)) Route(e);
    if (Input::FocusLostThisFrame()) OnScreenControl::ResetAll();
}

void UiSystem::Paint() {
    if (!painter_) return;
    LayoutAll();
    painter_->BeginPaint(Input::ScreenSize());
    for (Canvas* c : canvases_) c->Paint(*painter_);
    painter_->EndPaint();
}

GameObject* UiSystem::Raycast(Vec2 px) const {
    // Walks canvases and elements against the drawing order, so the first hit is the one drawn
    // last, on top.
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        const auto& order = (*c)->drawOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const RectTransform* rt = *it;
            GameObject& go = rt->gameObject();
            if (go.IsDestroyRequested() || !go.activeInHierarchy() || !rt->groupBlocksRaycasts())
                continue;
            // The clip test keeps parts hidden by a mask from being hit.
            if (!rt->pixelRect().Contains(px) || !rt->clipRect().Contains(px)) continue;
            for (const Graphic* g : go.GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget) return &go;
        }
    }
    return nullptr;
}

PointerEventData UiSystem::Data(const Pointer& p, Vec2 position) {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = position;
    // Measured from the stored position, so callers must build the event before updating that
    // position.
    d.delta = position - p.position;
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    return d;
}

UiSystem::Pointer* UiSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.hitUi;
    return false;
}

void UiSystem::Route(const InputEvent& e) {
    using T = InputEvent::Type;
    if (e.pointerId == kMousePointerId && e.button != 0) return;  // only the left button points

    if (e.type == T::PointerUp || e.type == T::PointerCancel) {
        Release(e, e.type == T::PointerCancel);
        return;
    }
    if (e.type == T::PointerDown) {
        // The old press ends as cancelled, without a click, before the new one starts; an id
        // therefore has at most one record.
        if (FindPointer(e.pointerId)) Release(e, true);  // a lost release
        Pointer p;
        p.id = e.pointerId;
        p.position = p.pressPosition = e.position;
        GameObject* hit = Raycast(e.position);
        p.hitUi = hit != nullptr;
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        // An object that handles just clicks still counts as pressed. If it is also the drag
        // target, starting a drag leaves its click eligible.
        p.press = down ? down : click;
        p.click = click;
        p.drag = FindHandler<IDragHandler>(hit);
        p.eligibleForClick = true;
        // Recorded before the handlers run, so IsPointerOverUi already answers for this press
        // inside OnPointerDown.
        pointers_.push_back(p);
        PointerEventData d;
        d.pointerId = p.id;
        d.position = d.pressPosition = e.position;
        Send<IPointerDownHandler>(p.press.Get(),
                                  [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        return;
    }
    if (e.type != T::PointerMove) return;
    Pointer* p = FindPointer(e.pointerId);
    if (!p) return;  // the mouse moving with no button held
    PointerEventData d = Data(*p, e.position);
    p->position = e.position;
    GameObject* drag = p->drag.Get();
    // With the threshold at 10, a press at (100,100) starts dragging at (106,108), exactly 10
    // pixels away.
    if (drag && !p->dragging &&
        (!UsesThreshold(drag) || Vec2::Distance(e.position, p->pressPosition) >= dragThresholdPx)) {
        p->dragging = d.dragging = true;
        GameObject* press = p->press.Get();
        // The drag belongs to another object, such as a scrolling parent of a pressed button. The
        // pressed object gets its pointer-up now and loses the click; resetting press keeps
        // Release from sending a second one.
        if (press != drag) {
            p->press.Reset();
            p->eligibleForClick = false;
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        }
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // Handlers do not route events, so p still points into pointers_.
    if (p->dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiSystem::Release(const InputEvent& e, bool canceled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.pointerId; });
    if (it == pointers_.end()) return;
    // Copied and erased first, so handlers already find the pointer released and the record
    // outlives its entry in the list.
    const Pointer p = *it;
    pointers_.erase(it);
    PointerEventData d = Data(p, e.position);
    d.canceled = canceled;
    Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* click = p.click.Get();
    // The release must resolve to the same click handler as the press. Pressing a button's label
    // and releasing on its background still clicks; releasing elsewhere does not.
    if (!canceled && p.eligibleForClick && click &&
        FindHandler<IPointerClickHandler>(Raycast(e.position)) == click)
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // A started drag gets its end even when cancelled, after the pointer-up and any click;
    // d.canceled tells the two cases apart.
    if (p.dragging)
        Send<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace ef::ui
