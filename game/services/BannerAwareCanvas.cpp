#include "game/services/BannerAwareCanvas.hpp"

#include <any>

#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::game {
namespace {

// Edge offsets of a rectangle, as distances of its bottom and top edges from its anchors
// (positive up): the size and position that give them for the current pivot.
void SetVerticalOffsets(ui::RectTransform& r, float bottomOffset, float topOffset) {
    r.sizeDelta.y = topOffset - bottomOffset;
    r.anchoredPosition.y = bottomOffset + r.sizeDelta.y * r.pivot.y;
}

}  // namespace

void BannerAwareCanvas::VisitFields(ef::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("top", top);
    v.Field("bottom", bottom);
    v.Field("anchorPosBanner", anchorPosBanner);
    v.Field("anchorPosNormal", anchorPosNormal);
    v.Field("useForAnchor", useForAnchor);
}

void BannerAwareCanvas::Awake() {
    if (!rectTransform) rectTransform = gameObject().GetComponent<ui::RectTransform>();
    listener_ = MakeListener(this, 1, [this](ef::Component*, const std::any& shown) {
        if (const bool* b = std::any_cast<bool>(&shown)) CheckBanner(*b);
    });
}

void BannerAwareCanvas::OnEnable() {
    EventDispatcher::RegisterListener(EventID::BannerShowing, listener_);
    CheckBanner(isShowBanner);
}

void BannerAwareCanvas::OnDisable() {
    EventDispatcher::RemoveListener(EventID::BannerShowing, listener_);
}

void BannerAwareCanvas::CheckBanner(bool isShow) {
    isShowBanner = isShow;
    ui::RectTransform* r = rectTransform.Get();
    if (!r) return;
    if (useForAnchor)
        r->anchoredPosition = isShow ? anchorPosBanner : anchorPosNormal;
    else if (isShow)
        SetVerticalOffsets(*r, bottom, -top);
    else
        SetVerticalOffsets(*r, 0, 0);
}

}  // namespace ef::game
