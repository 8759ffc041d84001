/*
 * Ties the shared key behaviour to the fire character's tag.
 */
#include "game/elements/FireCharacterKey.hpp"

namespace ef::game {

const KeyTraits FireCharacterKey::kTraits{.characterTag = "Player", .isFire = true};

}  // namespace ef::game
