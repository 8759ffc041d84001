/*
 * Ties the shared key behaviour to the ice character's tag.
 */
#include "game/elements/IceCharacterKey.hpp"

namespace ef::game {

const KeyTraits IceCharacterKey::kTraits{.characterTag = "PlayerIce", .isFire = false};

}  // namespace ef::game
