#include "game/services/CheckPanelBannerAds.hpp"

#include "engine/scene/Fields.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void CheckPanelBannerAds::VisitFields(ef::FieldVisitor& v) {
    v.Field("showTopAfterDisabled", showTopAfterDisabled);
}

void CheckPanelBannerAds::OnEnable() {
    // Without a facade (a scene tried on its own) there is no banner to hide.
    if (API* api = API::Live()) api->HideBanner();
}

void CheckPanelBannerAds::OnDisable() {
    API::ShowBannerIfLive(showTopAfterDisabled ? BannerPosition::Top : BannerPosition::Bottom);
}

}  // namespace ef::game
