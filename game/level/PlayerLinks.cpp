/*
 * Gives each link a working default, so it can be called without a test for empty. Installing a
 * function is a plain assignment that replaces the default. The links are static, so one set
 * serves both characters and an installed function stays until the next assignment or Reset.
 */
#include "game/level/PlayerLinks.hpp"

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {

bool DefaultIsFireSteered() {
    return true;
}
void DefaultDie() {
    // Without the level flow nothing offers a revive: the game stops as the revive page would.
    ef::Time::SetTimeScale(0);
    ef::log::Info("level: a character died with no revive left (no level flow installed)");
}
void DefaultSetActiveControlUIGameplay(bool) {}
void DefaultResetControl() {}
void DefaultSetHeartRevive(bool) {}
// Shared by both pet links, whose signatures match.
void DefaultPetRevive(ef::GameObject*, bool) {}
void DefaultSetCheckPoint(bool, ef::GameObject&) {}
// Empty rather than a zero vector, which would read as a real checkpoint at the origin.
std::optional<ef::Vec3> DefaultCheckPointPos(bool) {
    return std::nullopt;
}
void DefaultHapticFailure() {
    ef::log::Info("haptic: Failure");
}

}  // namespace

// Initialised at program start, so a link installed from another source file's static initialiser
// could be overwritten here.
std::function<bool()> PlayerLinks::isFireSteered = DefaultIsFireSteered;
std::function<void()> PlayerLinks::die = DefaultDie;
std::function<void(bool)> PlayerLinks::setActiveControlUIGameplay =
    DefaultSetActiveControlUIGameplay;
std::function<void()> PlayerLinks::resetControl = DefaultResetControl;
std::function<void(bool)> PlayerLinks::setHeartRevive = DefaultSetHeartRevive;
std::function<void(ef::GameObject*, bool)> PlayerLinks::setHeartReviveByPet = DefaultPetRevive;
std::function<void(ef::GameObject*, bool)> PlayerLinks::setPosPet3Revive = DefaultPetRevive;
std::function<void(bool, ef::GameObject&)> PlayerLinks::setCheckPoint = DefaultSetCheckPoint;
std::function<std::optional<ef::Vec3>(bool)> PlayerLinks::checkPointPos = DefaultCheckPointPos;
std::function<void()> PlayerLinks::hapticFailure = DefaultHapticFailure;

// Keep in step with the definitions above: a link left out would keep its installed function. The
// time scale that DefaultDie sets to 0 is not restored.
void PlayerLinks::Reset() {
    isFireSteered = DefaultIsFireSteered;
    die = DefaultDie;
    setActiveControlUIGameplay = DefaultSetActiveControlUIGameplay;
    resetControl = DefaultResetControl;
    setHeartRevive = DefaultSetHeartRevive;
    setHeartReviveByPet = DefaultPetRevive;
    setPosPet3Revive = DefaultPetRevive;
    setCheckPoint = DefaultSetCheckPoint;
    checkPointPos = DefaultCheckPointPos;
    hapticFailure = DefaultHapticFailure;
}

}  // namespace ef::game
