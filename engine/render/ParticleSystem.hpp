#pragma once
// ParticleSystem: a simple emitter of sprite particles, simulated in world space on scaled
// game time (unscaled with useUnscaledTime).
//
// Emission: rateOverTime particles per second plus bursts at set times of each cycle of
// `duration` seconds (cycles repeat while looping). Each particle starts at the transform's
// position (spread across `radius` sideways), flies along the transform's up direction turned
// by a random angle within +-coneAngle degrees at a random startSpeed, lives a random
// startLifetime, and feels `gravity`. Colour and size follow the over-lifetime keys.
// Randomness comes from randomSeed alone and restarts with each Play from rest, so a system
// replays identically.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct FloatRange {
    float min = 1, max = 1;
};

struct ColorKey {
    float time = 0;  // 0..1 of the particle's life
    Color color;
};

struct CurveKey {
    float time = 0;  // 0..1 of the particle's life
    float value = 1;
};

struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0;  // seconds
    float lifetime = 1;
    float size = 1;  // world units at birth
};

class ParticleSystem : public Renderer {
    EF_COMPONENT(ParticleSystem)
  public:
    float duration = 5;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    FloatRange startLifetime{1, 1};    // seconds
    FloatRange startSpeed{2, 2};       // world units per second
    FloatRange startSize{0.2f, 0.2f};  // world units
    Color startColor = Color::White();
    Vec2 gravity{0, 0};  // world units per second squared
    int maxParticles = 1000;
    int randomSeed = 1;

    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    float coneAngle = 25;  // degrees either side of the transform's up direction
    float radius = 0;      // world units across the emitter

    std::vector<ColorKey> colorOverLifetime;  // multiplies startColor; empty: constant
    std::vector<CurveKey> sizeOverLifetime;   // multiplies the start size; empty: constant

    SpritePtr sprite;        // null: a soft round dot
    std::string spriteName;  // layout field "sprite"

    void Play();
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (within maxParticles), from the current random state.
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    Color ColorAt(float lifeFraction) const;
    float SizeAt(float lifeFraction) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    float Random01();
    float Range(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }
    void EmitBurstsBetween(float from, float to, bool includeFrom);

    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float time_ = 0;
    float rateCarry_ = 0;  // fractional particles owed by rateOverTime
    bool playing_ = false, emitting_ = false, fresh_ = true;
};

}  // namespace ef
