/*
 * Lights the stars up to the clicked one and leaves the popup at once; the chosen index is neither
 * stored nor passed on.
 */
#include "game/home/RatingStars.hpp"

#include "engine/scene/Fields.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLayout.hpp"

namespace ef::game {

void RatingStars::Start() {
    for (const auto& star : starObj) home::SetActive(star, false);
}

void RatingStars::clickStar(int index) {
    // Index 2 shows stars 0, 1 and 2; a negative index hides them all.
    for (size_t i = 0; i < starObj.size(); ++i)
        home::SetActive(starObj[i], static_cast<int>(i) <= index);
    ClosePopUp();
}

void RatingStars::ClosePopUp() {
    home::SetActive(hand, false);
    if (UIManager* ui = UIManager::Existing()) ui->ShowPreviousPage();
}

void RatingStars::VisitFields(FieldVisitor& v) {
    v.Field("starObj", starObj);
    v.Field("hand", hand);
}

}  // namespace ef::game
