/*
 * Runs one letter tile from grey to green. SetData stores the letter, hides the green picture and
 * fetches both pictures from the pool's alphabet; CheckCollected then asks GameManager about the
 * stored id and turns the tile green. SetData must therefore come first. The references to
 * pictures, text and animation are each tested before use, so a tile may lack some of them.
 */
#include "game/level/LetterSlotController.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/TweenAnimation.hpp"

namespace ef::game {
namespace {

// One UTF-16 unit (the word's letters are in the basic plane) as UTF-8.
std::string Utf8Of(char16_t c) {
    std::string out;
    const auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        // Two bytes: U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Three bytes: U+4E2D gives 0xE4, 0xB8 and 0xAD.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

}  // namespace

void LetterSlotController::ShowLetterSprite(ef::ui::Image& image, const std::string& sprite) {
    image.sprite = sprite;
    // An empty name clears the picture but leaves the rectangle's size, as does a sprite that
    // fails to load.
    if (sprite.empty()) return;
    const ef::SpritePtr s = ef::SpriteLibrary::Load(sprite);
    if (auto* rt = image.gameObject().GetComponent<ef::ui::RectTransform>(); rt && s)
        rt->sizeDelta = s->sourceSize * kLetterSpriteScale;
}

void LetterSlotController::SetData(LetterInGameInfo info) {
    letterIngameInfo = info;
    // A slot given a new letter starts as not collected, even if it was green before.
    if (ef::ui::Image* shown = letterDisplay.Get()) shown->gameObject().SetActive(false);
    if (ef::ui::Text* t = letterText.Get()) {
        t->text = Utf8Of(info.letter);
        t->color = letterTextGray;
    }
    const PoolingManager* pool = PoolingManager::Find();
    const AlphabetSprite* entry = pool ? pool->FindAlphabetSprite(info.letter) : nullptr;
    // The text is already set at this point, so a letter without an alphabet entry, or a scene
    // without a pool, can still be read there.
    if (!entry) return;
    if (ef::ui::Image* bg = letterDisplayBG.Get()) ShowLetterSprite(*bg, entry->letterSpriteGray);
    if (ef::ui::Image* shown = letterDisplay.Get())
        ShowLetterSprite(*shown, entry->letterSpriteGreen);
}

void LetterSlotController::CheckCollected() {
    const GameManager* flow = GameManager::Existing();
    // This only ever turns the slot green; going back to grey takes another SetData.
    if (flow && flow->IsIdLetterCollected(letterIngameInfo.id)) ShowTextCollected();
}

void LetterSlotController::ShowTextCollected() {
    if (ef::ui::Image* shown = letterDisplay.Get()) shown->gameObject().SetActive(true);
    if (ef::ui::Text* t = letterText.Get()) t->color = letterTextGreen;
}

void LetterSlotController::SetDelayTimeTweenAnim(float time) {
    TweenAnimation* t = tweenAnim.Get();
    if (!t) return;
    // Set before the restart below, so the new run starts with this delay; an animation that is
    // not playing is not started.
    t->SetDelay(time);
    // A slot made a moment ago is still popping in: its appear animation takes the delay.
    if (t->isPlaying()) t->Restart();
}

void LetterSlotController::PlayCompleteAim() {
    if (TweenAnimation* t = tweenAnim.Get()) t->Restart();
}

void LetterSlotController::VisitFields(ef::FieldVisitor& v) {
    v.Field("tweenAnim", tweenAnim);
    v.Field("letterDisplayBG", letterDisplayBG);
    v.Field("letterDisplay", letterDisplay);
    v.Field("letterText", letterText);
    v.Field("letterTextGray", letterTextGray);
    v.Field("letterTextGreen", letterTextGreen);
}

}  // namespace ef::game
