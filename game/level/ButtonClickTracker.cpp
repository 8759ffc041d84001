/*
 * Attaches a click listener to the object's button while enabled and detaches it when disabled,
 * with the stored handle linking the two.
 */
#include "game/level/ButtonClickTracker.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

void ButtonClickTracker::OnEnable() {
    button = gameObject().GetComponent<ef::ui::Button>();
    ef::ui::Button* b = button.Get();
    // A nonzero handle means a listener is already attached, so enabling twice cannot report one
    // click twice.
    if (!b || listener_) return;
    listener_ = b->onClick.AddListener([self = ef::Ref<ButtonClickTracker>(this)] {
        if (const ButtonClickTracker* f = self.Get())
            AnalyticsService::ButtonClick(f->channelID, f->buttonID);
    });
}

void ButtonClickTracker::OnDisable() {
    if (ef::ui::Button* b = button.Get(); b && listener_) b->onClick.RemoveListener(listener_);
    // Zeroing the handle lets the next enable attach again.
    listener_ = 0;
}

void ButtonClickTracker::VisitFields(ef::FieldVisitor& v) {
    v.Field("channelID", channelID);
    v.Field("buttonID", buttonID);
}

}  // namespace ef::game
