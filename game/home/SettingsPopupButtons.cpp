/*
 * Flips the stored settings and redraws the popup from them. The switch handlers write the new
 * value, pass it on where something must react, and end in RefreshMarks, which reads the store
 * again, so the marks hold no state of their own. Awake binds the fixed buttons and builds the
 * language row, and `languages_` ties each language to its check mark for later refreshes.
 */
#include "game/home/SettingsPopupButtons.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/localization/UICustomLocalize.hpp"

namespace ef::game {
namespace {

// Looks the manager up on each call instead of keeping a pointer. The result can be null; the
// switch handlers then still store the setting.
AudioManager* Audio() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<AudioManager>(true) : nullptr;
}

// Adds a click listener that runs `handler` on the popup, if the popup still exists by then. An
// unset button is skipped. The handler is copied into the listener, so it must not refer to locals
// of the caller.
template <typename F>
void OnClick(const Ref<ui::Button>& button, SettingsPopupButtons* self, F handler) {
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([ref = Ref<SettingsPopupButtons>(self), handler] {
            if (SettingsPopupButtons* s = ref.Get()) handler(*s);
        });
}

}  // namespace

void SettingsPopupButtons::Awake() {
    // A second run would bind the switches twice, so one click would flip a setting and flip it
    // straight back, and it would build a second language row.
    if (bound_) return;
    bound_ = true;
    OnClick(openButton, this, [](SettingsPopupButtons& s) { s.Setting(); });
    OnClick(closeButton, this, [](SettingsPopupButtons& s) { s.btnXSetting(); });
    OnClick(musicButton, this, [](SettingsPopupButtons& s) { s.MusicClick(); });
    OnClick(soundFXButton, this, [](SettingsPopupButtons& s) { s.SoundFXClick(); });
    OnClick(vibrateButton, this, [](SettingsPopupButtons& s) { s.VibrateClick(); });
    BuildLanguageButtons();
}

void SettingsPopupButtons::OnEnable() {
    RefreshMarks();
}

void SettingsPopupButtons::BuildLanguageButtons() {
    GameObject* list = languageList.Get();
    Scene* scene = gameObject().scene();
    if (!list || !scene) return;
    SceneFileOptions options;
    options.prefabRoot = paths::Content("prefabs");
    const std::vector<std::string>& known = CustomLocalization::knownLanguages();
    for (size_t i = 0; i < known.size(); ++i) {
        const std::string& language = known[i];
        Result<GameObject*> made =
            InstantiatePrefab(languageButtonTemplate, *scene, options, &list->transform());
        // The template is the same for each language, so the first failure ends the loop; buttons
        // made before it stay.
        if (!made) {
            log::Errorf("Settings: the language button {} could not be made: {}",
                        languageButtonTemplate, made.error());
            return;
        }
        GameObject* button = *made;
        // With three languages and a spacing of 320 the centres lie at x = -320, 0 and 320; with
        // two, at -160 and 160.
        button->name = language;
        // One row, centred on the list.
        if (auto* rect = button->GetComponent<ui::RectTransform>())
            rect->anchoredPosition = {
                (static_cast<float>(i) - static_cast<float>(known.size() - 1) / 2) *
                    languageSpacing,
                0};
        if (auto* label = button->GetComponentInChildren<ui::Text>(true)) label->text = language;
        GameObject* check = nullptr;
        // Only direct children are searched, and if several are called "Check" the last one
        // counts.
        for (Transform* c : button->transform().children())
            if (c->gameObject().name == "Check") check = &c->gameObject();
        languages_.emplace_back(language, Ref<GameObject>(check));
        // The capture copies the string although `language` is a reference, so the listener does
        // not depend on the list it came from.
        if (auto* b = button->GetComponent<ui::Button>())
            b->onClick.AddListener([self = Ref<SettingsPopupButtons>(this), language] {
                if (SettingsPopupButtons* s = self.Get()) s->ChooseLanguage(language);
            });
    }
}

void SettingsPopupButtons::Setting() {
    CoreServices::Get().PlaySound(kClickSound);
    home::SetActive(popSetting, true);
    // This component may sit outside the popup, where opening would not trigger OnEnable, so the
    // marks are read again here.
    RefreshMarks();
}

void SettingsPopupButtons::btnXSetting() {
    CoreServices::Get().PlaySound(kClickSound);
    home::SetActive(popSetting, false);
}

void SettingsPopupButtons::MusicClick() {
    const bool on = !GameConfig::UseMusic();
    GameConfig::SetUseMusic(on);
    if (AudioManager* audio = Audio()) audio->MusicOn(!on);
    RefreshMarks();
}

void SettingsPopupButtons::SoundFXClick() {
    const bool on = !GameConfig::UseSoundFX();
    GameConfig::SetUseSoundFX(on);
    if (AudioManager* audio = Audio()) audio->EffectOn(!on);
    // The payload is the new state as a bool, so a listener has to cast the std::any to exactly
    // that type.
    PostEvent(this, EventID::SetSound, std::any(on));
    RefreshMarks();
}

void SettingsPopupButtons::VibrateClick() {
    GameConfig::SetUseVibrate(!GameConfig::UseVibrate());
    RefreshMarks();
}

void SettingsPopupButtons::ChooseLanguage(const std::string& language) {
    CoreServices::Get().PlaySound(kClickSound);
    // The language changes before anything is redrawn; RefreshMarks below compares the buttons
    // with the stored one.
    CustomLocalization::SetLanguage(language);
    if (Scene* scene = gameObject().scene()) {
        std::vector<UICustomLocalize*> labels;
        // Labels from all root objects are gathered before the first one is changed.
        for (GameObject* root : scene->rootObjects())
            root->GetComponentsInChildren<UICustomLocalize>(labels, true);
        for (UICustomLocalize* label : labels) label->Relocalize();
    }
    if (MainMenuManager* home = MainMenuManager::Existing()) home->RefreshTexts();
    RefreshMarks();
}

void SettingsPopupButtons::RefreshMarks() {
    home::SetActive(musicCheck, GameConfig::UseMusic());
    home::SetActive(soundFXCheck, GameConfig::UseSoundFX());
    home::SetActive(vibrateCheck, GameConfig::UseVibrate());
    const std::string current = CustomLocalization::language();
    // The names must match exactly; a current language without a button leaves the whole row
    // unmarked.
    for (const auto& [language, check] : languages_) home::SetActive(check, language == current);
}

void SettingsPopupButtons::VisitFields(FieldVisitor& v) {
    v.Field("popSetting", popSetting);
    v.Field("openButton", openButton);
    v.Field("closeButton", closeButton);
    v.Field("musicButton", musicButton);
    v.Field("soundFXButton", soundFXButton);
    v.Field("vibrateButton", vibrateButton);
    v.Field("musicCheck", musicCheck);
    v.Field("soundFXCheck", soundFXCheck);
    v.Field("vibrateCheck", vibrateCheck);
    v.Field("languageList", languageList);
    v.Field("languageButtonTemplate", languageButtonTemplate);
    v.Field("languageSpacing", languageSpacing);
}

}  // namespace ef::game
