#pragma once
// ScrollRect: drags its content (a child rectangle, usually larger than the viewport) inside
// the viewport (default: its own rectangle; add a RectMask there to clip). The content stays
// within bounds: it covers the viewport on each scrolled axis, or stays at its start when it
// is smaller. There is no inertia.
//
// Paged (snapToPages, horizontal): every active child of the content is a page (panel). On
// release the content eases (out-cubic, snapDuration seconds of real time, so it works while
// the game is paused) to the page nearest the viewport's centre, or to the next page in the
// swipe's direction when the swipe covered at least swipeThreshold of the viewport's width.
// PageCount() and CurrentPage() report the panels; onPageChanged runs with the new page when a
// snap or GoToPage chooses a different one. The scroll math assumes no Transform scale on the
// scroll view.
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::ui {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    EF_COMPONENT(ScrollRect)
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: this object's RectTransform
    bool horizontal = true;
    bool vertical = false;
    bool snapToPages = false;
    float snapDuration = 0.25f;    // seconds, real time
    float swipeThreshold = 0.15f;  // fraction of the viewport width
    UiEvent<int> onPageChanged;

    int PageCount() const;
    int CurrentPage() const;
    // Moves to page i (clamped); animated eases like a snap, otherwise jumps at once (after the
    // next layout if the scroll view has not been laid out yet).
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(CurrentPage() + 1); }
    void PreviousPage() { GoToPage(CurrentPage() - 1); }
    bool isSnapping() const { return snapping_; }
    bool isDragging() const { return dragPointer_ != kNoPointer; }

    void Update() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

  private:
    static constexpr int kNoPointer = -1000;
    struct Geometry;
    bool Measure(Geometry& g) const;
    void Clamp(const Geometry& g);
    int NearestPage(const Geometry& g, float position) const;
    void StartSnap(const Geometry& g, int page);
    void ReportPage(int page);
    RectTransform* Viewport() const;

    int dragPointer_ = kNoPointer;
    float dragStartX_ = 0;
    int dragStartPage_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapElapsed_ = 0;
    int snapPage_ = 0;
    int reportedPage_ = 0;
    int pendingPage_ = -1;
};

}  // namespace ef::ui
