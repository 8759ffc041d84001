#pragma once
// BannerAwareCanvas: an interface rectangle that makes room for the banner ad. While a banner
// is up it either moves to `anchorPosBanner` (useForAnchor) or keeps `bottom` canvas units free
// at its bottom edge and `top` at its top edge; without a banner it goes back to
// `anchorPosNormal` or to no insets. It follows the bus event "BannerShowing" while enabled and
// starts from the last known state (isShowBanner), so a screen opened under a banner lays out
// around it at once.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/core/EventDispatcher.hpp"

namespace ef::ui {
class RectTransform;
}

namespace ef::game {

class BannerAwareCanvas final : public ef::Component {
    EF_COMPONENT(BannerAwareCanvas)
  public:
    ef::Ref<ef::ui::RectTransform> rectTransform;  // defaults to this object's
    float top = 0;                                 // canvas units
    float bottom = 0;
    Vec2 anchorPosBanner;
    Vec2 anchorPosNormal;
    bool useForAnchor = false;
    static inline bool isShowBanner = false;

    void CheckBanner(bool isShow);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    EventListener listener_;
};

}  // namespace ef::game
