/*
 * Builds a one-button strip on its own canvas and lets its owner set the text, edge and
 * visibility. Create must come first, since it fills the references the other methods use; they
 * skip the widget work when a reference is empty. Taps are passed on through onClick, and the
 * strip decides nothing itself.
 */
#include "game/services/HouseAdBanner.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/ServicesUi.hpp"

namespace ef::game {

HouseAdBanner* HouseAdBanner::Create(Transform* parent) {
    ui::Canvas* canvas =
        ServicesUi::CreateCanvas("HouseAdBanner", parent, ServicesUi::kBannerOrder);
    auto* banner = canvas->gameObject().AddComponent<HouseAdBanner>();
    banner->root_ = &canvas->gameObject();
    ui::Button* strip = ServicesUi::CreateButton("Strip", &canvas->transform(), {0.5f, 1},
                                                 {kWidth, kHeight}, {0, 0}, "", [banner] {
                                                     // onClick is read at the moment of the tap, so the
                                                     // owner can set, replace or clear it after Create;
                                                     // an empty one makes the tap do nothing.
                                                     if (banner->onClick) banner->onClick();
                                                 });
    strip->gameObject().GetComponent<ui::Image>()->color = {0.12f, 0.14f, 0.22f, 0.95f};
    banner->strip_ = strip->gameObject().GetComponent<ui::RectTransform>();
    banner->label_ = strip->gameObject().GetComponentInChildren<ui::Text>();
    canvas->gameObject().SetActive(false);
    return banner;
}

void HouseAdBanner::SetText(const std::string& text) {
    if (label_) label_->text = LanguageManager::Text(text);
}

void HouseAdBanner::SetPosition(AdViewPosition position) {
    // Stored before the strip is checked, so position() reports the last request even if there is
    // no strip to move.
    position_ = position;
    ui::RectTransform* r = strip_.Get();
    if (!r) return;
    // Anchors run from 0 at the left to 1 at the right, and from 0 at the bottom to 1 at the top:
    // BottomRight is {1, 0}.
    Vec2 anchor{0.5f, 1};
    switch (position) {
        case AdViewPosition::TopCenter:
            anchor = {0.5f, 1};
            break;
        case AdViewPosition::BottomCenter:
            anchor = {0.5f, 0};
            break;
        case AdViewPosition::TopLeft:
            anchor = {0, 1};
            break;
        case AdViewPosition::TopRight:
            anchor = {1, 1};
            break;
        case AdViewPosition::BottomLeft:
            anchor = {0, 0};
            break;
        case AdViewPosition::BottomRight:
            anchor = {1, 0};
            break;
    }
    r->Place(anchor, {kWidth, kHeight}, {0, 0}, anchor);
}

void HouseAdBanner::SetVisible(bool visible) {
    if (root_) root_->SetActive(visible);
}

bool HouseAdBanner::visible() const {
    return root_ && root_->activeSelf();
}

}  // namespace ef::game
