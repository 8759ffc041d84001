#pragma once
// MoreGamesIconSlot: an icon showing one of the other games; a tap opens its store page. The
// slot asks for its game once the list is loaded, and hides itself when there is none (an empty
// list) instead of showing an empty frame. The image on the slot's object shows the icon.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/services/MoreGamesManager.hpp"

namespace ef::ui {
class Image;
}

namespace ef::game {

class MoreGamesIconSlot final : public ef::Component {
    EF_COMPONENT(MoreGamesIconSlot)
  public:
    bool IsFeature = false;
    ef::Ref<ef::ui::Image> IconView;  // default: the image on this object
    std::optional<MoreGamesEntry> Infor;
    bool IsLoading = false;
    bool _isInited = false;

    void OnClick();

    void Awake() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
