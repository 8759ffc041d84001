#pragma once
// ControlsHintText: a sentence that tells the player how to do something with the controls on
// screen, in the words of the device: on a phone the table's `touchKey` ("点左右箭头来移动"), on a
// desktop `keysKey` with the keyboard's keys of `actions` put in for {0}, {1} ... ("点左右箭头或按
// ← → 来移动"). Written to the text on this object each time it is enabled, so a hint shown
// later reads the keys as bound then. A key missing from the table shows as itself.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/level/KeyboardHint.hpp"

namespace ef::game {

class ControlsHintText final : public ef::Component {
    EF_COMPONENT(ControlsHintText)
  public:
    std::string touchKey;
    std::string keysKey;
    std::vector<ControlAction> actions;  // the keys put in, in order

    // What the hint reads on this device.
    std::string Sentence() const;

    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
