#pragma once
// CharacterKey: the one implementation of the two keys. FireCharacterKey (the fire key, picked up
// by the character tagged "Player") and IceCharacterKey (the ice key, tag "PlayerIce") differ only
// in whose key they are. The key object carries the tag "KeyFire" / "KeyIce", by which the
// character marks itself as holding its key.
//
// When its character's trigger contact begins: "KeyCollect" and a medium haptic, the key
// image flies from the key to the character's key place on the level interface (which then
// shows it), and the key object is deactivated. The picker is marked as holding its key here
// as well: the key's own handler may run first and end the contact before the character has
// heard of it. Every other tag, the other character included, leaves the key where it is.
#include "engine/scene/Component.hpp"

namespace ef::game {

struct KeyTraits {
    const char* characterTag;  // "Player" / "PlayerIce"
    bool isFire;
};

class CharacterKey : public ef::Component {
  public:
    const KeyTraits& traits() const { return traits_; }

    void OnTriggerEnter2D(ef::Collider2D& other) override;

  protected:
    explicit CharacterKey(const KeyTraits& traits) : traits_(traits) {}

  private:
    const KeyTraits& traits_;
};

}  // namespace ef::game
