#pragma once
// PetEgg: the egg of the level that introduces pets; it cracks and gives pet 0.
//
// A player who already has a pet (or gave one back: "SelectedPet" is not -1) never sees it. The
// first character to touch it runs to 1.2 left of it (RunToPos, given up after kRunSeconds so
// a wall cannot keep the controls hidden); then the pet is taken: the wall-clock time goes under
// "OpenPetUI" for the pet page's coin count, both characters stop, "SelectedPet" becomes 0 and
// pet 0 is owned. A second later the egg plays "crack"; at its "spawn" event each character's
// pet comes out of the egg, and when it ends the level's "PetInfoPage" opens, the controls come
// back, the characters may move and the egg is gone.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Collider2D;
class Skeleton2D;
}  // namespace ef

namespace ef::game {

class PetEgg final : public ef::Component {
    EF_COMPONENT(PetEgg)
  public:
    static constexpr const char* kOpenPetUIKey = "OpenPetUI";  // epoch seconds as text
    static constexpr const char* kCrackSound = "EggCrack";
    static constexpr const char* kIdleAnimation = "idle";
    static constexpr const char* kCrackAnimation = "crack";
    static constexpr const char* kSpawnEvent = "spawn";
    static constexpr float kStandOffset = 1.2f;  // world units left of the egg
    static constexpr float kRunSeconds = 1.2f;   // scaled
    static constexpr float kCrackDelay = 1.0f;   // seconds (scaled) from taking it to the crack

    ef::Ref<ef::Collider2D> myColiider;  // layout: its trigger (the object's own when unset)
    ef::Ref<ef::Skeleton2D> skeleton;    // layout: the egg

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void SetColliderEnabled(bool enabled);
    void Collect();
    void Crack();
    void PetsOut();
    void Hatched();
    void SetCharactersMove(bool canMove);

    bool taken_ = false;
};

}  // namespace ef::game
