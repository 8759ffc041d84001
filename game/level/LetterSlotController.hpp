#pragma once
// LetterSlotController: one tile of the hidden word on the level interface's word bar. It shows
// the letter in grey until the level holds it (CheckCollected), then in green. Its tween
// animation pops it in when the bar is laid out (each slot a little later than the one before)
// and again when the word is complete (PlayCompleteAim).
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/level/GameManager.hpp"

namespace ef::ui {
class Image;
class Text;
}  // namespace ef::ui

namespace ef::game {

class TweenAnimation;

class LetterSlotController final : public ef::Component {
    EF_COMPONENT(LetterSlotController)
  public:
    // Letter pictures are drawn at a quarter of the sprite's own size.
    static constexpr float kLetterSpriteScale = 0.25f;

    LetterInGameInfo letterIngameInfo;
    ef::Ref<TweenAnimation> tweenAnim;
    ef::Ref<ef::ui::Image> letterDisplayBG;  // the letter in grey
    ef::Ref<ef::ui::Image> letterDisplay;    // the letter in green
    // Optional: the letter as text, for an alphabet without pictures of it (grey, then green).
    ef::Ref<ef::ui::Text> letterText;
    ef::Color letterTextGray{0.55f, 0.58f, 0.64f, 1};
    ef::Color letterTextGreen{0.35f, 0.95f, 0.35f, 1};

    // Remembers the letter and dresses both pictures from the pool's alphabet; a letter the
    // alphabet lacks leaves the slot without pictures.
    void SetData(LetterInGameInfo info);
    // Shows the green letter when the level holds this slot's letter.
    void CheckCollected();
    void ShowTextCollected();
    int GetID() const { return letterIngameInfo.id; }
    char16_t GetLetter() const { return letterIngameInfo.letter; }
    void SetDelayTimeTweenAnim(float time);
    void PlayCompleteAim();

    // Puts `sprite` on `image` at a quarter of the sprite's own size.
    static void ShowLetterSprite(ef::ui::Image& image, const std::string& sprite);

    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
