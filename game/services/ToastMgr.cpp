/*
 * Shows a short message on its own canvas and hides it again after a delay in real time. Show only
 * queues the message; ShowNow then does the work on the main thread, creating the canvas the first
 * time, setting the translated text and restarting the single hide timer.
 */
#include "game/services/ToastMgr.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/ServicesUi.hpp"

namespace ef::game {
namespace {
const std::string kNoText;
}

void ToastMgr::Show(const std::string& message) {
    Ref<ToastMgr> self(this);
    MainThreadQueue::Post([self, message] {
        if (ToastMgr* t = self.Get()) t->ShowNow(message);
    });
}

void ToastMgr::Build() {
    ui::Canvas* canvas = ServicesUi::CreateCanvas("Toast", &transform(), ServicesUi::kToastOrder);
    ui::Image* panel = ServicesUi::CreatePanel("Panel", &canvas->transform(), {0.5f, 0},
                                               {1200, 110}, {0, 180}, {0, 0, 0, 0.75f});
    // The toast is stacked above the other service canvases, so it must let clicks through to what
    // lies under it.
    panel->raycastTarget = false;
    label_ = ServicesUi::CreateLabel("Text", &panel->transform(), "", 44);
    // Holds the whole canvas object, not the dark panel, so one SetActive switches the toast on or
    // off.
    panel_ = &canvas->gameObject();
}

void ToastMgr::ShowNow(const std::string& message) {
    if (!panel_) Build();
    // The log keeps the message as the caller gave it (the key of its row in the table).
    log::Infof("toast: {}", message);
    label_->text = LanguageManager::Text(message);
    panel_->SetActive(true);
    // Otherwise the timer of an earlier message would hide this one too soon.
    StopRoutine(hide_);
    Ref<ToastMgr> self(this);
    hide_ = InvokeRealtime(
        [self] {
            if (ToastMgr* t = self.Get())
                if (t->panel_) t->panel_->SetActive(false);
        },
        ServicesConfig::Current().toastSeconds);
}

bool ToastMgr::visible() const {
    return panel_ && panel_->activeSelf();
}

const std::string& ToastMgr::text() const {
    return label_ ? label_->text : kNoText;
}

}  // namespace ef::game
