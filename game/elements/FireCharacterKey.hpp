#pragma once
// FireCharacterKey: the fire key (object tag "KeyFire"), picked up by the fire character (tag
// "Player"). Behaviour: CharacterKey.
#include "game/elements/CharacterKey.hpp"

namespace ef::game {

class FireCharacterKey final : public CharacterKey {
    EF_COMPONENT(FireCharacterKey)
  public:
    static const KeyTraits kTraits;

    FireCharacterKey() : CharacterKey(kTraits) {}
};

}  // namespace ef::game
