#pragma once
// Dropdown: a button showing the chosen option; a click opens the list of options below it,
// a click on an option chooses it and closes the list, a click anywhere else closes it.
// The open list and a full-window click blocker beneath it are built as the last children of
// the canvas's root (so they draw and catch the pointer above everything) and destroyed when
// the list closes. onValueChanged runs with the new index whenever the value changes.
#include <string>
#include <vector>

#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::ui {

class Dropdown final : public Selectable, public IPointerClickHandler {
    EF_COMPONENT(Dropdown)
  public:
    std::vector<std::string> options;
    Ref<Text> captionText;  // shows options[value]
    float itemHeight = 0;   // canvas units; 0 = the dropdown's own height
    float itemFontSize = 28;
    std::string listSprite, itemSprite;  // empty: plain rectangles
    Color listColor{0.15f, 0.15f, 0.15f, 1};
    Color itemColor{0.25f, 0.25f, 0.25f, 1};
    Color selectedItemColor{0.35f, 0.45f, 0.65f, 1};
    Color itemTextColor = Color::White();
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; -1 only while there are none.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's items (children of the list object), for tests and layout code.
    GameObject* listObject() const { return list_.Get(); }

    void Start() override { RefreshShownValue(); }
    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

  private:
    void Set(int index, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace ef::ui
