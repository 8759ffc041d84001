/*
 * Answers the network query by asking CoreServices on each call; nothing is cached here.
 */
#include "game/core/Utilities.hpp"

#include "game/core/CoreServices.hpp"

namespace ef::game {

bool Utilities::IsInternetAvailable() {
    return CoreServices::Get().InternetAvailable();
}

}  // namespace ef::game
