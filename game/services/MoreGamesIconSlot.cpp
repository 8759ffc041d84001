/*
 * Polls in Update until the manager has a list, then takes one game and requests its icon. The
 * slot asks once, so a list loaded later does not change it. The picture may arrive during the
 * request or long after, and a slot destroyed meanwhile ignores it.
 */
#include "game/services/MoreGamesIconSlot.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace ef::game {

void MoreGamesIconSlot::Awake() {
    // An image assigned through the scene's fields wins over the one on this object.
    if (!IconView.Get()) IconView = gameObject().GetComponent<ef::ui::Image>();
    if (auto* button = gameObject().GetComponent<ef::ui::Button>())
        button->onClick.AddListener([self = ef::Ref<MoreGamesIconSlot>(this)] {
            if (MoreGamesIconSlot* s = self.Get()) s->OnClick();
        });
}

void MoreGamesIconSlot::Update() {
    if (_isInited) return;
    MoreGamesManager* m = MoreGamesManager::Existing();
    if (!m || !m->IsMoregameLoaded) return;
    _isInited = true;
    Infor = m->GetGame(IsFeature);
    if (!Infor) {
        gameObject().SetActive(false);
        return;
    }
    if (Infor->IconLink.empty()) return;
    // Set before the request, because LoadPicture may call back at once and clear it.
    IsLoading = true;
    m->LoadPicture(Infor->IconLink,
                   [self = ef::Ref<MoreGamesIconSlot>(this)](const std::string& sprite) {
                       MoreGamesIconSlot* s = self.Get();
                       if (!s) return;
                       s->IsLoading = false;
                       // An empty name means no picture could be had, and the view keeps its
                       // present sprite.
                       if (ef::ui::Image* view = s->IconView.Get(); view && !sprite.empty())
                           view->sprite = sprite;
                   });
}

void MoreGamesIconSlot::OnClick() {
    if (MoreGamesManager* m = MoreGamesManager::Existing(); m && Infor) m->OnClick(*Infor, false);
}

void MoreGamesIconSlot::VisitFields(ef::FieldVisitor& v) {
    v.Field("IsFeature", IsFeature);
    v.Field("IconView", IconView);
}

}  // namespace ef::game
