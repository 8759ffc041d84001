/*
 * Drives two gates from the pressed flags and, in timed mode, from a countdown. Each frame a press
 * refills t, while a release drains it and, once it has run out, steps the gates home. ShowTime
 * copies t to the slider and the bar after each change.
 */
#include "game/elements/TimedGateButton.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/Mechanism.hpp"

namespace ef::game {

void TimedGateButton::VisitFields(ef::FieldVisitor& v) {
    VisitButtonFields(v, "Rope_2");
    v.Field("deNut", deNut);
    v.Field("timeSlider", timeSlider);
    v.Field("timeOpen", timeOpen, {0, 600, "s"});
}

void TimedGateButton::Start() {
    PressureButton::Start();
    // The button begins unpressed and with no time left, whatever the flags held before.
    flags_.Clear();
    t = 0;
    ShowTime();
}

void TimedGateButton::Update() {
    flags_.down = flags_.Any();
    if (flags_.down) {
        MovePressed(true);
        if (timed()) {
            t = timeOpen;
            ShowTime();
        }
        return;
    }
    // The argument is false for a timed button, whose gates are stepped back below instead, once
    // the time is up.
    MoveReleased(!timed());
    if (!timed()) return;
    t -= ef::Time::DeltaTime();
    if (t < 0) {
        // From 0 the next frame's subtraction goes negative again, so the gates get another step
        // every frame until the button is pressed. A frame with zero delta time moves nothing.
        t = 0;
        // Both gates return once the time is up (the second one used to stay open for good).
        Mechanism::StepTowards(Rope.Get(), pos1.Get());
        Mechanism::StepTowards(Rope2.Get(), pos1_2.Get());
    }
    ShowTime();
}

void TimedGateButton::ShowTime() {
    // The test avoids dividing by a timeOpen of 0. With timeOpen 3 and t 1.5 the bar is at half
    // width.
    const float fraction = timeOpen > 0 ? std::clamp(t / timeOpen, 0.0f, 1.0f) : 0.0f;
    if (ef::ui::Slider* s = timeSlider.Get()) {
        s->maxValue = timeOpen;
        s->SetValueWithoutNotify(t);
    }
    if (ef::GameObject* bar = deNut.Get()) {
        ef::Transform& tr = bar->transform();
        const ef::Vec3 scale = tr.localScale();
        tr.SetLocalScale({fraction, scale.y, scale.z});
    }
}

}  // namespace ef::game
