/*
 * Turns save-store notices into sentences and shows them on a panel that hides itself after a
 * while. Update polls the installed store, joins the sentences of the notices past shown_ into one
 * text, and builds the panel the first time there is something to say. The count in shown_ is what
 * keeps a notice from being shown again on the next Update.
 */
#include "game/services/SaveNotice.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/ServicesUi.hpp"

namespace ef::game {

std::string SaveNotice::Describe(const StoreNotice& notice) {
    const std::string folder = notice.file.parent_path().string();
    switch (notice.kind) {
        case StoreNotice::Kind::SetAside:
            return fmt::format(
                "Your saved progress could not be read, so a new game was started. The old save "
                "was kept as {}.",
                notice.keptAt.string());
        case StoreNotice::Kind::ReadOnly:
            return fmt::format(
                "Your progress was loaded, but the save folder {} cannot be written: nothing "
                "from now on will be saved.",
                folder);
        case StoreNotice::Kind::Temporary:
            return fmt::format("Progress cannot be saved in {} ({}): this game will not be saved.",
                               folder, notice.detail);
        case StoreNotice::Kind::SaveFailing:
            return fmt::format(
                "Saving to {} failed ({}): your latest progress may not be kept. Is the disk "
                "full?",
                folder, notice.detail);
    }
    return {};
}

// Sets label_ and panel_ together, so Update's test of panel_ covers both.
void SaveNotice::Build() {
    ui::Canvas* canvas =
        ServicesUi::CreateCanvas("SaveNotice", &transform(), ServicesUi::kToastOrder);
    ui::Image* panel = ServicesUi::CreatePanel("Panel", &canvas->transform(), {0.5f, 1},
                                               {1800, 200}, {0, -130}, {0.35f, 0.05f, 0.05f, 0.9f});
    panel->raycastTarget = false;
    label_ = ServicesUi::CreateLabel("Text", &panel->transform(), "", 34);
    panel_ = &canvas->gameObject();
}

void SaveNotice::Update() {
    const SettingsStore* store = Prefs::Installed();
    if (!store || store->Notices().size() <= shown_) return;
    std::string message;
    // With 3 notices and shown_ at 1, those at index 1 and 2 are joined by a line break and
    // replace the previous text.
    for (size_t i = shown_; i < store->Notices().size(); ++i) {
        if (!message.empty()) message += "\n";
        message += Describe(store->Notices()[i]);
    }
    shown_ = store->Notices().size();
    if (!panel_) Build();
    log::Infof("save notice: {}", message);
    label_->text = message;
    panel_->SetActive(true);
    // A timer left over from an earlier notice would hide the new text early: with notices at 0 s
    // and 10 s, the second would stay up for 2 s instead of 12.
    StopRoutine(hide_);
    Ref<SaveNotice> self(this);
    hide_ = InvokeRealtime(
        [self] {
            if (SaveNotice* n = self.Get())
                if (n->panel_) n->panel_->SetActive(false);
        },
        kShowSeconds);
}

bool SaveNotice::visible() const {
    return panel_ && panel_->activeSelf();
}

std::string SaveNotice::text() const {
    return label_ ? label_->text : std::string();
}

}  // namespace ef::game
