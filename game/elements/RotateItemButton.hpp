#pragma once
// RotateItemButton: a push button that turns an item while someone stands on it. Each physics
// step a character or a box staying on its trigger presses it (down1 "Player", down2
// "PlayerIce", down3 "box"); while pressed `mainObj` turns counter-clockwise about its own centre
// at `speedRotate` degrees per second of game time and the cap `nutbam` slides to `pos2nut`;
// released, the item stops and the cap returns to `pos1nut`. "pushbutton" sounds once per press.
// Required map references: mainObj (and the cap's, which the prefab gives).
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/PressureButton.hpp"

namespace ef::game {

class RotateItemButton final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(RotateItemButton)
  public:
    ef::Ref<ef::GameObject> mainObj;
    ef::Ref<ef::GameObject> nutbam, pos1nut, pos2nut;
    ButtonFlags flags;
    bool canSound = true;
    float speedRotate = 50;  // degrees per second
    float speed = 0;         // degrees per second now

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: mainObj, nutbam, pos1nut, pos2nut, speedRotate.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
