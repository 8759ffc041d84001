#include "game/elements/ElementLevel.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/APIExtension.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/IceController.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kFireTag = "Player";

template <typename T>
T* Find() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<T>(true) : nullptr;
}

PlayerController* ControllerOn(ef::GameObject& object, bool isFire) {
    if (isFire) return object.GetComponent<FireController>();
    return object.GetComponent<IceController>();
}

}  // namespace

GameManager* ElementLevel::Flow() {
    if (GameManager::HasInstance()) return GameManager::Instance();
    return Find<GameManager>();
}

bool ElementLevel::LevelWon() {
    const GameManager* flow = Flow();
    return flow && flow->win;
}

void ElementLevel::CheckWin(int newSkinID) {
    if (GameManager* flow = Flow()) flow->CheckWin(newSkinID);
}

PlayerController* ElementLevel::CharacterOf(const ef::Collider2D& other, std::string_view tag) {
    ef::GameObject& object = other.gameObject();
    if (object.tag != tag) return nullptr;
    const bool isFire = tag == kFireTag;
    if (PlayerController* c = ControllerOn(object, isFire)) return c;
    // A collider on a child of the character (feet, hands) rides the character's body.
    if (const ef::Rigidbody2D* body = other.attachedRigidbody())
        return ControllerOn(body->gameObject(), isFire);
    return nullptr;
}

PlayerController* ElementLevel::Character(bool isFire) {
    if (isFire) return Find<FireController>();
    return Find<IceController>();
}

std::string_view ElementLevel::RandomDoorAnimation() {
    const auto n = static_cast<int>(CharacterState::Doors.size());
    return CharacterState::Doors[static_cast<size_t>(APIExtension::RandomBelow(n))];
}

}  // namespace ef::game
