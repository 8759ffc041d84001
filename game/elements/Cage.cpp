/*
 * Runs the goal of a rescue level, from a character's contact to the opened cage. A stay by a
 * character with its key raises that character's door flag and sends the key off once; each
 * landing shows the key in its lock and runs the win check, which may call back to open the cage.
 * The two flags belong to the door classes, so the win check finds them in the same place as on a
 * level with doors. Callbacks depend on Awake having accepted this cage as the level's instance.
 */
#include "game/elements/Cage.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr const char* kFireTag = "Player";
constexpr const char* kIceTag = "PlayerIce";
constexpr const char* kBoySkin = "Char/B";
constexpr const char* kGirlSkin = "Char/G";

void SetActive(const ef::Ref<ef::GameObject>& o, bool active) {
    if (ef::GameObject* g = o.Get()) g->SetActive(active);
}

// The fallback lets a key still have somewhere to fly when the layout links no lock: it then lands
// on the cage itself.
ef::Vec3 PositionOf(const ef::Ref<ef::GameObject>& o, const ef::Transform& fallback) {
    const ef::GameObject* g = o.Get();
    return g ? g->transform().position() : fallback.position();
}

// The slots are reset after the skin change so that they take up the new skin's attachments, and
// the running animation is then applied again over that pose.
void Dress(ef::Skeleton2D* skeleton, const std::string& skin) {
    if (!skeleton) return;
    skeleton->SetSkin(skin);
    skeleton->player().SetSlotsToSetupPose();
    skeleton->player().ApplyCurrentPose();
}

void Celebrate(ef::Skeleton2D* skeleton, const char* who) {
    if (!skeleton) return;
    const auto n = static_cast<int>(CharacterState::Wins.size());
    const std::string_view win =
        CharacterState::Wins[static_cast<size_t>(APIExtension::RandomBelow(n))];
    // Animation names are the character's prefix plus the shared name, so the boy gets "boy_" and
    // the girl "girl_" before the same win name. Each call draws its own random win, so the two
    // may celebrate differently. Idle is queued on the same track and follows when the win
    // animation ends.
    const std::string prefix = std::string(who) + "_";
    skeleton->SetAnimation(0, prefix + std::string(win), false);
    skeleton->AddAnimation(0, prefix + std::string(CharacterState::Idle), true);
}

}  // namespace

void Cage::Awake() {
    // A cage that is not accepted keeps `alive_` false, so its later callbacks return at once and
    // it cannot clear the shared flags or send keys.
    alive_ = CheckInstance();
    if (!alive_) return;
    SetActive(fireKey, false);
    SetActive(waterKey, false);
}

void Cage::OnEnable() {
    if (!alive_) return;
    // These flags are static and outlive a level; left up from an earlier one, they would count a
    // character as arrived before it reached the cage.
    FireCharacterDoor::openFire = false;
    IceCharacterDoor::openIce = false;
    SetSkinPlayer();
}

void Cage::SetSkinPlayer() {
    const ef::Skeleton2D* boy = fireSkeleton.Get();
    ef::log::Debug("id:" + std::to_string(skinID) +
                   "ske:" + (boy ? boy->skeletonName : std::string("none")));
    // With `skinID` 7 the boy wears "Char/B7" and the girl "Char/G7".
    Dress(fireSkeleton.Get(), kBoySkin + std::to_string(skinID));
    Dress(waterSkeleton.Get(), kGirlSkin + std::to_string(skinID));
}

void Cage::OnTriggerStay2D(ef::Collider2D& other) {
    if (!alive_) return;
    if (PlayerController* fire = ElementLevel::CharacterOf(other, kFireTag); fire && fire->hasKey)
        StayFire(*fire);
    if (PlayerController* ice = ElementLevel::CharacterOf(other, kIceTag); ice && ice->hasKey)
        StayIce(*ice);
}

void Cage::StayFire(PlayerController& character) {
    // This repeat check needs `hasWin` from the layout and runs even after the win, while the ice
    // side ignores `hasWin` and stops once the level is won.
    if (haveMoveKeyFire && haveMoveKeyIce && hasWin) ElementLevel::CheckWin(skinID);
    // Read after the check above, so a win it has just produced already stops the door animation
    // and the sending of a key in this same step.
    const bool won = ElementLevel::LevelWon();
    if (!won) character.SetDoorAnimation(ElementLevel::RandomDoorAnimation());
    // The flag goes up before the flight starts: a flight that ends at once (no interface) runs
    // its win check with this character already counted.
    FireCharacterDoor::openFire = true;
    if (!won && !haveMoveKeyFire) {
        // Set before SendKey because a stay repeats for as long as the contact lasts; otherwise
        // every step would send another key.
        haveMoveKeyFire = true;
        SendKey(true);
    }
}

void Cage::StayIce(PlayerController& character) {
    if (haveMoveKeyFire && haveMoveKeyIce && !ElementLevel::LevelWon())
        ElementLevel::CheckWin(skinID);
    const bool won = ElementLevel::LevelWon();
    if (!won) character.SetDoorAnimation(ElementLevel::RandomDoorAnimation());
    IceCharacterDoor::openIce = true;
    if (!won && !haveMoveKeyIce) {
        haveMoveKeyIce = true;
        SendKey(false);
    }
}

void Cage::SendKey(bool isFire) {
    const ef::Ref<GameObject>& lock = isFire ? fireKey : waterKey;
    // The callback may run long after this call, so it holds a reference it can test instead of a
    // bare `this`.
    const ef::Ref<Cage> self(this);
    auto arrived = [self, isFire] {
        Cage* cage = self.Get();
        if (!cage) return;  // the level ended during the flight
        SetActive(isFire ? cage->fireKey : cage->waterKey, true);
        ElementLevel::CheckWin(cage->skinID);
    };
    // The key flies from the character's key place on the interface into its lock (the flight
    // plays "BreakCage"); without an interface it lands at once.
    if (GamePlayCanvasController* hud = ElementLevel::Interface()) {
        hud->SetPosKey(isFire, hud->KeyPlace(isFire), PositionOf(lock, transform()).xy(), arrived);
        return;
    }
    CoreServices::Get().PlaySound("BreakCage");
    arrived();
}

void Cage::OnTriggerExit2D(ef::Collider2D& other) {
    if (!alive_) return;
    // Leaving is handled with or without the key, unlike staying, so `isDoor` is cleared for
    // either character.
    if (PlayerController* fire = ElementLevel::CharacterOf(other, kFireTag)) fire->isDoor = false;
    if (PlayerController* ice = ElementLevel::CharacterOf(other, kIceTag)) ice->isDoor = false;
}

void Cage::SetCageOpenAnimation() {
    // The win check can run several times, once per landing and again during stays, so only the
    // first call opens the cage and schedules the celebration.
    if (haveOpen) return;
    haveOpen = true;
    if (ef::Skeleton2D* cage = cageAnimation.Get())
        if (ef::SkeletonTrack* track = cage->SetAnimation(0, kOpenAnimation, false))
            track->timeScale = 1;
    Invoke([this] { SetPlayerAnimation(); }, kFreedAnimationDelay);
}

void Cage::SetPlayerAnimation() {
    Celebrate(fireSkeleton.Get(), "boy");
    Celebrate(waterSkeleton.Get(), "girl");
}

void Cage::VisitFields(ef::FieldVisitor& v) {
    v.Field("cageAnimation", cageAnimation);
    v.Field("fireSkeleton", fireSkeleton);
    v.Field("waterSkeleton", waterSkeleton);
    v.Field("fireKey", fireKey);
    v.Field("waterKey", waterKey);
    v.Field("skinID", skinID);
    v.Field("hasWin", hasWin);
    v.Field("remoteIndex", remoteIndex);
}

}  // namespace ef::game
