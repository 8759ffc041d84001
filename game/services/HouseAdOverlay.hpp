#pragma once
// HouseAdOverlay: the full-screen house ad on the canvas: a dimmed screen that swallows every
// touch, a card promoting one of the game's own features (tapping it counts as an ad click), a
// countdown and a close button ("关闭", "跳过" once the countdown is over). It only shows what
// HouseAdNetwork tells it; the countdown and the reward are decided there.
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {

class HouseAdOverlay final : public ef::Component {
    EF_COMPONENT(HouseAdOverlay)
  public:
    // Builds the overlay (hidden) on a new canvas under `parent`.
    static HouseAdOverlay* Create(Transform* parent);

    std::function<void()> onClose;
    std::function<void()> onCardClick;

    void Show(const HouseAdCard& card, bool rewarded, int secondsLeft);
    // Whole seconds still to wait; `finished` once the countdown is over.
    void SetCountdown(int secondsLeft, bool finished);
    void Hide();
    bool visible() const;

    ui::Button* closeButton() const { return close_.Get(); }
    ui::Button* cardButton() const { return card_.Get(); }
    const std::string& titleText() const;
    const std::string& countdownText() const;
    const std::string& closeText() const;

  private:
    Ref<GameObject> root_;
    Ref<ui::Button> close_;
    Ref<ui::Text> closeLabel_;
    Ref<ui::Button> card_;
    Ref<ui::Text> title_;
    Ref<ui::Text> body_;
    Ref<ui::Text> countdown_;
    bool rewarded_ = false;
};

}  // namespace ef::game
