/*
 * Produces a camera offset by summing eased noise from the running shakes. Shake stores a copy of
 * the preset with its own seed and clock; Update moves the clocks on, drops finished shakes and
 * recomputes the offset. An active follower on the same object reads that offset, otherwise
 * LateUpdate moves the camera around a remembered rest point. The preset table is shared by all
 * instances and built on first use.
 */
#include "engine/camera2d/CameraShake2D.hpp"

#include <cmath>
#include <map>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

std::map<std::string, ShakePreset, std::less<>>& Presets() {
    static std::map<std::string, ShakePreset, std::less<>> presets = [] {
        std::map<std::string, ShakePreset, std::less<>> m;
        auto add = [&](ShakePreset p) { m.emplace(p.name, std::move(p)); };
        add({"SmallExplosion", {0.12f, 0.12f}, 0.3f, 25, 0, {}});
        add({"MediumExplosion", {0.25f, 0.25f}, 0.5f, 22, 0, {}});
        add({"LargeExplosion", {0.5f, 0.5f}, 0.8f, 18, 0, {}});
        add({"Earthquake", {0.2f, 0.3f}, 2.5f, 12, 0.2f, {}});
        add({"HitLeft", {0.05f, 0.05f}, 0.25f, 20, 0, {-0.2f, 0}});
        add({"HitRight", {0.05f, 0.05f}, 0.25f, 20, 0, {0.2f, 0}});
        return m;
    }();
    return presets;
}

// Scrambles the bits so that neighbouring inputs give dissimilar values, while equal inputs always
// give the same one.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// -1..1 at each integer, eased in between.
float Noise(uint32_t seed, float x) {
    const float cell = std::floor(x);
    const float f = x - cell;
    // Goes through a signed integer because converting a negative float straight to unsigned is
    // undefined.
    const auto i = uint32_t(int32_t(cell));
    auto at = [&](uint32_t k) {
        // 24 bits are kept because a float holds integers of that size exactly.
        return float(Mix(seed ^ Mix(k)) & 0xFFFFFF) / float(0xFFFFFF) * 2 - 1;
    };
    // At x = 2.25, f is 0.25 and s is about 0.16, so the result lies 16% of the way from the value
    // at 2 to the value at 3.
    const float s = f * f * (3 - 2 * f);
    return at(i) + (at(i + 1) - at(i)) * s;
}

float Envelope(const ShakePreset& p, float time) {
    if (p.duration <= 0) return 0;
    // With duration 2.5 and attack 0.2, time 0.25 gives u = 0.1 and strength 0.5; time 1.5 gives u
    // = 0.6, fall = 0.5 and strength 0.25. An attack of 0 starts at full strength and never
    // reaches the division by it.
    const float u = Clamp01(time / p.duration);
    if (u < p.attack) return u / p.attack;
    const float fall = p.attack < 1 ? (u - p.attack) / (1 - p.attack) : 1;
    return (1 - fall) * (1 - fall);
}

}  // namespace

CameraShake2D* CameraShake2D::Instance() {
    SceneManager* sm = SceneManager::Instance();
    if (!sm) return nullptr;
    for (CameraShake2D* s : sm->FindObjectsOfType<CameraShake2D>())
        if (s->enabled()) return s;
    return nullptr;
}

bool CameraShake2D::Shake(std::string_view presetName) {
    const ShakePreset* p = FindPreset(presetName);
    if (!p) {
        log::Warningf("CameraShake2D: no shake preset '{}'", presetName);
        return false;
    }
    Shake(*p);
    return true;
}

void CameraShake2D::Shake(const ShakePreset& preset) {
    if (preset.duration <= 0) return;
    // Counting starts makes the same preset move differently each time. StopShaking leaves the
    // counter alone, so the sequence goes on.
    uint32_t seed = Mix(++started_);
    for (char c : preset.name) seed = Mix(seed ^ uint8_t(c));
    active_.push_back({preset, seed, 0});
}

void CameraShake2D::StopShaking() {
    active_.clear();
    offset_ = {};
}

void CameraShake2D::RegisterPreset(ShakePreset preset) {
    std::string name = preset.name;
    Presets().insert_or_assign(std::move(name), std::move(preset));
}

const ShakePreset* CameraShake2D::FindPreset(std::string_view name) {
    auto& m = Presets();
    auto it = m.find(name);
    // Map entries do not move when others are added, so the pointer stays valid; registering the
    // same name again changes the preset it points to.
    return it == m.end() ? nullptr : &it->second;
}

void CameraShake2D::Advance(float dt) {
    for (Active& a : active_) a.time += dt;
    std::erase_if(active_, [](const Active& a) { return a.time >= a.preset.duration; });
    Recompute();
}

void CameraShake2D::Recompute() {
    Vec2 sum{};
    for (const Active& a : active_) {
        const float env = Envelope(a.preset, a.time);
        const float x = a.time * a.preset.frequency;
        sum.x += (a.preset.strength.x * Noise(a.seed, x) + a.preset.bias.x) * env;
        // The altered seed gives y its own noise; with a shared one, both axes would swing
        // together along a line.
        sum.y += (a.preset.strength.y * Noise(a.seed ^ 0x9e3779b9U, x) + a.preset.bias.y) * env;
    }
    offset_ = sum;
}

void CameraShake2D::Update() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void CameraShake2D::LateUpdate() {
    if (auto* f = gameObject().GetComponent<CameraFollower2D>(); f && f->isActiveAndEnabled()) {
        // The follower applies the offset itself. Forgetting the placement makes a later run
        // without it take a fresh rest point.
        placed_ = false;
        return;
    }
    Transform& tr = transform();
    // If the rest point is x 0, the last written x is 0.3 and the camera is now at 5.3, the new
    // rest point is 5.
    const Vec3 p = tr.position();
    // Moved by someone else since we placed it: that is the new rest point.
    if (!placed_ || p.xy() != written_) rest_ = placed_ ? p.xy() - (written_ - rest_) : p.xy();
    written_ = rest_ + offset_;
    placed_ = true;
    tr.SetPosition({written_, p.z});
}

void CameraShake2D::OnDisable() {
    StopShaking();
    if (!placed_) return;
    placed_ = false;
    Transform& tr = transform();
    const Vec3 p = tr.position();
    // The camera goes back to rest only if it is still where it was put; a position set by other
    // code is kept.
    if (p.xy() == written_) tr.SetPosition({rest_, p.z});
}

}  // namespace ef
