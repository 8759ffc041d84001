/*
 * Builds and drives a modal prompt with one or two buttons. The template makes only a canvas with
 * the component; the panel, labels and buttons are created on the first show and reused, with
 * later calls replacing texts, actions and layout. Every click goes through Press, which looks up
 * the current action by button index. buttonCount_ tells the accessors which buttons are in use,
 * and it is 0 until something has been shown.
 */
#include "game/services/Dialog.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ResourceTemplates.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/ServicesUi.hpp"

namespace ef::game {
namespace {

constexpr float kButtonGap = 360;  // canvas units between the centres of two buttons

GameObject* BuildDialog(Scene& scene) {
    GameObject* root = scene.CreateGameObject(Dialog::kTemplateName);
    ServicesUi::MakeCanvas(*root, ServicesUi::kDialogOrder);
    root->AddComponent<Dialog>();
    return root;
}

}  // namespace

void Dialog::RegisterTemplate() {
    if (ResourceTemplates::Has(kTemplateName)) return;
    ResourceTemplates::Register(kTemplateName, BuildDialog);
}

// Reuses the two-button path and then overrides its result, so the call has to come first: it
// resets the count, both positions and the second button's visibility. Afterwards button 1 is
// hidden and the accessors treat it as absent, while button 0 moves to the centre.
void Dialog::ShowOneButton(const std::string& title, const std::string& message,
                           const std::string& buttonText, std::function<void()> onButton) {
    ShowTwoButtons(title, message, buttonText, std::move(onButton), "", nullptr);
    buttonCount_ = 1;
    if (buttons_[1]) buttons_[1]->gameObject().SetActive(false);
    if (buttons_[0])
        buttons_[0]->gameObject().GetComponent<ui::RectTransform>()->anchoredPosition = {0, 60};
}

void Dialog::ShowTwoButtons(const std::string& title, const std::string& message,
                            const std::string& leftText, std::function<void()> onLeft,
                            const std::string& rightText, std::function<void()> onRight) {
    // The widgets are built once. Both buttons are always created, even when the first prompt
    // needs only one.
    if (!content_) {
        ServicesUi::CreateFill("Dim", &transform(), {0, 0, 0, 0.6f});
        ui::Image* panel = ServicesUi::CreatePanel("Panel", &transform(), {0.5f, 0.5f}, {1100, 640},
                                                   {0, 0}, {0.14f, 0.17f, 0.27f, 1});
        content_ = &panel->gameObject();
        ui::Image* head = ServicesUi::CreatePanel("Title", &panel->transform(), {0.5f, 1},
                                                  {1100, 130}, {0, 0}, {0.95f, 0.45f, 0.1f, 1});
        title_ = ServicesUi::CreateLabel("TitleText", &head->transform(), "", 60);
        ui::Image* body = ServicesUi::CreatePanel("Body", &panel->transform(), {0.5f, 0.5f},
                                                  {980, 300}, {0, 20}, {0, 0, 0, 0});
        message_ = ServicesUi::CreateLabel("MessageText", &body->transform(), "", 40);
        for (int i = 0; i < 2; ++i) {
            // The handler captures the index rather than an action, so later prompts can change
            // what a button does without rewiring it.
            ui::Button* b = ServicesUi::CreateButton(i == 0 ? "Button0" : "Button1",
                                                     &panel->transform(), {0.5f, 0}, {300, 110},
                                                     {0, 60}, "", [this, i] { Press(i); });
            buttons_[i] = b;
            labels_[i] = b->gameObject().GetComponentInChildren<ui::Text>();
        }
    }
    // The callers' texts are keys of the translation table (a remote text without a row shows
    // as it came).
    title_->text = LanguageManager::Text(title);
    message_->text = LanguageManager::Text(message);
    labels_[0]->text = LanguageManager::Text(leftText);
    labels_[1]->text = LanguageManager::Text(rightText);
    actions_[0] = std::move(onLeft);
    actions_[1] = std::move(onRight);
    buttonCount_ = 2;
    // The centres sit at -180 and 180; with buttons 300 wide that leaves 60 units between their
    // edges. The position is set on every call because a one-button prompt moves button 0 to the
    // centre.
    buttons_[0]->gameObject().GetComponent<ui::RectTransform>()->anchoredPosition = {
        -kButtonGap / 2, 60};
    buttons_[1]->gameObject().GetComponent<ui::RectTransform>()->anchoredPosition = {kButtonGap / 2,
                                                                                     60};
    // An earlier one-button prompt may have switched this button off.
    buttons_[1]->gameObject().SetActive(true);
    gameObject().SetActive(true);
}

void Dialog::Hide() {
    gameObject().SetActive(false);
}

// The action is copied because it may show another prompt, which overwrites actions_ while it is
// still running. Hiding comes first for the same reason: done afterwards, it would close the
// prompt the action had just opened.
void Dialog::Press(int index) {
    auto action = actions_[index];
    Hide();
    if (action) action();
}

// The object can be active before its first prompt, so the content must exist as well.
bool Dialog::visible() const {
    return gameObject().activeSelf() && content_;
}

// Gives the text as displayed, after translation, not the key the caller passed; empty before the
// first prompt.
std::string Dialog::title() const {
    return title_ ? title_->text : std::string();
}

std::string Dialog::message() const {
    return message_ ? message_->text : std::string();
}

// The bound is the number of buttons in use, not the array size: after a one-button prompt index 1
// gives an empty string although its label still exists.
std::string Dialog::ButtonLabel(int index) const {
    if (index < 0 || index >= buttonCount_ || !labels_[index]) return {};
    return labels_[index]->text;
}

ui::Button* Dialog::button(int index) const {
    if (index < 0 || index >= buttonCount_) return nullptr;
    return buttons_[index].Get();
}

}  // namespace ef::game
