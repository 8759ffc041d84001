/*
 * Holds the replaceable links as static function objects, each starting on a default that works
 * without the part it stands for.
 */
#include "game/elements/ElementLinks.hpp"

#include "engine/core/Log.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

void DefaultFlyKeyToHud(bool isFire, ef::Vec3) {
    if (GameManager* flow = ElementLevel::Flow()) flow->FindKey(isFire);
}

void DefaultFlyKeyFromHud(bool, ef::Vec3, std::function<void()> arrived) {
    CoreServices::Get().PlaySound("BreakCage");
    // Calling an empty std::function throws, so a caller that passes no callback is let through
    // here.
    if (arrived) arrived();
}

void DefaultShowTut(int) {}

void DefaultVibrate(HapticTypes type) {
    // Asked first, so that the facade is used only when it already exists; otherwise the haptic is
    // just logged.
    if (API::HasInstance()) {
        API::Instance()->Vibrate(type);
        return;
    }
    ef::log::Info("haptic: " + Haptics::NameOf(type));
}

}  // namespace

std::function<void(bool, ef::Vec3)> ElementLinks::flyKeyToHud = DefaultFlyKeyToHud;
std::function<void(bool, ef::Vec3, std::function<void()>)> ElementLinks::flyKeyFromHud =
    DefaultFlyKeyFromHud;
std::function<void(int)> ElementLinks::showTut = DefaultShowTut;
std::function<void(HapticTypes)> ElementLinks::vibrate = DefaultVibrate;

// Repeats the initial assignments above, so a new link needs its default in both places.
void ElementLinks::Reset() {
    flyKeyToHud = DefaultFlyKeyToHud;
    flyKeyFromHud = DefaultFlyKeyFromHud;
    showTut = DefaultShowTut;
    vibrate = DefaultVibrate;
}

}  // namespace ef::game
