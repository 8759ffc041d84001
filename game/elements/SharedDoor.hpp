#pragma once
// SharedDoor: the shared door, one door for both characters. Each physics step in which a
// character holding its key stays in the door's trigger raises that character's flag (`openVaF`
// for the fire character, `openVaI` for the ice one) and, until the level is won, plays its door
// animation; leaving the trigger lowers the flag (the key does not matter then). Each frame
// `openVa` is up exactly while both flags are: the first time, an instance of `heartEffect` is
// left at `pos1` and the level's win check runs (GameManager.CheckWin(0)), as the fire door's
// does, so a shared-door level is won when both characters stand in it.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class SharedDoor final : public ef::Component {
    EF_COMPONENT(SharedDoor)
  public:
    // Kept for the scenes that name it; never assigned (nothing looks for the shared door).
    static inline ef::Ref<SharedDoor> Instance;
    // Both characters stand in the shared door; read by GameManager.CheckWin.
    static inline bool openVa = false;

    bool openVaF = false;            // the fire character is in the door
    bool openVaI = false;            // the ice character is in the door
    std::string heartEffect;         // layout: prefab of the effect left when both are in
    ef::Ref<ef::GameObject> pos1;    // layout: where the effect appears (position and rotation)
    ef::Ref<ef::GameObject> VaDoor;  // layout: the door's drawing
    bool win = false;                // set at start: the heart effect has not been left yet

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void SpawnHeart();
};

}  // namespace ef::game
