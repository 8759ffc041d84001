#pragma once
// ElementLevel: how the level elements find the parts of the level they talk to — the level
// flow (GameManager), the two characters and the level interface — without ever creating one.
// A door touched in a level that lacks its manager does nothing rather than conjure an empty
// manager mid-contact; a pick-up in a level without the interface flies nothing.
#include <array>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"
#include "engine/scene/Object.hpp"

namespace ef {
struct MapObjectInfo;
class Transform;
class Collider2D;
class Skeleton2D;
}  // namespace ef

namespace ef::game {

class GameManager;
class GamePlayCanvasController;
class PlayerController;

struct ElementLevel {
    // The level's GameManager, or nullptr when the loaded scenes have none.
    static GameManager* Flow();
    // GameManager.win; false without a manager.
    static bool LevelWon();
    // GameManager.CheckWin(newSkinID); nothing without a manager.
    static void CheckWin(int newSkinID);

    // The character controller behind a collider that touched an element: the one on the
    // collider's object or on the object of the body it rides, of the kind tagged `tag`
    // ("Player": FireController, "PlayerIce": IceController). nullptr when the collider's object
    // does not carry that tag or no controller of that kind is behind it.
    static PlayerController* CharacterOf(const ef::Collider2D& other, std::string_view tag);
    // The level's fire or ice character (found, never created); nullptr when there is none.
    static PlayerController* Character(bool isFire);
    // The collider is one of the two characters ("Player" or "PlayerIce"); the fire one
    // ("Player").
    static bool IsCharacter(const ef::Collider2D& other);
    static bool IsFireCharacter(const ef::Collider2D& other);

    // The live level interface, or nullptr.
    static GamePlayCanvasController* Interface();
    // Lets go of every on-screen control a finger holds while a video or a prompt takes over:
    // through the interface (ResetControl), or directly on its controls (ReleaseControls).
    // Nothing without an interface.
    static void ResetControl();
    static void ReleaseControls();

    // Plays a looping animation of an item's skeleton on track 0; a skeleton not loaded yet
    // plays it as soon as it loads. Nothing without a skeleton.
    static void PlayItemAnimation(ef::Skeleton2D* skeleton, std::string_view name);

    // A map-built element's check of a reference it cannot work without: the level is refused
    // at build with one error naming the map, the object (`info.where`) and the field, rather
    // than the element doing nothing or failing mid-level. (A reference of the wrong type is
    // refused by the level builder itself.)
    static ef::Status Required(const ef::MapObjectInfo& info, std::string_view field,
                               const ef::RefBase& ref);

    // Moves `t` towards `goal` by at most `distance` (world units). The distance left over on
    // arriving (0 or more: the caller heads for its next target with it, so a patrol takes the
    // same time at any frame rate), or a negative value while still on the way.
    static float StepTowards(ef::Transform& t, ef::Vec3 goal, float distance);

    // How close (world units) a character comes to a hazard it only meets to count as having
    // operated it (MetWatch).
    static constexpr float kMetDistance = 1.5f;

    // A door animation for a character standing in its goal, picked uniformly from
    // CharacterState::Doors.
    static std::string_view RandomDoorAnimation();
};

// A hazard a character only meets (a saw, a patrol, a torch) counts as operated for the level
// checker once a living character comes near it. Each hazard keeps one watch: it finds the two
// characters once (again only after one is gone), so the check costs little every frame.
class MetWatch {
  public:
    // Notes `kind` once a living character is within `distance` (world units) of `at`.
    void Check(std::string_view kind, ef::Vec3 at, float distance = ElementLevel::kMetDistance);
    // The living characters (fire, ice), nullptr where there is none; kept between calls.
    std::array<PlayerController*, 2> Characters();

  private:
    std::array<ef::Ref<PlayerController>, 2> characters_;
};

}  // namespace ef::game
