/*
 * Writes the configured message to the info log at start.
 */
#include "game/core/ScenePlaceholder.hpp"

#include "engine/core/Log.hpp"

namespace ef::game {

void ScenePlaceholder::Start() {
    log::Info(message);
}

}  // namespace ef::game
