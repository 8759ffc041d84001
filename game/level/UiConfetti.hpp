#pragma once
// UiConfetti: a burst of confetti drawn on the interface canvas, over the popups (world
// particles would sit under the canvas). Play() throws `count` pieces up from the bottom centre
// of the element's rectangle; they fall under gravity, spin and fade over their lifetime. The
// same seed gives the same burst on every run. Real time by default, like the pages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"

namespace ef::game {

class UiConfetti final : public ef::ui::Graphic {
    EF_COMPONENT(UiConfetti)
  public:
    std::string sprite = "art/ui/hud/confetti";  // one piece, tinted per piece
    int count = 60;
    float lifetime = 2.2f;          // seconds
    ef::Vec2 speed{700, 1400};      // launch speed range, canvas units per second
    float spreadDegrees = 40;       // half-angle of the launch cone around straight up
    float gravity = 1400;           // canvas units per second squared, downwards
    ef::Vec2 pieceSize{18, 30};     // canvas units
    std::vector<ef::Color> colors;  // empty: a festive default set
    int seed = 7;
    bool unscaledTime = true;

    void Play();
    void Stop(bool clear = true);
    bool isPlaying() const { return !pieces_.empty(); }
    size_t pieceCount() const { return pieces_.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Paint(ef::ui::UiPainter& painter, const ef::ui::RectTransform& rt) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    struct Piece {
        ef::Vec2 position;  // canvas units from the element's bottom centre
        ef::Vec2 velocity;
        float angle = 0;  // degrees
        float spin = 0;   // degrees per second
        float age = 0;
        ef::Color color;
    };
    std::vector<Piece> pieces_;
    uint32_t state_ = 0;
    float Random();  // 0..1
};

}  // namespace ef::game
