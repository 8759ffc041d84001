#pragma once
// Cage: the goal of a rescue level, in place of the two doors (one per level, a scene
// singleton). Two characters are caged in a skin the player may not own yet (`skinID`); each
// playable character brings its key to the cage, the key flies from the level interface into
// its lock ("BreakCage"; at once without an interface), and once both have arrived the win
// check runs with the skin number: a skin not owned yet is stored as the level's new skin and
// the cage opens.
//
//   enabled      `openFire` and `openIce` cleared; the caged boy and girl wear "Char/B<skinID>"
//                and "Char/G<skinID>"
//   stay         a character holding its key raises its door's flag, plays a door animation
//                (until the level is won) and, the first time, sends its key to its lock; the
//                flight's end shows the key in the lock and runs GameManager.CheckWin(skinID)
//   leave        the character's isDoor is cleared; the flags stay up
//   open         SetCageOpenAnimation (from the win check): "open" once, and 0.5 s (scaled)
//                later the freed pair plays a random win animation once, then idles
#include <string>

#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class PlayerController;

class Cage final : public SceneSingleton<Cage> {
    EF_COMPONENT(Cage)
  public:
    static constexpr float kFreedAnimationDelay = 0.5f;  // scaled seconds after "open"
    static constexpr const char* kOpenAnimation = "open";

    // --- layout and state (names as the scenes know them) ------------------------------------
    ef::Ref<ef::Skeleton2D> cageAnimation;  // layout: the cage
    ef::Ref<ef::Skeleton2D> fireSkeleton;   // layout: the caged boy
    ef::Ref<ef::Skeleton2D> waterSkeleton;  // layout: the caged girl
    ef::Ref<ef::GameObject> fireKey;        // layout: key image in the fire lock, hidden at start
    ef::Ref<ef::GameObject> waterKey;       // layout: key image in the ice lock, hidden at start
    int skinID = 0;                // layout: skin of the caged pair, offered as the new skin
    bool hasWin = false;           // layout: a fire stay with both keys sent runs the win check
    bool haveMoveKeyFire = false;  // the fire key has been sent to the cage
    bool haveMoveKeyIce = false;   // the ice key has been sent to the cage
    bool haveOpen = false;         // the opening has started
    // Layout, read by nothing: kept because the shipped cage prefab sets it (the loader refuses
    // an unknown field).
    int remoteIndex = 0;

    // Opens the cage once (called by the win check when it frees a skin not owned yet).
    void SetCageOpenAnimation();
    // Dresses the caged pair in skin `skinID`.
    void SetSkinPlayer();
    // The freed pair: a random win animation once each, then idle in a loop.
    void SetPlayerAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerStay2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void StayFire(PlayerController& character);
    void StayIce(PlayerController& character);
    void SendKey(bool isFire);
    bool alive_ = false;  // this is the level's cage (a second one removes itself)
};

}  // namespace ef::game
