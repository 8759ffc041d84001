/*
 * Shows one letter of the hidden word and hands it to the interface and the level flow when a
 * character touches it. SetLetter has to come first: it stores the letter, looks up its sprite
 * name and arms the trigger through hasLetter_. The same sprite name later goes to the interface,
 * so the flying letter matches the one that lay in the level.
 */
#include "game/elements/LetterInGameController.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void LetterInGameController::Awake() {
    if (!myCollider) myCollider = gameObject().GetComponent<ef::Collider2D>();
}

void LetterInGameController::OnEnable() {
    // The hidden word is a feature of the remote record (ShowPopupTest.IsShowWordPopup).
    if (!API::RecordOf(&API::showPopupTest).IsShowWordPopup) gameObject().SetActive(false);
}

void LetterInGameController::SetLetter(const LetterInGameInfo& info) {
    letterIngameInfo = info;
    // Set before the table lookup, so a letter without an entry can still be collected;
    // shownSprite_ then keeps its former value.
    hasLetter_ = true;
    const PoolingManager* pool = PoolingManager::Find();
    const AlphabetSprite* entry = pool ? pool->FindAlphabetSprite(info.letter) : nullptr;
    if (!entry) {
        ef::log::Warningf("Letter pick-up: the alphabet table has no letter {} (position {})",
                          static_cast<int>(info.letter), info.id);
        return;
    }
    shownSprite_ = entry->letterSpriteGreen;
    if (ef::SpriteRenderer* sr = displayLetterSpriteRender.Get()) {
        sr->spriteName = shownSprite_;
        sr->sprite = nullptr;  // loaded by name when next drawn
    }
}

void LetterInGameController::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!hasLetter_ || !ElementLevel::IsCharacter(other)) return;
    CoreServices::Get().PlaySound(kCollectSound);
    // Interface and flow are each optional: without an interface nothing flies, but the flow still
    // gets the letter. Deactivation comes after both.
    if (GamePlayCanvasController* hud = ElementLevel::Interface())
        hud->SetPosLetterInGame(letterIngameInfo.id, transform().position().xy(), shownSprite_);
    if (GameManager* flow = ElementLevel::Flow()) flow->CollectLetterInGame(letterIngameInfo);
    gameObject().SetActive(false);
}

void LetterInGameController::VisitFields(ef::FieldVisitor& v) {
    v.Field("displayLetterSpriteRender", displayLetterSpriteRender);
    v.Field("myCollider", myCollider);
}

}  // namespace ef::game
