#pragma once
// LightBeam: a beam of light from the object's position along `direction`, traced every frame
// and drawn by the line renderer `lr` through `Points`. It bounces off mirrors (tag "guong") at
// most kMaxHitPoints times a frame; the object it ends on reacts (BeamEffects: a cold beam,
// `tiaxanh`, freezes water, a warm one melts snow), and a receiver (tag "pos", a
// BeamReceiverGate) opens its gate while the beam rests on it. Ending anywhere else lets the
// last receiver go; a frame in which the first ray meets nothing, or the beam is cut on a
// mirror or leaves a mirror into the open, changes nothing. Rays see the layers of
// `layerMask`.
//
// LightBeamWithoutReceivers is the same beam on every layer, without receivers: it freezes and
// melts whatever its rays meet.
#include <vector>

#include "engine/physics/RaycastHit2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "game/elements/BeamReceiverGate.hpp"

namespace ef::game {

class ReflectingLightBeam : public ef::Component {
  public:
    static constexpr float kInfinity = 999;            // world units of a free end into the open
    static constexpr float kBounceOffset = 0.0001f;    // world units off the mirror
    static constexpr int kDefaultMaxReflections = 10;  // so at most 11 hit points a frame

    ef::Vec2 startPoint;
    ef::Vec2 direction{1, 0};
    int maxReflections = kDefaultMaxReflections;
    int currentReflections = 0;
    int defaultRayDistance = 100;  // world units of every ray
    std::vector<ef::Vec3> Points;
    ef::Ref<ef::LineRenderer> lr;
    bool tiaxanh = true;  // cold beam
    int layerMask = ~0;
    ef::Color coldColor{0.45f, 0.85f, 1.0f, 1.0f};
    ef::Color warmColor{1.0f, 0.6f, 0.2f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    explicit ReflectingLightBeam(bool receivers) : receivers_(receivers) {}
    virtual int RayMask() const { return layerMask; }
    // The beam came to rest on `hit` (not a mirror).
    virtual void EndOn(const ef::RaycastHit2D& hit);

  private:
    void Follow(ef::RaycastHit2D hit, ef::Vec2 from);
    bool receivers_;
};

class LightBeam final : public ReflectingLightBeam {
    EF_COMPONENT(LightBeam)
  public:
    LightBeam() : ReflectingLightBeam(true) {}
    ef::Ref<BeamReceiverGate> ropeMove;  // the receiver the beam fell on last

    void OnDisable() override;

  protected:
    void EndOn(const ef::RaycastHit2D& hit) override;
};

class LightBeamWithoutReceivers final : public ReflectingLightBeam {
    EF_COMPONENT(LightBeamWithoutReceivers)
  public:
    LightBeamWithoutReceivers() : ReflectingLightBeam(false) {}

  protected:
    int RayMask() const override { return ~0; }
};

}  // namespace ef::game
