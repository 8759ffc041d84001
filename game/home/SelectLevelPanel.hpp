#pragma once
// SelectLevelPanel: the level list page ("SelectLevelPage"): pages of ten tiles in a snapping
// scroll view (`simple`), the progress read-out ("LastestLevel" + "/150"), the arrows and the
// close button. Each enable shows the page of the first level not won yet and sets the arrows;
// the arrows turn the pages, and every page change sets them again: no arrow with 0 or 1 pages,
// only the right one on the first page, only the left one on the last.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace ef::ui

namespace ef::game {

class SelectLevelPanel final : public ef::Component {
    EF_COMPONENT(SelectLevelPanel)
  public:
    static constexpr int kTilesPerPage = 10;

    ef::Ref<ef::GameObject> itemSelectLevel;  // the pages' container (the scroll content)
    ef::Ref<ef::ui::Text> levelProgressText;
    ef::Ref<ef::ui::Button> closeButton;
    ef::Ref<ef::ui::Button> arrowPageLeftButton, arrowPageRightButton;
    ef::Ref<ef::ui::ScrollRect> simple;

    void Init();
    void CheckArrow();
    // Arrows for `pages` panels with `current` shown (the rule above).
    static void ArrowsFor(int pages, int current, bool& left, bool& right);
    void CloseButtonClick();

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool bound_ = false;
};

}  // namespace ef::game
