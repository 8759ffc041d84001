#pragma once
// SkinShopItem: one skin tile of the shop. Its two small previews wear its skin; the frame says
// whether it is the skin in use (with the check), the skin the shop shows, or neither; the lock
// shows while the skin is not owned, and a rescue tile shows its red dot once its rescue level
// is won and the skin not owned. A tap shows the skin in the shop (not during a roll).
#include <string>

#include "engine/scene/GameObject.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::ui {
class Image;
class SkeletonImage;
}  // namespace ef::ui

namespace ef::game {

class SkinShopItem final : public ef::Component {
    EF_COMPONENT(SkinShopItem)
  public:
    static constexpr const char* kClickSound = "Click";

    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    ef::Ref<ef::ui::Image> frameImage;
    std::string lockSprite, clickSprite, selectedSprite;
    ef::Ref<ef::GameObject> lockObject, checkObj, notifRescue;
    SkinShopType skinShopType = SkinShopType::Premium;
    int skinIndex = 0;

    void ItemClick();
    void CheckItem();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool bound_ = false;
};

}  // namespace ef::game
