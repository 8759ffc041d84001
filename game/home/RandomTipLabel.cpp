/*
 * Fills a text with a random entry of its tip list; Awake settles which text is written, so the
 * pick made from Start already has its target.
 */
#include "game/home/RandomTipLabel.hpp"

#include <random>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/home/HomeLabels.hpp"
#include "game/home/HomeLayout.hpp"

namespace ef::game {

void RandomTipLabel::Awake() {
    Instance = Ref<RandomTipLabel>(this);
    if (!textTip) textTip = gameObject().GetComponent<ui::Text>();
}

void RandomTipLabel::Start() {
    RandomTip();
}

void RandomTipLabel::RandomTip() {
    // Without this return, size() - 1 would wrap to the largest size_t and the index would run
    // past the list.
    if (tip.empty()) return;
    static std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, tip.size() - 1);
    home::SetText(textTip, HomeLabels::Tip(tip[pick(random)]));
}

void RandomTipLabel::VisitFields(FieldVisitor& v) {
    v.Field("tip", tip);
    v.Field("textTip", textTip);
}

}  // namespace ef::game
