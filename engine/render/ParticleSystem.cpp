/*
 * Simulates and draws sprite particles. Update feeds the frame time to Simulate, which ages and
 * moves the live particles, removes the expired ones, then works out which bursts and how many
 * rate particles fall within the step and passes them to Emit. Play only arms the system; seeding
 * and the first bursts wait for the next Simulate. Draw and GetWorldBounds read the same particle
 * list and evaluate the over-lifetime keys at age divided by lifetime.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

constexpr int kDotSize = 32;  // texture pixels

SpritePtr SoftDot() {
    static const SpritePtr dot = [] {
        Image img(kDotSize, kDotSize);
        const float r = kDotSize * 0.5f;
        for (int y = 0; y < kDotSize; ++y)
            for (int x = 0; x < kDotSize; ++x) {
                // Distance from the centre, 0 in the middle and 1 at the edge, measured at pixel
                // centres. Corner pixels exceed 1 and clamp to transparent.
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                const float a = Clamp01(1.0f - d);
                // The square root fattens the dot: three quarters of the way out, alpha is 0.5
                // instead of 0.25.
                img.Set(x, y, {255, 255, 255, uint8_t(std::lround(std::sqrt(a) * 255))});
            }
        return Sprite::FromImage(std::move(img), kDotSize, {0.5f, 0.5f}, "particle dot");
    }();
    return dot;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: tiny, and the same sequence on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
    // reached.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Play() {
    // A one-shot system whose last particles are still alive counts as playing, so Play does
    // nothing until they are gone or Stop is called.
    if (playing_) return;
    if (fresh_ || !emitting_) {
        time_ = 0;
        rateCarry_ = 0;
        fresh_ = true;  // seeds and fires the time-0 bursts on the first step
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    // Simulate keeps ageing particles that remain after this, although isPlaying already returns
    // false.
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// A switched-off emitter forgets its particles and its cycle, so a pooled effect that is
// reused replays from its start instead of resuming a half-finished burst.
void ParticleSystem::OnDisable() {
    Stop(/*clear=*/true);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Emit(int count) {
    const Vec2 origin = transform().position().xy();
    const Vec2 up = transform().up();
    // Up turned a quarter clockwise: up (0, 1) gives side (1, 0).
    const Vec2 side{up.y, -up.x};
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Each particle takes five random numbers in a fixed order: angle, offset, speed,
        // lifetime, size. Reordering these or adding a draw changes what a given seed plays back.
        const float angle = (Random01() * 2 - 1) * coneAngle * kDeg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec2 dir{up.x * c - up.y * s, up.x * s + up.y * c};
        p.position = origin + side * ((Random01() * 2 - 1) * radius);
        p.velocity = dir * Range(startSpeed);
        // Kept above zero because the age is divided by it.
        p.lifetime = std::max(1e-3f, Range(startLifetime));
        p.size = Range(startSize);
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
    // The start is excluded by default so that consecutive steps do not fire a burst on their
    // shared boundary twice. includeFrom admits bursts at time 0 when a cycle begins.
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Runs before emission, so particles born in this step start at age 0 and are first moved in
    // the next. Velocity changes before position: from rest with gravity -10 and dt 0.1, velocity
    // becomes -1 and the particle moves -0.1.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Nothing more to emit; the system counts as playing until its last particle expires.
    if (!emitting_) {
        if (playing_) playing_ = !particles_.empty();
        return;
    }

    const bool first = fresh_;
    if (first) {
        // Seeded here, not in Play: Play runs on enable, before a builder has set the seed.
        rng_ = uint32_t(randomSeed) * 2654435761u + 0x9E3779B9u;
        // Zero is a fixed point of xorshift and would yield zeros forever.
        if (rng_ == 0) rng_ = 1;
    }
    fresh_ = false;
    const float before = time_;
    float after = time_ + dt;
    const float cycle = std::max(duration, 1e-3f);
    // The step is split at cycle ends. With duration 1, time 0.9 and dt 0.3, this fires bursts in
    // (0.9, 1] and counts 0.1 s; the loop then wraps to 0.2, fires those in [0, 0.2] and adds 0.2
    // s. A long step may wrap several times. Bursts set later than the duration do not fire.
    EmitBurstsBetween(before, std::min(after, cycle), first);
    float emitSeconds = std::min(after, cycle) - before;
    while (after >= cycle && looping) {
        after -= cycle;
        EmitBurstsBetween(0, std::min(after, cycle), true);
        emitSeconds += std::min(after, cycle);
    }
    // Carries the fraction between steps: at 10 per second and 0.016 s steps, 0.16 is owed each
    // time, so the seventh step reaches 1.12, emits one and keeps 0.12. Particles refused by
    // maxParticles are not owed later.
    rateCarry_ += rateOverTime * emitSeconds;
    const int n = int(rateCarry_);
    rateCarry_ -= float(n);
    Emit(n);
    if (after >= cycle) {  // one-shot system past its duration
        emitting_ = false;
        time_ = cycle;
    } else {
        time_ = after;
    }
    if (!emitting_) playing_ = !particles_.empty();
}

// Keys must be in ascending time order. The first and last colours hold outside their range;
// between keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way. Two keys at the same time make
// a step, the later one taking over just after it.
Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return startColor;
    const auto& k = colorOverLifetime;
    if (t <= k.front().time) return Multiply(startColor, k.front().color);
    for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 0 ? (t - k[i - 1].time) / span : 1;
            return Multiply(startColor, Color::Lerp(k[i - 1].color, k[i].color, f));
        }
    return Multiply(startColor, k.back().color);
}

// Same key search as ColorAt, but the result is a bare multiplier, hence 1 when there are no keys.
float ParticleSystem::SizeAt(float t) const {
    if (sizeOverLifetime.empty()) return 1;
    const auto& k = sizeOverLifetime;
    if (t <= k.front().time) return k.front().value;
    for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            return Lerp(k[i - 1].value, k[i].value, span > 0 ? (t - k[i - 1].time) / span : 1);
        }
    return k.back().value;
}

bool ParticleSystem::GetWorldBounds(Rect& out) {
    // The named sprite is loaded here, ahead of the empty check, and Draw falls back to the dot
    // while there is none. A sprite already set wins over the name.
    if (!sprite && !spriteName.empty()) sprite = SpriteLibrary::Load(spriteName);
    if (particles_.empty()) return false;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Particle& p : particles_) {
        // At least the birth size, so the box can be larger than the drawn quad but not smaller:
        // size 0.2 with multiplier 0.5 still reserves 0.1 each side, and multiplier 3 reserves
        // 0.3.
        const float h = p.size * 0.5f * std::max(1.0f, SizeAt(p.age / p.lifetime));
        x0 = std::min(x0, p.position.x - h);
        x1 = std::max(x1, p.position.x + h);
        y0 = std::min(y0, p.position.y - h);
        y1 = std::max(y1, p.position.y + h);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
    const SpritePtr& s = sprite ? sprite : SoftDot();
    const Rect uv = s->uvRect();
    // Same corner order as the positions below; the two must change together.
    const Vec2 uvs[4] = {{uv.x, uv.y},
                         {uv.x + uv.width, uv.y},
                         {uv.x + uv.width, uv.y + uv.height},
                         {uv.x, uv.y + uv.height}};
    const float ppu = ctx.pixelsPerUnit();
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const Color c = ColorAt(life);
        if (c.a <= 0) continue;
        const float half = p.size * SizeAt(life) * 0.5f * ppu;
        const Vec2 centre = ctx.ToScreen(p.position);
        const Vec2 corners[4] = {{centre.x - half, centre.y - half},
                                 {centre.x + half, centre.y - half},
                                 {centre.x + half, centre.y + half},
                                 {centre.x - half, centre.y + half}};
        ctx.drawList.DrawQuad(s->texture.get(), corners, uvs, c);
    }
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("useUnscaledTime", useUnscaledTime);
    auto range = [&](std::string_view name, FloatRange& r) {
        v.Record(name, [&](FieldVisitor& f) {
            f.Field("min", r.min);
            f.Field("max", r.max);
        });
    };
    range("startLifetime", startLifetime);
    range("startSpeed", startSpeed);
    range("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravity", gravity);
    v.Field("maxParticles", maxParticles);
    v.Field("randomSeed", randomSeed);
    v.Field("rateOverTime", rateOverTime);
    v.RecordList(
        "bursts", bursts.size(), [&](size_t n) { bursts.resize(n); },
        [&](FieldVisitor& f, size_t i) {
            // Indexes the vector directly, so the resize callback must have made room for entry i
            // first.
            f.Field("time", bursts[i].time);
            f.Field("count", bursts[i].count);
        });
    v.Field("coneAngle", coneAngle);
    v.Field("radius", radius);
    v.RecordList(
        "colorOverLifetime", colorOverLifetime.size(),
        [&](size_t n) { colorOverLifetime.resize(n); },
        [&](FieldVisitor& f, size_t i) {
            f.Field("time", colorOverLifetime[i].time);
            f.Field("color", colorOverLifetime[i].color);
        });
    v.RecordList(
        "sizeOverLifetime", sizeOverLifetime.size(), [&](size_t n) { sizeOverLifetime.resize(n); },
        [&](FieldVisitor& f, size_t i) {
            f.Field("time", sizeOverLifetime[i].time);
            f.Field("value", sizeOverLifetime[i].value);
        });
    v.Field("sprite", spriteName);
}

}  // namespace ef
