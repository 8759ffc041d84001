#pragma once
// BannerHidingPanel: a panel that hides the banner ad while it is open; when it closes the
// banner comes back at the bottom, or at the top with showTopAfterDisabled.
#include "engine/scene/Component.hpp"

namespace ef::game {

class BannerHidingPanel final : public ef::Component {
    EF_COMPONENT(BannerHidingPanel)
  public:
    bool showTopAfterDisabled = false;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
