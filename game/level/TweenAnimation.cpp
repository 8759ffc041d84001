/*
 * Plays one tween on the object's scale, anchored position or CanvasGroup alpha, with the captured
 * rest state as its reference. Awake captures that state; Restart stops the running tween, puts
 * the property back, sets the start value and launches a new tween, whose id stays in tween_ for
 * Kill and isPlaying. Disabling the object kills the tween.
 */
#include "game/level/TweenAnimation.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::game {

void TweenAnimation::Awake() {
    restScale_ = transform().localScale();
    if (auto* rt = gameObject().GetComponent<ef::ui::RectTransform>())
        restPosition_ = rt->anchoredPosition;
    // Without a RectTransform or CanvasGroup the matching rest value keeps its default, and the
    // kinds that need the component do nothing.
    if (auto* group = gameObject().GetComponent<ef::ui::CanvasGroup>()) restAlpha_ = group->alpha;
    captured_ = true;
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) Restart();
}

void TweenAnimation::OnDisable() {
    Kill();
}

bool TweenAnimation::isPlaying() const {
    return ef::Tweener(tween_).IsActive();
}

void TweenAnimation::Kill() {
    ef::Tweener(tween_).Kill();
    // Zero stands for no tween, so a later Kill or isPlaying does not refer to the old id.
    tween_ = 0;
}

// Only the animated property goes back: code may have moved the element since it woke (a
// letter slot is placed after it is made).
void TweenAnimation::Rest() {
    switch (kind) {
        case Kind::ScaleFrom:
        case Kind::Pulse:
            transform().SetLocalScale(restScale_);
            break;
        case Kind::MoveFrom:
            if (auto* rt = gameObject().GetComponent<ef::ui::RectTransform>())
                rt->anchoredPosition = restPosition_;
            break;
        case Kind::FadeFrom:
            if (auto* group = gameObject().GetComponent<ef::ui::CanvasGroup>())
                group->alpha = restAlpha_;
            break;
    }
}

void TweenAnimation::Restart() {
    // Restart may be called before the object has woken; the rest values must be captured before
    // anything below changes them.
    if (!captured_) Awake();
    // Kill comes before Rest, so the old tween cannot write over the restored value. Rest matters
    // most for Pulse, which starts from the current scale: without it, a replay in mid-pulse would
    // start from a half-changed size.
    Kill();
    Rest();
    ef::Tweener t;
    ef::Transform* tr = &transform();
    switch (kind) {
        case Kind::ScaleFrom:
            tr->SetLocalScale({from.x, from.y, restScale_.z});
            t = ef::Tween::ScaleTo(*tr, restScale_, duration);
            break;
        case Kind::Pulse:
            // This tween only goes out to `from`. The way back comes from the loop settings, for
            // example loops = 2 with a yoyo loopType.
            t = ef::Tween::ScaleTo(*tr, ef::Vec3{from.x, from.y, restScale_.z}, duration);
            break;
        case Kind::MoveFrom:
            if (auto* rt = gameObject().GetComponent<ef::ui::RectTransform>()) {
                // With a rest position of (0, 200) and `from` (0, -50), the element starts at (0,
                // 150) and slides up to (0, 200).
                rt->anchoredPosition = restPosition_ + from;
                t = ef::Tween::AnchorMoveTo(*rt, restPosition_, duration);
            }
            break;
        case Kind::FadeFrom:
            if (auto* group = gameObject().GetComponent<ef::ui::CanvasGroup>()) {
                group->alpha = from.x;
                t = ef::Tween::FadeTo(*group, restAlpha_, duration);
            }
            break;
    }
    t.SetEase(ease).SetDelay(delay).SetUpdate(unscaledTime);
    if (loops != 1) t.SetLoops(loops, loopType);
    tween_ = t.id();
}

void TweenAnimation::VisitFields(ef::FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("from", from);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
    v.Field("loops", loops);
    v.Field("loopType", loopType);
    v.Field("unscaledTime", unscaledTime);
    v.Field("playOnEnable", playOnEnable);
}

}  // namespace ef::game
