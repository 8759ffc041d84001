#pragma once
// IceCharacterKey: the ice key (object tag "KeyIce"), picked up by the ice character (tag
// "PlayerIce"). Behaviour: CharacterKey.
#include "game/elements/CharacterKey.hpp"

namespace ef::game {

class IceCharacterKey final : public CharacterKey {
    EF_COMPONENT(IceCharacterKey)
  public:
    static const KeyTraits kTraits;

    IceCharacterKey() : CharacterKey(kTraits) {}
};

}  // namespace ef::game
