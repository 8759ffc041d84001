#pragma once
// RatingStars: a row of rating stars on a popup. When it starts every star is hidden;
// clickStar(i) shows stars 0 ... i, hides the rest, then closes (hides the hand and goes back
// to the previous page); ClosePopUp() only closes.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class RatingStars final : public ef::Component {
    EF_COMPONENT(RatingStars)
  public:
    std::vector<ef::Ref<ef::GameObject>> starObj;
    ef::Ref<ef::GameObject> hand;

    void clickStar(int index);
    void ClosePopUp();

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
