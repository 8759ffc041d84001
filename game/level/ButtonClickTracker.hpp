#pragma once
// ButtonClickTracker: reports each click of the button on its object to analytics ("ChannelFollow",
// the channel's name = the button's name). The button is taken when enabled.
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/services/AnalyticsTags.hpp"

namespace ef::ui {
class Button;
}

namespace ef::game {

class ButtonClickTracker final : public ef::Component {
    EF_COMPONENT(ButtonClickTracker)
  public:
    ChannelID channelID = ChannelID::Game;   // layout
    ButtonID buttonID = ButtonID::Unnamed0;  // layout
    ef::Ref<ef::ui::Button> button;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    int listener_ = 0;
};

}  // namespace ef::game
