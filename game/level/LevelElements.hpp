#pragma once
// LevelElements: what the level flow (GameManager) and the characters need of the elements
// placed in a level: its goals (the two character doors, the shared door, the rescue cage) and
// the letter pick-ups of the hidden word. The elements are built on top of the level
// (game/elements), so the level reaches them through this one interface; the elements' side is
// SceneElements (game/elements/SceneElements.hpp), which the game installs at start
// (InstallGame) and tests install where they play a level (InstalledTarget).
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/core/InstalledTarget.hpp"
#include "game/level/GameManager.hpp"

namespace ef {
class Collider2D;
class GameObject;
}  // namespace ef

namespace ef::game {

// What a loaded level holds for one character to win with.
struct LevelGoal {
    bool present = false;  // its own door, the shared door or the cage
    bool needsKey = true;  // the goal opens only for the character holding its key
};

// Where a moving hazard can be: its deadly collider and the whole region that collider sweeps.
struct HazardReach {
    const ef::Collider2D* collider = nullptr;
    ef::Rect region;
};

class LevelElements : public InstalledTarget<LevelElements> {
  public:
    static constexpr const char* kInterfaceName = "LevelElements";

    virtual ~LevelElements() = default;

    // The win condition right now: both character doors are open, or the shared door is.
    virtual bool DoorsOpen() const = 0;
    // Opens the level's cage (a win that freed a skin not owned yet); nothing without a cage.
    virtual void OpenCage() = 0;
    // What the loaded level holds for the character.
    virtual LevelGoal GoalOf(bool isFire) const = 0;
    // Where the character walks to when the level is won: the victory position of its own door,
    // nothing when the level has none.
    virtual std::optional<ef::Vec3> DoorVictoryPos(bool isFire) const = 0;
    // Every letter pick-up of the loaded scenes, in search order.
    virtual std::vector<ef::GameObject*> LetterPickups() const = 0;
    // Gives a letter pick-up its letter.
    virtual void SetLetter(ef::GameObject& pickup, const LetterInGameInfo& info) = 0;
    // The moving hazards of the loaded scenes with the whole region each sweeps: a place is safe
    // to stand only away from all of it, not merely from where the hazard is at the moment.
    virtual std::vector<HazardReach> MovingHazards() const = 0;
};

}  // namespace ef::game
