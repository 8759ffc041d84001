#pragma once
// KeyFItem: the fire key (object tag "KeyFire"), picked up by the fire character (tag "Player").
// Behaviour: CharacterKey.
#include "game/elements/CharacterKey.hpp"

namespace ef::game {

class KeyFItem final : public CharacterKey {
    EF_COMPONENT(KeyFItem)
  public:
    static const KeyTraits kTraits;

    KeyFItem() : CharacterKey(kTraits) {}
};

}  // namespace ef::game
