/*
 * Lookups and small helpers shared by the level elements, plus the watch that notes when a living
 * character comes near a hazard. The lookups give null when nothing is found, and the wrappers
 * built on them then do nothing or answer false. Colliders are told apart by the tag on their own
 * object; the controller is sought on that object first and on its body's object second.
 */
#include "game/elements/ElementLevel.hpp"

#include <fmt/format.h>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "game/core/APIExtension.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kFireTag = "Player";
constexpr std::string_view kIceTag = "PlayerIce";

// The kind is checked as well as the component, so a controller of the other character counts as
// none.
PlayerController* ControllerOn(ef::GameObject& object, bool isFire) {
    PlayerController* c = object.GetComponent<PlayerController>();
    return c && c->traits().isFire == isFire ? c : nullptr;
}

}  // namespace

GameManager* ElementLevel::Flow() {
    return GameManager::Existing();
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
    // The tag is read from the collider's own object, so a child collider must carry the
    // character's tag itself; the tag on the body's object is not consulted.
    if (object.tag != tag) return nullptr;
    const bool isFire = tag == kFireTag;
    if (PlayerController* c = ControllerOn(object, isFire)) return c;
    // A collider on a child of the character (feet, hands) rides the character's body.
    if (const ef::Rigidbody2D* body = other.attachedRigidbody())
        return ControllerOn(body->gameObject(), isFire);
    return nullptr;
}

PlayerController* ElementLevel::Character(bool isFire) {
    return PlayerController::Find(isFire);
}

bool ElementLevel::IsCharacter(const ef::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    return tag == kFireTag || tag == kIceTag;
}

bool ElementLevel::IsFireCharacter(const ef::Collider2D& other) {
    return other.gameObject().tag == kFireTag;
}

GamePlayCanvasController* ElementLevel::Interface() {
    return GamePlayCanvasController::Live();
}

void ElementLevel::ResetControl() {
    if (GamePlayCanvasController* hud = Interface()) hud->ResetControl();
}

void ElementLevel::ReleaseControls() {
    GamePlayCanvasController* hud = Interface();
    // A missing interface and an unlinked control set both end as null here, so either one leaves
    // nothing to reset.
    if (OnScreenControlsLink* controls = hud ? hud->controlinkings.Get() : nullptr)
        controls->ResetAll();
}

void ElementLevel::PlayItemAnimation(ef::Skeleton2D* skeleton, std::string_view name) {
    if (!skeleton) return;
    // An animation can be set only once the skeleton has its data; until then the name and loop
    // flag are left in the fields it starts from.
    if (skeleton->data()) {
        skeleton->SetAnimation(0, name, true);
        return;
    }
    skeleton->initialAnimation = std::string(name);
    skeleton->loop = true;
}

std::string_view ElementLevel::RandomDoorAnimation() {
    // The bound comes from the table itself, so the draw follows when entries are added or
    // removed.
    const auto n = static_cast<int>(CharacterState::Doors.size());
    return CharacterState::Doors[static_cast<size_t>(APIExtension::RandomBelow(n))];
}

ef::Status ElementLevel::Required(const ef::MapObjectInfo& info, std::string_view field,
                                  const ef::RefBase& ref) {
    if (ref.GetObject()) return {};
    return ef::Fail(fmt::format(
        "{}: property \"{}\" is required: link it to an object of the map (Tiled object property)",
        info.where, field));
}

float ElementLevel::StepTowards(ef::Transform& t, ef::Vec3 goal, float distance) {
    const ef::Vec3 at = t.position();
    // Distance is measured in x and y only. From (0, 0) to (3, 4) the length is 5: a distance of 2
    // moves to (1.2, 1.6) and returns -1, while a distance of 6 lands on the goal and returns 1.
    const ef::Vec2 d{goal.x - at.x, goal.y - at.y};
    const float length = d.Length();
    if (length > distance) {
        t.SetPosition({at.x + d.x / length * distance, at.y + d.y / length * distance, at.z});
        return -1;
    }
    // Arrival takes the goal's z too, whereas a partial step keeps the object's own z.
    t.SetPosition(goal);
    return distance - length;
}

std::array<PlayerController*, 2> MetWatch::Characters() {
    std::array<PlayerController*, 2> out{};
    for (size_t i = 0; i < 2; ++i) {
        // Slot 0 is the fire character and slot 1 the ice one. An empty slot is searched for again
        // on each call.
        if (!characters_[i]) characters_[i] = ElementLevel::Character(i == 0);
        PlayerController* c = characters_[i].Get();
        // A dead character stays in its slot and is only reported as null, so it is returned again
        // without a search if isDead clears.
        out[i] = c && !c->isDead ? c : nullptr;
    }
    return out;
}

void MetWatch::Check(std::string_view kind, ef::Vec3 at, float distance) {
    // Tested first, so a kind already noted costs no character lookup or distance check.
    if (OperatedElements::Has(kind)) return;
    for (const PlayerController* c : Characters()) {
        if (!c) continue;
        const ef::Vec3 p = c->transform().position();
        if (ef::Vec2{p.x - at.x, p.y - at.y}.Length() <= distance) {
            OperatedElements::Note(kind);
            return;
        }
    }
}

}  // namespace ef::game
