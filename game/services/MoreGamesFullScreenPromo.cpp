/*
 * Builds the promotion in code as a canvas with a dimmed background, a picture that is also a
 * button, and a close button that starts hidden. Start sets the timer that reveals the close
 * button. Taps on the picture go to MoreGamesManager and leave the promotion open. Close only
 * destroys the object, and OnDestroy runs the callback, so both ways of ending share one path.
 */
#include "game/services/MoreGamesFullScreenPromo.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::game {

namespace {
constexpr int kAboveEverything = 1000;  // canvas order
}

MoreGamesFullScreenPromo* MoreGamesFullScreenPromo::Create(ef::Scene& scene,
                                                           const MoreGamesEntry& game,
                                                           const std::string& picture,
                                                           std::function<void()> onClosed) {
    ef::GameObject* go = scene.CreateGameObject("MoreGamesFullScreenPromo");
    // Kept inactive until the entry, the callback and both buttons are in place, and switched on
    // as the last step.
    go->SetActive(false);
    auto* root = go->AddComponent<ef::ui::RectTransform>();
    go->AddComponent<ef::ui::Canvas>()->sortingOrder = kAboveEverything;
    auto* scaler = go->AddComponent<ef::ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    auto* promo = go->AddComponent<MoreGamesFullScreenPromo>();
    promo->Infor = game;
    promo->onClosed_ = std::move(onClosed);

    ef::ui::RectTransform* dim = ef::ui::RectTransform::Create("Dim", root);
    // Anchors at opposite corners with no extra size stretch this layer over the whole root.
    dim->anchorMin = {0, 0};
    dim->anchorMax = {1, 1};
    dim->sizeDelta = {0, 0};
    dim->gameObject().AddComponent<ef::ui::Image>()->color = {0, 0, 0, 0.8f};
    ef::ui::RectTransform* pic = ef::ui::RectTransform::Create("Img", root);
    pic->Place({0.5f, 0.5f}, {1500, 900});
    auto* img = pic->gameObject().AddComponent<ef::ui::Image>();
    img->sprite = picture;
    promo->Img = img;
    auto* download = pic->gameObject().AddComponent<ef::ui::Button>();
    // The listener holds a Ref and checks it, because the promotion or the manager may be gone
    // when the tap arrives.
    download->onClick.AddListener([ref = ef::Ref<MoreGamesFullScreenPromo>(promo)] {
        MoreGamesFullScreenPromo* p = ref.Get();
        if (MoreGamesManager* m = MoreGamesManager::Existing(); p && m) m->OnClick(p->Infor, true);
    });
    ef::ui::RectTransform* close = ef::ui::RectTransform::Create("Close", root);
    // The centred picture is 1500 wide, so its right edge is at 750. A button 110 wide centred at
    // 800 begins at 745 and covers only a sliver of the download area.
    close->Place({0.5f, 0.5f}, {110, 110}, {800, 440});
    close->gameObject().AddComponent<ef::ui::Image>()->sprite = "art/ui/hud/icon_cross";
    auto* closeButton = close->gameObject().AddComponent<ef::ui::Button>();
    closeButton->onClick.AddListener([ref = ef::Ref<MoreGamesFullScreenPromo>(promo)] {
        if (MoreGamesFullScreenPromo* p = ref.Get()) p->Close();
    });
    promo->closeBtn = closeButton;
    close->gameObject().SetActive(false);
    go->SetActive(true);
    return promo;
}

void MoreGamesFullScreenPromo::Start() {
    InvokeRealtime(
        [this] {
            if (ef::ui::Button* b = closeBtn.Get()) b->gameObject().SetActive(true);
        },
        kCloseDelay);
}

void MoreGamesFullScreenPromo::Close() {
    ef::GameObject::Destroy(&gameObject());
}

void MoreGamesFullScreenPromo::OnDestroy() {
    // The callback is moved out before it runs, so re-entry cannot run it twice. A moved-from
    // function has no specified content, hence the explicit nullptr.
    if (auto done = std::move(onClosed_)) {
        onClosed_ = nullptr;
        done();
    }
}

}  // namespace ef::game
