#pragma once
// TweenAnimation: a small interface animation authored in the layout and replayed from code
// (the revive popup, the letter slots, the word reward's displays): a pop from a scale, a slide
// from an offset or a fade in, optionally looping. The object's own scale, anchored position
// and alpha as laid out are the end values, so Restart always plays back to the layout.
//
// It plays each time it is enabled when playOnEnable is set (a popup shown again replays), and
// Restart() plays it again at once. Real time by default, so it runs while the game is paused.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Easing.hpp"
#include "engine/tween/TweenCore.hpp"

namespace ef::game {

class TweenAnimation final : public ef::Component {
    EF_COMPONENT(TweenAnimation)
  public:
    enum class Kind : int32_t {
        ScaleFrom = 0,  // local scale from `from` (x, y) to the laid-out scale
        MoveFrom = 1,   // anchored position from laid-out + `from` (canvas units)
        FadeFrom = 2,   // the CanvasGroup's alpha from `from.x` to its laid-out alpha
        Pulse = 3,      // local scale to `from` (x, y) and back, a yoyo
    };

    Kind kind = Kind::ScaleFrom;
    ef::Vec2 from{0, 0};
    float duration = 0.3f;  // seconds
    float delay = 0;        // seconds
    ef::Ease ease = ef::Ease::OutBack;
    int loops = 1;  // -1 forever
    ef::LoopType loopType = ef::LoopType::Restart;
    bool unscaledTime = true;
    bool playOnEnable = true;

    void Restart();
    void Kill();
    void SetDelay(float seconds) { delay = seconds; }
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Rest();

    bool captured_ = false;
    ef::Vec3 restScale_{1, 1, 1};
    ef::Vec2 restPosition_;
    float restAlpha_ = 1;
    uint64_t tween_ = 0;
};

}  // namespace ef::game
