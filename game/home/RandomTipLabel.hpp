#pragma once
// RandomTipLabel: shows "Tip : " and one of its tips, picked uniformly when it starts (a tip
// that is a key of the translation table shows translated). The last one created is Instance.
// Without tips the label is left as laid out.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace ef::ui {
class Text;
}

namespace ef::game {

class RandomTipLabel final : public ef::Component {
    EF_COMPONENT(RandomTipLabel)
  public:
    static inline ef::Ref<RandomTipLabel> Instance;

    std::vector<std::string> tip;
    ef::Ref<ef::ui::Text> textTip;  // default: the text on this object

    void RandomTip();

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
