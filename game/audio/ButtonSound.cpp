#include "game/audio/ButtonSound.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/audio/AudioManager.hpp"

namespace ef::game {

void ButtonSound::Awake() {
    toggle = gameObject().GetComponent<ef::ui::Toggle>();
    if (auto* button = gameObject().GetComponent<ef::ui::Button>()) {
        button->onClick.AddListener([] {
            if (AudioManager* m = AudioManager::Instance()) m->Shot("button");
        });
    }
}

void ButtonSound::OnEnable() {
    ef::ui::Toggle* t = toggle.Get();
    if (!t || isVibrate) return;
    bool on = (isMusic ? AudioManager::musicVolume() : AudioManager::sfxVolume()) == 0.0f;
    if (isAll) on = AudioManager::IsMute();
    // Display only: the toggle's own handlers (wired to MusicOn, EffectOn ...) must not
    // rewrite the setting it is showing.
    t->SetIsOnWithoutNotify(on);
}

void ButtonSound::VibrateOn(bool) {}

void ButtonSound::VisitFields(ef::FieldVisitor& v) {
    v.Field("isMusic", isMusic);
    v.Field("isAll", isAll);
    v.Field("isVibrate", isVibrate);
}

}  // namespace ef::game
