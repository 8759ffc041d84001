#pragma once
// CameraShake2D: on the camera object; shakes it by named presets. The shake is an offset (world
// units) that a CameraFollower2D on the same object adds after following; without a follower
// the component moves the camera itself in LateUpdate. Shakes run on scaled time (they freeze
// with the game at time scale 0) unless useUnscaledTime. Several shakes add up; when the last
// one ends the offset is exactly zero again.
//
// The motion is deterministic: smooth value noise from a seed that depends only on the preset's
// name and how many shakes this component has started, so a replayed run shakes the same way.
//
// Built-in presets: "SmallExplosion", "MediumExplosion", "LargeExplosion", "Earthquake",
// "HitLeft", "HitRight". RegisterPreset adds or replaces one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

struct ShakePreset {
    std::string name;
    Vec2 strength{0.2f, 0.2f};  // world units, the largest offset on each axis
    float duration = 0.4f;      // seconds
    float frequency = 20;       // changes of direction per second, roughly
    float attack = 0;           // fraction of the duration spent growing to full strength
    Vec2 bias{};                // world units, a push the shake starts with and eases out of
};

class CameraShake2D : public Component {
    EF_COMPONENT(CameraShake2D)
  public:
    bool useUnscaledTime = false;

    // The first enabled one in the loaded scenes, or nullptr.
    static CameraShake2D* Instance();

    // Starts the preset; false (with a warning naming it) when there is none of that name.
    bool Shake(std::string_view presetName);
    void Shake(const ShakePreset& preset);
    void StopShaking();
    bool isShaking() const { return !active_.empty(); }
    // The current offset, world units.
    Vec2 offset() const { return offset_; }

    static void RegisterPreset(ShakePreset preset);
    static const ShakePreset* FindPreset(std::string_view name);

    // Moves the shakes on by dt seconds (Update does this each frame).
    void Advance(float dt);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Active {
        ShakePreset preset;
        uint32_t seed;
        float time = 0;
    };
    void Recompute();

    std::vector<Active> active_;
    Vec2 offset_{};
    // Without a follower: where the camera rests and where LateUpdate last put it. Keeping the
    // rest point (instead of subtracting the last offset) brings the camera back exactly.
    Vec2 rest_{};
    Vec2 written_{};
    bool placed_ = false;
    uint32_t started_ = 0;
};

}  // namespace ef
