#pragma once
// ElementLevel: how the level elements find the parts of the level they talk to — the level
// flow (GameManager) and the two characters — without ever creating one. A door touched in a
// level that lacks its manager does nothing rather than conjure an empty manager mid-contact.
#include <string_view>

namespace ef {
class Collider2D;
}

namespace ef::game {

class GameManager;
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

    // A door animation for a character standing in its goal, picked uniformly from
    // CharacterState::Doors.
    static std::string_view RandomDoorAnimation();
};

}  // namespace ef::game
