/*
 * Tracks which key-holding characters stand in the door and turns that into the static openVa
 * flag. The trigger callbacks write openVaF and openVaI; Update combines them, spawns the heart
 * once and calls the win check on each frame in which both are up.
 */
#include "game/elements/SharedDoor.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr const char* kFireTag = "Player";
constexpr const char* kIceTag = "PlayerIce";

}  // namespace

// openVa is static and outlives the door, so without this a new door would start with the value
// the previous one left.
void SharedDoor::Awake() {
    openVa = false;
}

void SharedDoor::Start() {
    win = true;
}

void SharedDoor::Update() {
    if (!(openVaF && openVaI)) {
        openVa = false;
        return;
    }
    openVa = true;
    // win stays down afterwards, so leaving and coming back spawns no second heart.
    if (win) {
        SpawnHeart();
        win = false;
    }
    ElementLevel::CheckWin(0);
}

void SharedDoor::SpawnHeart() {
    if (heartEffect.empty()) return;
    ef::GameObject* fx = PoolingManager::InstantiateTemplate(heartEffect);
    if (!fx) return;
    const ef::GameObject* at = pos1.Get();
    const ef::Transform& where = at ? at->transform() : transform();
    fx->transform().SetPosition(where.position());
    fx->transform().SetRotation(where.rotation());
}

// Testing the key on stay rather than on enter lets a key gained inside the door count at the next
// callback.
void SharedDoor::OnTriggerStay2D(ef::Collider2D& other) {
    // The loop runs over the constants themselves, so comparing pointers below is enough to tell
    // the two tags apart.
    for (const char* tag : {kFireTag, kIceTag}) {
        PlayerController* character = ElementLevel::CharacterOf(other, tag);
        if (!character || !character->hasKey) continue;
        (tag == kFireTag ? openVaF : openVaI) = true;
        if (!ElementLevel::LevelWon())
            character->SetDoorAnimation(ElementLevel::RandomDoorAnimation());
    }
}

void SharedDoor::OnTriggerExit2D(ef::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag != kFireTag && tag != kIceTag) return;
    (tag == kFireTag ? openVaF : openVaI) = false;
    // The door animation it was given keeps the character from idling once it is out.
    if (PlayerController* character = ElementLevel::CharacterOf(other, tag))
        character->isDoor = false;
}

void SharedDoor::VisitFields(ef::FieldVisitor& v) {
    v.Field("heartEffect", heartEffect);
    v.Field("pos1", pos1);
    v.Field("VaDoor", VaDoor);
}

}  // namespace ef::game
