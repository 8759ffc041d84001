/*
 * Turns a press of the button on the same object into a sound followed by the settings page, both
 * requested through shared services.
 */
#include "game/home/HomeSettingsButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"
#include "game/home/MainMenuManager.hpp"

namespace ef::game {

void HomeSettingsButton::Awake() {
    // A second Awake would add a second listener, and one press would then play the sound and open
    // the page twice.
    if (bound_) return;
    bound_ = true;
    if (auto* b = gameObject().GetComponent<ui::Button>())
        b->onClick.AddListener([self = Ref<HomeSettingsButton>(this)] {
            if (HomeSettingsButton* s = self.Get()) s->SettingClick();
        });
}

void HomeSettingsButton::SettingClick() {
    CoreServices::Get().PlaySound(kSound);
    MainMenuManager::ShowPage(kSettingPage);
}

}  // namespace ef::game
