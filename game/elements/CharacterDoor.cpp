/*
 * Drives a character door from trigger contacts: a stay by the right character with its key opens
 * the door and raises the class flag, and leaving closes it and lowers the flag. The per-door
 * differences come from the traits and the three virtual hooks, so the flow here is shared by both
 * doors. Separately, a routine started in Awake waits for the win and closes the door by itself,
 * without any contact.
 */
#include "game/elements/CharacterDoor.hpp"

#include <map>
#include <memory>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr const char* kOpenSound = "OpenDoor";
constexpr const char* kCloseSound = "CloseDoor";
constexpr bool kShowTutorial = true;  // the tutorial's first step: its hints shown

// Rescue levels: every level ending in 5 above 10, and level 3.
constexpr int kFirstRescueLevelAbove = 10;
constexpr int kRescueLevelEvery = 10;
constexpr int kRescueLevelRemainder = 5;
constexpr int kTutorialRescueScene = 4;

// Door clip files are shared by every door of their kind; each is read once per content folder.
std::shared_ptr<const ef::AnimatorController> DoorController(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const ef::AnimatorController>> loaded;
    const std::string path = ef::paths::Content(file).string();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::shared_ptr<const ef::AnimatorController> controller;
    if (auto set = ef::AnimationLoader::LoadFile(path); !set)
        ef::log::Errorf("Door animation \"{}\" could not be loaded ({}); the door does not animate",
                        file, set.error());
    else if (!set->controller)
        ef::log::Errorf("Door animation \"{}\" has no controller; the door does not animate", file);
    else
        controller = set->controller;
    // A failed load is stored as null too, so a bad file is logged once and later doors get the
    // null controller without another read.
    loaded.emplace(path, controller);
    return controller;
}

}  // namespace

bool CharacterDoor::IsRescueSceneIndex(int sceneIndex) {
    // Scene 16 is level 15: above 10 with remainder 5, so a rescue level. Scene 6 is level 5,
    // which has the remainder but is not above 10. Level 3 fits neither condition and is matched
    // by its scene index, 4.
    const int level = sceneIndex - 1;
    return (level > kFirstRescueLevelAbove && level % kRescueLevelEvery == kRescueLevelRemainder) ||
           sceneIndex == kTutorialRescueScene;
}

bool CharacterDoor::isRescueLevel() {
    const ef::SceneManager* sm = ef::SceneManager::Instance();
    const ef::Scene* active = sm ? sm->activeScene() : nullptr;
    // With no scene manager or no active scene the answer is false, so the door behaves as on an
    // ordinary level.
    return active && IsRescueSceneIndex(active->buildIndex());
}

ef::Vec3 CharacterDoor::GetVictoryPos() const {
    const ef::GameObject* anchor = VictoryAnchor().Get();
    const ef::Vec3 p = anchor ? anchor->transform().position() : transform().position();
    // An anchor at (3, 2) gives (3, 1.5, 0); the anchor's own z is dropped.
    return {p.x, p.y - kVictoryDrop, 0};
}

void CharacterDoor::Awake() {
    BecomeInstance();
    TakeAnimator();
    // The flag is shared by the class and may still be up from the previous level, so it is
    // lowered before any contact can raise it.
    SetFlag(false);
    StartRoutine(CloseAfterWin());
}

void CharacterDoor::TakeAnimator() {
    ef::Animator* animator = gameObject().GetComponent<ef::Animator>();
    if (!doorAnimation.empty()) {
        if (!animator) animator = gameObject().AddComponent<ef::Animator>();
        // A controller already on the animator wins over the clip file; `doorAnimation` only fills
        // an empty one.
        if (!animator->controller()) animator->SetController(DoorController(doorAnimation));
    }
    anim = animator;
}

PlayerController* CharacterDoor::HolderOfKey(const ef::Collider2D& other) const {
    PlayerController* c = ElementLevel::CharacterOf(other, traits_.characterTag);
    // Null covers both a wrong collider and a character without its key, so callers need a single
    // test.
    return c && c->hasKey ? c : nullptr;
}

void CharacterDoor::PlayDoor(const char* state) {
    if (ef::Animator* a = anim.Get()) a->Play(state);
}

void CharacterDoor::OnTriggerStay2D(ef::Collider2D& other) {
    PlayerController* character = HolderOfKey(other);
    if (!character) return;
    const bool won = ElementLevel::LevelWon();
    if (!won) character->SetDoorAnimation(ElementLevel::RandomDoorAnimation());
    // `isOpen` limits the sound, the animation and the tutorial step to the first step of a visit,
    // while the flag and the win check below repeat on every step. Leaving clears it, so a return
    // opens the door again.
    if (!won && !isOpen) {
        isOpen = true;
        CoreServices::Get().PlaySound(kOpenSound);
        PlayDoor(traits_.openAnimation);
        if (isTutDoor)
            if (GameTutorial* tutorial = GameTutorial::Live()) tutorial->ShowTut(kShowTutorial);
    }
    // Raised before the check so that the check runs with this character already counted; on
    // leaving, the flag likewise goes down first.
    SetFlag(true);
    if (traits_.runsWinCheck) ElementLevel::CheckWin(0);
}

void CharacterDoor::OnTriggerExit2D(ef::Collider2D& other) {
    PlayerController* character = HolderOfKey(other);
    if (!character) return;
    character->isDoor = false;
    isOpen = false;
    PlayDoor(traits_.closeAnimation);
    CoreServices::Get().PlaySound(kCloseSound);
    SetFlag(false);
    if (traits_.runsWinCheck) ElementLevel::CheckWin(0);
}

// Changes only what is seen and heard: `isOpen` and the class flag stay as the last contact left
// them.
ef::Routine CharacterDoor::CloseAfterWin() {
    co_await ef::WaitUntil{[] { return ElementLevel::LevelWon(); }};
    co_await ef::WaitSeconds{kCloseAfterWinSeconds};
    // Asked only after the wait, at the moment the door would close; on a rescue level the routine
    // ends here and the drawing order is left alone too.
    if (isRescueLevel()) co_return;
    if (PlayerController* character = ElementLevel::Character(traits_.isFire))
        character->SetSortingOrder(true);
    PlayDoor(traits_.closeAnimation);
    CoreServices::Get().PlaySound(kCloseSound);
}

void CharacterDoor::VisitFields(ef::FieldVisitor& v) {
    v.Field("isTutDoor", isTutDoor);
    v.Field("doorAnimation", doorAnimation);
}

}  // namespace ef::game
