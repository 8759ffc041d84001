#pragma once
// Dialog: the facade's modal dialog (the "OUT OF DATE" and "UPDATE" prompts of CheckInfoApp):
// a title, a text and one or two buttons over a dimmed screen. A button closes the dialog, then
// runs its action. One dialog for the process: Dialog::Instance() builds it from the resource
// template "Dialog" (RegisterTemplate) and keeps it across scene loads.
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SingletonResource.hpp"

namespace ef::game {

class Dialog final : public SingletonResource<Dialog> {
    EF_COMPONENT(Dialog)
  public:
    static constexpr const char* kTemplateName = "Dialog";
    // Registers the template (once; later calls do nothing).
    static void RegisterTemplate();

    void ShowOneButton(const std::string& title, const std::string& message,
                       const std::string& buttonText, std::function<void()> onButton);
    void ShowTwoButtons(const std::string& title, const std::string& message,
                        const std::string& leftText, std::function<void()> onLeft,
                        const std::string& rightText, std::function<void()> onRight);
    void Hide();

    bool visible() const;
    int buttonCount() const { return buttonCount_; }
    std::string title() const;
    std::string message() const;
    // Button 0 is the single button or the left one, 1 the right one.
    std::string ButtonLabel(int index) const;
    ui::Button* button(int index) const;

  private:
    void Press(int index);

    Ref<GameObject> content_;
    Ref<ui::Text> title_;
    Ref<ui::Text> message_;
    Ref<ui::Button> buttons_[2];
    Ref<ui::Text> labels_[2];
    std::function<void()> actions_[2];
    int buttonCount_ = 0;
};

}  // namespace ef::game
