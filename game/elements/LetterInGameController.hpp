#pragma once
// LetterInGameController: a letter of the hidden word lying in a level. The level flow hands
// each letter pick-up its letter (SetLetter) and hides the ones it has none for.
//
// When enabled it hides itself unless the word feature is on (ShowPopupTest.IsShowWordPopup).
// SetLetter shows the green sprite of the pool's alphabet entry for the letter (the first entry
// that matches). A character touching it: "LetterColect", the letter flies to its slot on the
// interface, GameManager.CollectLetterInGame(info), and the pick-up is deactivated. A pick-up
// that was never given a letter is not collected.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/GameManager.hpp"

namespace ef {
class Collider2D;
class SpriteRenderer;
}  // namespace ef

namespace ef::game {

class LetterInGameController final : public ef::Component {
    EF_COMPONENT(LetterInGameController)
  public:
    static constexpr const char* kCollectSound = "LetterColect";

    LetterInGameInfo letterIngameInfo;
    ef::Ref<ef::SpriteRenderer> displayLetterSpriteRender;  // layout: shows the letter
    ef::Ref<ef::Collider2D> myCollider;                     // its own trigger, taken at creation

    void SetLetter(const LetterInGameInfo& info);
    // The sprite name shown for the letter ("" while none).
    const std::string& shownSprite() const { return shownSprite_; }

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    std::string shownSprite_;
    bool hasLetter_ = false;
};

}  // namespace ef::game
