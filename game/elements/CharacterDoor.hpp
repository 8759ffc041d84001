#pragma once
// CharacterDoor: the one implementation of the two character doors. FireCharacterDoor (the fire
// door) and IceCharacterDoor (the ice door) are this class with their column of DoorTraits; they
// differ only in whose door they are, their flag, their animator states and whether they run the
// win check.
//
// Each physics step in which the door's character, holding its key, stays in the door's
// trigger: the character plays a door animation (until the level is won), the door opens the
// first time ("OpenDoor", the open state; tutorial step 1 on a tutorial door), the door's flag
// goes up and (fire door only) GameManager.CheckWin(0) runs. When that character leaves, the
// door closes ("CloseDoor", the close state), its flag goes down and (fire door) the win check
// runs again. Anything else touching the door, and the character without its key, is ignored.
//
// At creation the door becomes its class's Instance, clears its flag, takes the Animator of its
// own object (adding one and loading `doorAnimation` into it when the layout names a clip file)
// and waits for the win: 2.5 s of scaled game time after GameManager.win, the character is
// drawn behind the door and the door closes on it — except in rescue levels, whose characters
// stay where they celebrate.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef {
class Animator;
}

namespace ef::game {

class PlayerController;

// What tells the two doors apart.
struct DoorTraits {
    const char* characterTag;    // "Player" / "PlayerIce"
    bool isFire;                 // whose key and controller the door asks about
    const char* openAnimation;   // animator state when the door opens
    const char* closeAnimation;  // animator state when it closes
    bool runsWinCheck;           // runs GameManager.CheckWin(0) on every stay and on leaving
};

class CharacterDoor : public ef::Component {
  public:
    static constexpr float kCloseAfterWinSeconds = 2.5f;  // scaled game time after the win
    static constexpr float kVictoryDrop = 0.5f;           // world units below the anchor

    // --- layout and state (names as the scenes know them) ------------------------------------
    bool isOpen = false;         // the door is shown open
    bool isTutDoor = false;      // layout: the door of a tutorial level
    ef::Ref<ef::Animator> anim;  // the animator on the door's own object, taken at creation
    // Layout: clip file (content-relative, "anim/door_fire.json") whose controller the door's
    // animator plays; empty: the animator is used as it is.
    std::string doorAnimation;

    const DoorTraits& traits() const { return traits_; }

    // (x of the anchor, its y − 0.5, 0): where the character walks to when the level is won.
    // The door's own position when the layout gave no anchor.
    ef::Vec3 GetVictoryPos() const;
    // Whether the active scene is a rescue level: levels 3, 15, 25, …, 145.
    static bool isRescueLevel();
    // The same rule for a scene index (level L is scene L + 1).
    static bool IsRescueSceneIndex(int sceneIndex);

    void Awake() override;
    void OnTriggerStay2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    explicit CharacterDoor(const DoorTraits& traits) : traits_(traits) {}
    // The class's shared flag (FireCharacterDoor::openFire / IceCharacterDoor::openIce).
    virtual void SetFlag(bool raised) = 0;
    // Makes this door its class's Instance.
    virtual void BecomeInstance() = 0;
    // The anchor whose position gives the victory position (FireDoor / IceDoor).
    virtual const ef::Ref<ef::GameObject>& VictoryAnchor() const = 0;

  private:
    PlayerController* HolderOfKey(const ef::Collider2D& other) const;
    void PlayDoor(const char* state);
    void TakeAnimator();
    ef::Routine CloseAfterWin();

    const DoorTraits& traits_;
};

}  // namespace ef::game
