#pragma once
// PromoPlayer: shows a location's promotion in an image on the canvas through a VideoHandler,
// and opens what it promotes when tapped ("game:" a store page, "link:" an allowed address).
// Without data for its location (always, in this build) the image stays hidden.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Image;
}

namespace ef::game {

class PromoPlayer final : public ef::Component {
    EF_COMPONENT(PromoPlayer)
  public:
    std::string location;
    bool autoPlay = false;
    bool loop = false;
    bool sound = false;
    bool freeWhenClose = true;
    ef::Vec2 cacheRenderTextureSize{0, 0};
    ef::Ref<ef::ui::Image> rawImage;  // default: the image on this object

    void Play();
    void Stop();
    void OnPlayFinished();
    void OnClicked();
    // The address a promotion's "game:" / "link:" target opens; empty for anything else.
    static std::string TargetUrl(const std::string& promoUrl);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    std::string promoUrl_;
    std::string image_;
};

}  // namespace ef::game
