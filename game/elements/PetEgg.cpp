/*
 * Runs the egg's one-time sequence: touch, run to the egg, collect, crack, pets out, hatched. Each
 * stage starts the next through a callback or a timer, and the pet is stored as owned before the
 * animation begins. The characters are frozen at collection and freed in the last stage, so a path
 * that skips that stage would leave them stuck.
 */
#include "game/elements/PetEgg.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonTrack.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {

void PetEgg::Awake() {
    if (!myColiider) myColiider = gameObject().GetComponent<ef::Collider2D>();
}

void PetEgg::Start() {
    // With any other value the egg switches itself off before it can be touched.
    if (GameConfig::SelectedPet() == -1) {
        if (ef::Skeleton2D* s = skeleton.Get()) s->SetAnimation(0, kIdleAnimation, true);
        return;
    }
    SetColliderEnabled(false);
    gameObject().SetActive(false);
}

void PetEgg::SetColliderEnabled(bool enabled) {
    if (ef::Collider2D* c = myColiider.Get()) c->SetEnabled(enabled);
}

void PetEgg::OnTriggerEnter2D(ef::Collider2D& other) {
    // The flag is not cleared again here, so the second character cannot start the sequence a
    // second time.
    if (taken_ || !ElementLevel::IsCharacter(other)) return;
    PlayerController* character = ElementLevel::Character(ElementLevel::IsFireCharacter(other));
    // A dead character's touch leaves the egg free for the other one.
    if (!character || character->isDead) return;
    taken_ = true;
    SetColliderEnabled(false);
    // The run ends later, so the callback looks the egg up again through this reference instead of
    // trusting a raw pointer.
    const ef::Ref<PetEgg> self(this);
    // An egg at x = 5 sends the character to x = 3.8.
    character->RunToPos(
        transform().position().x - kStandOffset,
        [self] {
            if (PetEgg* egg = self.Get()) egg->Collect();
        },
        kRunSeconds);
}

void PetEgg::Collect() {
    // Wall-clock time, not the process's clock: the pet page reads it in a later run.
    StoredTime::Write(kOpenPetUIKey, ef::WallClock::UtcNow());
    SetCharactersMove(false);
    SetColliderEnabled(false);
    GameConfig::SetSelectedPet(0);
    GameConfig::SetPetProgress(0, 0);
    Invoke([this] { Crack(); }, kCrackDelay);
}

void PetEgg::Crack() {
    CoreServices::Get().PlaySound(kCrackSound);
    ef::Skeleton2D* s = skeleton.Get();
    ef::SkeletonTrack* track = s ? s->SetAnimation(0, kCrackAnimation, false) : nullptr;
    // Without a track no event or completion would arrive, so both remaining stages run at once.
    if (!track) {
        // An egg without its art still hands the pet over.
        PetsOut();
        Hatched();
        return;
    }
    const ef::Ref<PetEgg> self(this);
    track->onEvent = [self](ef::SkeletonTrack&, std::string_view event) {
        // The pets appear on the animation's own event, before the completion callback ends the
        // sequence; other events are ignored.
        if (PetEgg* egg = self.Get(); egg && event == kSpawnEvent) egg->PetsOut();
    };
    track->onComplete = [self](ef::SkeletonTrack&) {
        if (PetEgg* egg = self.Get()) egg->Hatched();
    };
}

void PetEgg::PetsOut() {
    const ef::Vec3 at = transform().position();
    // Both characters are served, whichever one touched the egg; a missing one is skipped.
    for (bool isFire : {true, false}) {
        if (PlayerController* c = ElementLevel::Character(isFire)) {
            c->SetShowOnEgg(at.x, at.y, at.z);
            c->PetOutEgg();
        }
    }
}

void PetEgg::Hatched() {
    // The level flow and the interface are looked up separately, so a scene lacking either still
    // frees the characters below.
    if (GameManager* flow = ElementLevel::Flow()) flow->isTutorialPet = true;
    if (GamePlayCanvasController* hud = ElementLevel::Interface()) {
        hud->ShowPetInfoPage();
        hud->SetActiveControlUIGameplay(true);
    }
    SetCharactersMove(true);
    gameObject().SetActive(false);
}

void PetEgg::SetCharactersMove(bool canMove) {
    for (bool isFire : {true, false})
        if (PlayerController* c = ElementLevel::Character(isFire)) c->canMove = canMove;
}

void PetEgg::VisitFields(ef::FieldVisitor& v) {
    v.Field("myColiider", myColiider);
    v.Field("skeleton", skeleton);
}

}  // namespace ef::game
