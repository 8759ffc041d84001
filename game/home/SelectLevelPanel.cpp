/*
 * Fills the level list page on each enable: progress text first, then the jump to the next level's
 * page, then the arrows. An arrow click only asks the scroll view to turn; the view's page-changed
 * event leads back to CheckArrow, so the arrows follow the view and not the click. The listeners
 * are added once, in Awake.
 */
#include "game/home/SelectLevelPanel.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLayout.hpp"

namespace ef::game {
namespace {

constexpr const char* kClickSound = "Click";

void Show(const Ref<ui::Button>& button, bool visible) {
    if (ui::Button* b = button.Get()) b->gameObject().SetActive(visible);
}

}  // namespace

void SelectLevelPanel::Awake() {
    // A second run would add every listener twice, and one arrow click would then turn two pages.
    if (bound_) return;
    bound_ = true;
    const Ref<SelectLevelPanel> self(this);
    if (ui::Button* b = closeButton.Get())
        b->onClick.AddListener([self] {
            if (SelectLevelPanel* p = self.Get()) p->CloseButtonClick();
        });
    if (ui::Button* b = arrowPageLeftButton.Get())
        b->onClick.AddListener([self] {
            SelectLevelPanel* p = self.Get();
            if (!p || !p->simple) return;
            CoreServices::Get().PlaySound(kClickSound);
            p->simple->PreviousPage();
        });
    if (ui::Button* b = arrowPageRightButton.Get())
        b->onClick.AddListener([self] {
            SelectLevelPanel* p = self.Get();
            if (!p || !p->simple) return;
            CoreServices::Get().PlaySound(kClickSound);
            p->simple->NextPage();
        });
    if (ui::ScrollRect* s = simple.Get())
        s->onPageChanged.AddListener([self](int) {
            if (SelectLevelPanel* p = self.Get()) p->CheckArrow();
        });
}

void SelectLevelPanel::OnEnable() {
    Init();
}

void SelectLevelPanel::Init() {
    home::SetText(levelProgressText,
                  std::to_string(GameConfig::LastestLevel()) + "/" + std::to_string(kLevelCount));
    if (ui::ScrollRect* s = simple.Get(); s && s->PageCount() > 0) {
        // With 0 levels won, next is 1 and the page (1 - 1) / 10 = 0; with 10 won, next is 11 and
        // the page 1. The upper clamp keeps a player who has won everything on the last level's
        // page instead of one past it.
        const int next = std::clamp(GameConfig::LevelUnlocked() + 1, 1, kLevelCount);
        s->GoToPage((next - 1) / kTilesPerPage, /*animate=*/false);
    }
    // Called directly instead of waiting for a page change, so the arrows are also set when there
    // is no scroll view or it has no pages.
    CheckArrow();
}

void SelectLevelPanel::ArrowsFor(int pages, int current, bool& left, bool& right) {
    // One page has nowhere to turn to: no arrow, as with none.
    left = pages > 1 && current > 0;
    right = pages > 1 && current < pages - 1;
}

void SelectLevelPanel::CheckArrow() {
    const ui::ScrollRect* s = simple.Get();
    bool left = false, right = false;
    if (s) {
        // With no pages the upper bound becomes max(0, -1) = 0: std::clamp needs a low bound that
        // is not above the high one.
        const int pages = s->PageCount();
        // A jump asked for before the first layout reports its page only then.
        ArrowsFor(pages, std::clamp(s->CurrentPage(), 0, std::max(0, pages - 1)), left, right);
    }
    Show(arrowPageLeftButton, left);
    Show(arrowPageRightButton, right);
}

void SelectLevelPanel::CloseButtonClick() {
    CoreServices::Get().PlaySound(kClickSound);
    if (UIManager* ui = UIManager::Instance()) ui->ShowDefaultPage();
}

void SelectLevelPanel::VisitFields(FieldVisitor& v) {
    v.Field("itemSelectLevel", itemSelectLevel);
    v.Field("levelProgressText", levelProgressText);
    v.Field("closeButton", closeButton);
    v.Field("arrowPageLeftButton", arrowPageLeftButton);
    v.Field("arrowPageRightButton", arrowPageRightButton);
    v.Field("simple", simple);
}

}  // namespace ef::game
