/*
 * Holds one unowned pointer that Install replaces and Get dereferences, so the installed object
 * must outlive each reference handed out.
 */
#include "game/core/CoreServices.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"

namespace ef::game {
namespace {

CoreServices* gTarget = nullptr;

}  // namespace

void CoreServices::Install(CoreServices* target) {
    gTarget = target;
}

bool CoreServices::Installed() {
    return gTarget != nullptr;
}

CoreServices& CoreServices::Get() {
    if (!gTarget) {
        log::Error(
            "CoreServices has no target: install the game's (InstallGame) or a test's "
            "(CoreServices::Install) before the first scene");
        // Aborting here keeps a null pointer from reaching the dereference below.
        std::abort();
    }
    return *gTarget;
}

}  // namespace ef::game
