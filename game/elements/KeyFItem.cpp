/*
 * Supplies the traits that make the shared key behaviour answer to the fire character.
 */
#include "game/elements/KeyFItem.hpp"

namespace ef::game {

const KeyTraits KeyFItem::kTraits{.characterTag = "Player", .isFire = true};

}  // namespace ef::game
