#pragma once
// TopBarCounter: a counter of the home screen's top bar (coins, hearts or magnet time). It shows
// what the store holds less what the home fly-in still has in the air, so it ticks up as the
// icons land; it refreshes when enabled and on every UpdateCoin and UpdateMagnetTime.
//   Coin, Heart  the short number form of the level read-outs (1.5M)
//   Magnet       mm:ss
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/level/FlyingItemType.hpp"

namespace ef::ui {
class Text;
}

namespace ef::game {

class TopBarCounter final : public ef::Component {
    EF_COMPONENT(TopBarCounter)
  public:
    ef::Ref<ef::ui::Text> label;  // default: the text on this object
    FlyingItemType item = FlyingItemType::Coin;

    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
