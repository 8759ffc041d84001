#pragma once
// Saw: a blade that rolls back and forth between two anchors, along x (or y with `moveY`).
// Each physics step: at or before `pos1` it heads for `pos2` (+`speedMove`) turning clockwise
// (−`speedRotate`); at or beyond `pos2` it heads back (−`speedMove`) turning the other way; then
// it moves by `move` × the step and turns by `rotate` × the step. So a blade placed beyond
// `pos2` turns back at its first step. The deadly part is the blade's own trigger (tag
// "black"); the saw only moves it.
//
// The blade's looping sound follows the element-sound rule through the SwitchableElementAudio
// on the blade (on screen and effects volume exactly 1; SetSound), which subscribes whenever it
// is enabled, so a saw deactivated and activated again still hears SetSound.
//
// Built from a map, `pos1` and `pos2` must link anchors (point objects) and `saw` the blade
// (the prefab's own): a missing one refuses the level, naming the field. A saw still missing one
// at run time stands still.
#include "engine/audio/AudioSource.hpp"
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class Saw final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(Saw)
  public:
    // A character this close to the blade's track (world units, across it) while within its
    // span has met the saw: the level checker counts the saw as operated (dodged).
    static constexpr float kMetDistance = 1.5f;

    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::GameObject> saw;           // the blade
    ef::Ref<ef::GameObject> pos1;          // the low end of the track
    ef::Ref<ef::GameObject> pos2;          // the high end
    bool moveY = false;                    // vertical track instead of horizontal
    int speedMove = 2;                     // world units per second
    int speedRotate = 360;                 // degrees per second
    ef::Ref<ef::AudioSource> audioSource;  // the blade's loop (switched by its element audio)

    // --- state ----------------------------------------------------------------------------
    int move = 0;    // signed speed along the track now (world units per second)
    int rotate = 0;  // signed spin now (degrees per second)

    void Awake() override;
    void FixedUpdate() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    float Along(const ef::GameObject& o) const;
    void NoteMet(float low, float high, float across);
    MetWatch met_;
};

}  // namespace ef::game
