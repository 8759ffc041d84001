#include "game/services/BannerHidingPanel.hpp"

#include "engine/scene/Fields.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void BannerHidingPanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("showTopAfterDisabled", showTopAfterDisabled);
}

void BannerHidingPanel::OnEnable() {
    // Without a facade (a scene tried on its own) there is no banner to hide.
    if (API* api = API::Live()) api->HideBanner();
}

void BannerHidingPanel::OnDisable() {
    API::ShowBannerIfLive(showTopAfterDisabled ? BannerPosition::Top : BannerPosition::Bottom);
}

}  // namespace ef::game
