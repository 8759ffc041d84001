/*
 * Simulates and draws a one-shot burst of confetti. Play fills pieces_ in one go, Update moves and
 * ages the pieces and drops the expired ones, and Paint draws what is left. An empty pieces_ means
 * the effect is idle, so Update and Paint return at once. Positions are kept in canvas units with
 * y up, and Paint alone converts them to pixels with y down.
 */
#include "game/level/UiConfetti.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::game {
namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
const ef::Color kFestive[] = {
    {1.0f, 0.36f, 0.24f, 1}, {1.0f, 0.82f, 0.25f, 1},  {0.31f, 0.71f, 1.0f, 1},
    {0.45f, 0.9f, 0.45f, 1}, {0.95f, 0.45f, 0.85f, 1}, {1, 1, 1, 1},
};
}  // namespace

void UiConfetti::Awake() {
    // The burst is drawn over popups, so it must not catch presses meant for the buttons below.
    raycastTarget = false;
}

float UiConfetti::Random() {
    // xorshift32: small and the same everywhere.
    state_ ^= state_ << 13;
    // The state must not be 0 here, because xorshift maps 0 to 0 and the sequence would stick;
    // Play sets a nonzero start.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void UiConfetti::Play() {
    state_ = seed ? static_cast<uint32_t>(seed) : 1u;
    pieces_.clear();
    for (int i = 0; i < count; ++i) {
        Piece p;
        // 90 degrees is straight up; a spread of 40 gives launch angles from 50 to 130 degrees.
        const float angle = (90 + (Random() * 2 - 1) * spreadDegrees) * kDegToRad;
        const float v = speed.x + (speed.y - speed.x) * Random();
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.position = {(Random() - 0.5f) * 60, 0};
        p.angle = Random() * 360;
        p.spin = (Random() * 2 - 1) * 540;
        if (colors.empty()) {
            p.color = kFestive[static_cast<size_t>(Random() * 6) % 6];
        } else {
            p.color = colors[static_cast<size_t>(Random() * static_cast<float>(colors.size())) %
                             colors.size()];
        }
        pieces_.push_back(p);
    }
}

void UiConfetti::Stop(bool clear) {
    // Play launches the whole burst at once, so there is no emission to halt: with clear false the
    // pieces fall on until they expire.
    if (clear) pieces_.clear();
}

void UiConfetti::OnDisable() {
    pieces_.clear();
}

void UiConfetti::Update() {
    if (pieces_.empty()) return;
    const float dt = unscaledTime ? ef::Time::UnscaledDeltaTime() : ef::Time::DeltaTime();
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // The min keeps the factor from going negative on a very long frame, which would reverse
        // the drift; at dt 0.05 the factor is 0.96.
        p.velocity.x *= 1.0f - std::min(1.0f, 0.8f * dt);  // air slows the sideways drift
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(pieces_, [this](const Piece& p) { return p.age >= lifetime; });
}

void UiConfetti::Paint(ef::ui::UiPainter& painter, const ef::ui::RectTransform& rt) {
    if (pieces_.empty()) return;
    const ef::Rect px = rt.pixelRect();
    const ef::Rect units = rt.rect();
    // Pixels per canvas unit; an element without width falls back to 1 instead of dividing by
    // zero.
    const float scale = units.width > 0 ? px.width / units.width : 1;
    const ef::Vec2 origin{px.x + px.width * 0.5f, px.y + px.height};  // bottom centre, y down
    const ef::Color drawn = DrawColor(rt);
    for (const Piece& p : pieces_) {
        // Opaque for the first 60% of the lifetime, then a linear fade: with 2.2 s it starts at
        // 1.32 s, and at 1.76 s the factor is 0.5.
        const float fade = 1.0f - std::max(0.0f, (p.age - lifetime * 0.6f) / (lifetime * 0.4f));
        ef::Color c{p.color.r * drawn.r, p.color.g * drawn.g, p.color.b * drawn.b,
                    p.color.a * drawn.a * fade};
        const ef::Vec2 centre{origin.x + p.position.x * scale, origin.y - p.position.y * scale};
        // The piece flutters: its drawn width follows the spin.
        const float w =
            pieceSize.x * scale * (0.35f + 0.65f * std::fabs(std::cos(p.angle * kDegToRad * 0.5f)));
        const float h = pieceSize.y * scale;
        ef::ui::SpriteOptions o;
        o.rotation = p.angle;
        o.rotationCenter = centre;
        painter.DrawSprite(sprite, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, c, o,
                           rt.clipRect());
    }
}

void UiConfetti::VisitFields(ef::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("count", count);
    v.Field("lifetime", lifetime);
    v.Field("speed", speed);
    v.Field("spreadDegrees", spreadDegrees);
    v.Field("gravity", gravity);
    v.Field("pieceSize", pieceSize);
    v.Field("colors", colors);
    v.Field("seed", seed);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace ef::game
