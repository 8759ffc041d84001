/*
 * Copies the steered character's picture onto the portrait, switches the two icons and marks a
 * change of character with a star effect. UpdateImage does the whole refresh from GameManager's
 * current choice, so callers pass nothing in. The fire and water flags carry the last shown
 * character from one call to the next, and a delayed call stops the icon animators.
 */
#include "game/level/CharacterPortrait.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/GameManager.hpp"

namespace ef::game {

namespace {

// The object is activated before its animator is enabled, and hiding undoes the two in reverse
// order.
void ShowIcon(ef::Animator* icon, bool shown) {
    if (!icon) return;
    if (shown) {
        icon->gameObject().SetActive(true);
        icon->SetEnabled(true);
    } else {
        icon->SetEnabled(false);
        icon->gameObject().SetActive(false);
    }
}

}  // namespace

void CharacterPortrait::Start() {
    if (auto* own = gameObject().GetComponent<ef::ui::Image>()) myImage = own;
    if (ef::SceneManager* sm = ef::SceneManager::Instance()) {
        Pfire = sm->FindWithTag("Player");
        Pwater = sm->FindWithTag("PlayerIce");
    }
    // Both flags are raised and both characters looked up before the first update, so its star has
    // a place to appear.
    fire = true;
    water = true;
    UpdateImage();
}

void CharacterPortrait::UpdateImage() {
    // A stop still pending from the last update would cut the new animation short: with updates at
    // 0 s and 0.2 s, it would fire at 0.3 s, only 0.1 s into the second.
    StopRoutine(pendingDisableAnim_);
    const bool fireSteered = GameManager::FireSteered();
    ef::ui::Image* picture = fireSteered ? ima2.Get() : ima1.Get();
    if (ef::ui::Image* portrait = myImage.Get(); portrait && picture) {
        portrait->sprite = picture->sprite;
        portrait->color = picture->color;
    }
    ShowIcon(fireSteered ? iconWater.Get() : iconFire.Get(), false);
    ShowIcon(fireSteered ? iconFire.Get() : iconWater.Get(), true);
    // The flags let the star appear only at a character that has just become the steered one.
    if (fireSteered) {
        // Showing fire lowers its own flag and raises water's, so repeated updates add no star
        // until a swap to water and back.
        if (fire) ShowStarAt(Pfire.Get());
        fire = false;
        water = true;
    } else {
        if (water) ShowStarAt(Pwater.Get());
        fire = true;
        water = false;
    }
    pendingDisableAnim_ = Invoke([this] { DisableAnim(); }, kIconAnimSeconds);
}

void CharacterPortrait::DisableAnim() {
    if (ef::Animator* a = iconFire.Get()) a->SetEnabled(false);
    if (ef::Animator* a = iconWater.Get()) a->SetEnabled(false);
}

void CharacterPortrait::ShowStarAt(ef::GameObject* character) {
    if (EffectStar.empty() || !character) return;
    ef::GameObject* star = PoolingManager::InstantiateTemplate(EffectStar);
    if (!star) return;
    star->transform().SetPosition(character->transform().position());
    star->transform().SetRotation(character->transform().rotation());
}

void CharacterPortrait::VisitFields(ef::FieldVisitor& v) {
    v.Field("myImage", myImage);
    v.Field("ima1", ima1);
    v.Field("ima2", ima2);
    v.Field("EffectStar", EffectStar);
    v.Field("Pfire", Pfire);
    v.Field("Pwater", Pwater);
    v.Field("fire", fire);
    v.Field("water", water);
    v.Field("iconFire", iconFire);
    v.Field("iconWater", iconWater);
}

}  // namespace ef::game
