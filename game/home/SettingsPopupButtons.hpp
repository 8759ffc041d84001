#pragma once
// SettingsPopupButtons: the settings popup (`popSetting`): Setting() opens it, btnXSetting()
// closes it (sound "Click" both). Inside it: music, sound effects and haptics switches (each
// with its check mark, stored in "UseMusic", "UseSoundFX", "UseVibrate" and applied to the
// audio at once) and the language choice: one button per language of the translation table,
// made from `languageButtonTemplate` under `languageList`; the chosen one is marked, and a
// choice relabels every translated label and the home screen's texts at once.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

class SettingsPopupButtons final : public ef::Component {
    EF_COMPONENT(SettingsPopupButtons)
  public:
    static constexpr const char* kClickSound = "Click";

    ef::Ref<ef::GameObject> popSetting;
    ef::Ref<ef::ui::Button> openButton, closeButton;
    ef::Ref<ef::ui::Button> musicButton, soundFXButton, vibrateButton;
    ef::Ref<ef::GameObject> musicCheck, soundFXCheck, vibrateCheck;
    ef::Ref<ef::GameObject> languageList;  // the language buttons' parent
    // A button with a Text child (the language's own name) and a child "Check".
    std::string languageButtonTemplate = "ui/home/LanguageButton";
    float languageSpacing = 320;  // canvas units between the language buttons' centres

    void Setting();
    void btnXSetting();
    void MusicClick();
    void SoundFXClick();
    void VibrateClick();
    // Selects `language` (a column of the table) and relabels the screen.
    void ChooseLanguage(const std::string& language);
    // The switches' and the languages' marks as stored now.
    void RefreshMarks();

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void BuildLanguageButtons();
    bool bound_ = false;
    std::vector<std::pair<std::string, ef::Ref<ef::GameObject>>> languages_;
};

}  // namespace ef::game
