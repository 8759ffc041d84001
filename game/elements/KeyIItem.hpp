#pragma once
// KeyIItem: the ice key (object tag "KeyIce"), picked up by the ice character (tag "PlayerIce").
// Behaviour: CharacterKey.
#include "game/elements/CharacterKey.hpp"

namespace ef::game {

class KeyIItem final : public CharacterKey {
    EF_COMPONENT(KeyIItem)
  public:
    static const KeyTraits kTraits;

    KeyIItem() : CharacterKey(kTraits) {}
};

}  // namespace ef::game
