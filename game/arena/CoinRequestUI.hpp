#pragma once
// CoinRequestUI: the popup offering coins for a rewarded video when the player is short of
// coins ("+" and the remote RequestCoinCount). It stays open after a reward, so the player
// sees the new total before closing it.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Text;
}

namespace ef::game {

class CoinRequestUI final : public ef::Component {
    EF_COMPONENT(CoinRequestUI)
  public:
    ef::Ref<ef::ui::Text> coinText;

    static int RequestCoinCount();

    // The arena's reward: the coins fly in through ArenaRewardFlyIn.
    void GetCoinAdsStickClash();
    void ClosePanel();

    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
