/*
 * Answers pointer events by tweening the object's scale between two configurable sizes, with an
 * optional click sound on the way down.
 */
#include "game/audio/ButtonScaler.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "game/audio/AudioManager.hpp"

namespace ef::game {

void ButtonScaler::OnPointerDown(const ef::ui::PointerEventData&) {
    ef::Tween::ScaleTo(transform(), ef::Vec3(endScale.x, endScale.y, 0), kScaleSeconds)
        .SetEase(ef::Ease::Linear);
    // The sound is skipped when no manager exists; the scale tween has already been started and
    // does not depend on it.
    if (useAudio)
        if (AudioManager* m = AudioManager::Instance()) m->Shot("Click");
}

void ButtonScaler::OnPointerUp(const ef::ui::PointerEventData&) {
    ef::Tween::ScaleTo(transform(), ef::Vec3(startScale.x, startScale.y, 0), kScaleSeconds)
        .SetEase(ef::Ease::Linear);
}

void ButtonScaler::VisitFields(ef::FieldVisitor& v) {
    v.Field("startScale", startScale);
    v.Field("endScale", endScale);
    v.Field("useAudio", useAudio);
}

}  // namespace ef::game
