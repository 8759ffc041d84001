/*
 * Plays a location's promotion in an image and opens its target when tapped. Play asks
 * PromoManager for an item, remembers its target and picture, and hands the picture to
 * VideoHandler. OnPlayFinished and OnClicked later work from those remembered values.
 */
#include "game/services/PromoPlayer.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/PromoManager.hpp"
#include "game/services/VideoHandler.hpp"

namespace ef::game {

// Both prefixes are five characters long and count only at the very start: "link:abc" gives "abc",
// while "xlink:abc" gives an empty string.
std::string PromoPlayer::TargetUrl(const std::string& promoUrl) {
    if (promoUrl.rfind("game:", 0) == 0) return API::GameUrlFor(promoUrl.substr(5));
    if (promoUrl.rfind("link:", 0) == 0) return promoUrl.substr(5);
    return {};
}

void PromoPlayer::Awake() {
    // An image already assigned through the fields wins over the one on this object.
    if (!rawImage.Get()) rawImage = gameObject().GetComponent<ef::ui::Image>();
    if (auto* button = gameObject().GetComponent<ef::ui::Button>())
        button->onClick.AddListener([self = ef::Ref<PromoPlayer>(this)] {
            if (PromoPlayer* p = self.Get()) p->OnClicked();
        });
}

void PromoPlayer::OnEnable() {
    if (autoPlay) Play();
}

void PromoPlayer::OnDisable() {
    if (autoPlay) Stop();
}

void PromoPlayer::Play() {
    ef::ui::Image* image = rawImage.Get();
    // Hidden before the data check, so the early return below leaves no picture showing.
    if (image) image->SetEnabled(false);
    PromoManager* manager = PromoManager::Existing();
    const auto data = manager ? manager->GetPromoDataForLocation(location) : std::nullopt;
    if (!data || !image) return;
    promoUrl_ = data->promoUrl;
    image_ = data->ImageFileDownloaded;
    // A looping promotion gets an empty callback; otherwise the end of play leads to
    // OnPlayFinished.
    VideoHandler::Play(
        *image, data->ImageFileDownloaded, sound ? 1.0f : 0.0f, loop,
        loop ? std::function<void()>{} : [self = ef::Ref<PromoPlayer>(this)] {
            if (PromoPlayer* p = self.Get()) p->OnPlayFinished();
        });
}

void PromoPlayer::Stop() {
    if (ef::ui::Image* image = rawImage.Get()) VideoHandler::Close(*image, freeWhenClose);
}

void PromoPlayer::OnPlayFinished() {
    if (ef::ui::Image* image = rawImage.Get(); image && !image_.empty()) image->SetEnabled(true);
}

void PromoPlayer::OnClicked() {
    // Before the first successful Play the target is empty, so a tap does nothing.
    const std::string url = TargetUrl(promoUrl_);
    if (!url.empty()) AllowedLinks::Open(url);
}

void PromoPlayer::VisitFields(ef::FieldVisitor& v) {
    v.Field("location", location);
    v.Field("autoPlay", autoPlay);
    v.Field("loop", loop);
    v.Field("sound", sound);
    v.Field("freeWhenClose", freeWhenClose);
    v.Field("cacheRenderTextureSize", cacheRenderTextureSize);
    v.Field("rawImage", rawImage);
}

}  // namespace ef::game
