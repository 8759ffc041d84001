/*
 * Supplies the traits that make the shared key behaviour answer to the ice character.
 */
#include "game/elements/KeyIItem.hpp"

namespace ef::game {

const KeyTraits KeyIItem::kTraits{.characterTag = "PlayerIce", .isFire = false};

}  // namespace ef::game
