/*
 * Scrolls by writing the content's anchoredPosition, from drags, page jumps and eased snaps.
 * Measure derives a fresh Geometry from the last layout whenever one is needed, and the other
 * steps work from it. A drag cancels any snap or waiting page, moves and clamps the content, and
 * on release picks a page for StartSnap, which Update then carries out frame by frame. A page
 * requested before the layout is ready waits in pendingPage_ until Update can apply it.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>
#include <vector>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

// The scroll view as of the last layout, in canvas units. `base` is where the content's
// minimum corner would be at anchoredPosition (0, 0), so the content's corner for a position
// a is base + a.
struct ScrollRect::Geometry {
    Rect viewport;
    Vec2 contentSize;
    Vec2 base;
    float scale = 1;                 // pixels per canvas unit
    std::vector<float> pageTargets;  // content anchoredPosition.x that centres each page
};

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Geometry& g) const {
    const RectTransform* vp = Viewport();
    const RectTransform* c = content.Get();
    if (!vp || !c || !vp->laidOut() || !c->laidOut()) return false;
    g.viewport = vp->layoutRect();
    const Rect cr = c->layoutRect();
    g.contentSize = {cr.width, cr.height};
    const Vec2 at = c->laidOutAnchoredPosition();
    // Subtracts the position that layout used, not the current one, so changes made to
    // anchoredPosition since then do not distort the base.
    g.base = {cr.x - at.x, cr.y - at.y};
    const Canvas* canvas = c->canvas();
    g.scale = canvas ? canvas->scaleFactor() : 1.0f;
    g.pageTargets.clear();
    const float centre = g.viewport.x + g.viewport.width * 0.5f;
    for (Transform* child : c->transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        const RectTransform* page = child->gameObject().GetComponent<RectTransform>();
        if (!page || !page->laidOut()) continue;
        const Rect pr = page->layoutRect();
        const float offsetInContent = pr.x + pr.width * 0.5f - cr.x;
        // With a viewport 400 wide at x 0 and base.x 0, a second page of width 400 has its centre
        // 600 into the content, so its target is 200 - 600 = -400.
        g.pageTargets.push_back(centre - g.base.x - offsetInContent);
    }
    return true;
}

// Counts pages without needing a layout, so it can differ from the number of measured pageTargets;
// GoToPage compares the two.
int ScrollRect::PageCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (Transform* child : c->transform().children())
        if (child->gameObject().activeSelf() && child->gameObject().GetComponent<RectTransform>())
            ++n;
    return n;
}

// The strict comparison gives a tie to the earlier page. An empty list returns 0, so callers check
// for pages first.
int ScrollRect::NearestPage(const Geometry& g, float position) const {
    int best = 0;
    for (size_t i = 1; i < g.pageTargets.size(); ++i)
        if (std::fabs(g.pageTargets[i] - position) < std::fabs(g.pageTargets[best] - position))
            best = static_cast<int>(i);
    return best;
}

// A page already chosen, by a running snap or a waiting request, wins over the content's actual
// position; this lets repeated NextPage calls advance during an animation.
int ScrollRect::CurrentPage() const {
    if (snapping_) return snapPage_;
    if (pendingPage_ >= 0) return pendingPage_;
    Geometry g;
    if (content && Measure(g) && !g.pageTargets.empty())
        return NearestPage(g, content->anchoredPosition.x);
    return reportedPage_;
}

void ScrollRect::Clamp(const Geometry& g) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2& a = c->anchoredPosition;
    if (snapToPages && !g.pageTargets.empty()) {
        const float first = g.pageTargets.front(), last = g.pageTargets.back();
        // Pages further right have smaller targets, so first is often the larger bound; min and
        // max put them in the order std::clamp requires.
        a.x = std::clamp(a.x, std::min(first, last), std::max(first, last));
        return;
    }
    if (horizontal) {
        const float start = g.viewport.x - g.base.x;  // content's left edge on the viewport's
        const float end = g.viewport.x + g.viewport.width - g.contentSize.x - g.base.x;
        // For a viewport 400 wide at x 0, content 1000 wide and base.x 0, the range is -600 to 0.
        // Narrower content is pinned to start, since end would exceed start.
        a.x = g.contentSize.x <= g.viewport.width ? start : std::clamp(a.x, end, start);
    }
    if (vertical) {
        const float top = g.viewport.y + g.viewport.height;
        const float start = top - g.contentSize.y - g.base.y;  // content's top on the viewport's
        const float end = g.viewport.y - g.base.y;
        // With y up, the start is the lower bound and scrolling on raises the content: height 300
        // over content 800, both bases at 0, gives -500 to 0.
        a.y = g.contentSize.y <= g.viewport.height ? start : std::clamp(a.y, start, end);
    }
}

void ScrollRect::ReportPage(int page) {
    if (page == reportedPage_) return;
    // Stored before the event runs, so a handler that asks for the same page again does not fire
    // it twice.
    reportedPage_ = page;
    onPageChanged.Invoke(page);
}

void ScrollRect::StartSnap(const Geometry& g, int page) {
    RectTransform* c = content.Get();
    if (!c || g.pageTargets.empty()) return;
    page = std::clamp(page, 0, static_cast<int>(g.pageTargets.size()) - 1);
    snapPage_ = page;
    snapFrom_ = c->anchoredPosition.x;
    snapTo_ = g.pageTargets[static_cast<size_t>(page)];
    snapElapsed_ = 0;
    // A zero duration jumps at once, which also keeps a snap from starting with a zero divisor in
    // Update.
    snapping_ = snapDuration > 0;
    if (!snapping_) c->anchoredPosition.x = snapTo_;
    // The page is reported when the snap begins, not when it arrives.
    ReportPage(page);
}

void ScrollRect::GoToPage(int page, bool animate) {
    const int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    Geometry g;
    // A count mismatch means some page is not laid out yet, so its target is unknown; Update
    // retries the request, without easing.
    if (!Measure(g) || static_cast<int>(g.pageTargets.size()) != count) {
        pendingPage_ = page;
        return;
    }
    pendingPage_ = -1;
    if (animate) {
        StartSnap(g, page);
        return;
    }
    // A snap left running would pull the content away from the new page in the next Update.
    snapping_ = false;
    content->anchoredPosition.x = g.pageTargets[static_cast<size_t>(page)];
    ReportPage(page);
}

void ScrollRect::Update() {
    if (pendingPage_ >= 0) GoToPage(pendingPage_, false);
    if (!snapping_) return;
    RectTransform* c = content.Get();
    if (!c) {
        snapping_ = false;
        return;
    }
    snapElapsed_ += Time::UnscaledDeltaTime();
    const float t = std::min(1.0f, snapElapsed_ / snapDuration);
    // Out-cubic: halfway through the time, 1 - 0.5 cubed = 0.875 of the distance is covered.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    c->anchoredPosition.x = Lerp(snapFrom_, snapTo_, eased);
    if (t >= 1) snapping_ = false;
}

void ScrollRect::OnDisable() {
    dragPointer_ = kNoPointer;
    // Update will not finish the snap while disabled, so the content is put on its page now.
    if (snapping_ && content) content->anchoredPosition.x = snapTo_;
    snapping_ = false;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (dragPointer_ != kNoPointer) return;  // one finger drags at a time
    dragPointer_ = e.pointerId;
    snapping_ = false;
    pendingPage_ = -1;
    dragStartX_ = e.pressPosition.x;
    // Must follow the two resets above, otherwise CurrentPage would return the destination of the
    // interrupted snap instead of the page nearest the content.
    dragStartPage_ = CurrentPage();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_ || !content) return;
    Geometry g;
    if (!Measure(g)) return;
    // Pixels to canvas units; screen y grows downwards.
    if (horizontal) content->anchoredPosition.x += e.delta.x / g.scale;
    if (vertical) content->anchoredPosition.y -= e.delta.y / g.scale;
    Clamp(g);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragPointer_ = kNoPointer;
    Geometry g;
    if (!snapToPages || !content || !Measure(g) || g.pageTargets.empty()) return;
    int page = NearestPage(g, content->anchoredPosition.x);
    const float swipePx = e.position.x - dragStartX_;
    // The swipe counts only if the drag itself has not changed the nearest page, so a long drag
    // does not skip one more. With threshold 0.15, width 400 and scale 2 it takes 120 pixels;
    // StartSnap clamps a step past either end.
    if (page == dragStartPage_ && std::fabs(swipePx) >= swipeThreshold * g.viewport.width * g.scale)
        page += swipePx < 0 ? 1 : -1;  // a leftward swipe brings the next page in
    StartSnap(g, page);
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("snapToPages", snapToPages);
    v.Field("snapDuration", snapDuration, {0, 10, "s"});
    v.Field("swipeThreshold", swipeThreshold, {0, 1, ""});
}

}  // namespace ef::ui
