/*
 * Logs the interface's name and then ends the process, so InstalledTarget's Get never goes on to
 * dereference null.
 */
#include "game/core/InstalledTarget.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"

namespace ef::game {

void AbortWithoutTarget(const char* interfaceName) {
    log::Errorf(
        "{} has no target: the game installs its own at start (InstallGame), a test or tool "
        "installs one before the first scene",
        interfaceName);
    std::abort();
}

}  // namespace ef::game
