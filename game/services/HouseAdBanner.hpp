#pragma once
// HouseAdBanner: the house banner, a strip at the top or bottom edge of the canvas promoting
// one of the game's own features. Tapping it counts as a banner click.
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdNetwork.hpp"

namespace ef::game {

class HouseAdBanner final : public ef::Component {
    EF_COMPONENT(HouseAdBanner)
  public:
    static constexpr float kHeight = 110;  // canvas units
    static constexpr float kWidth = 1000;  // canvas units

    // Builds the strip (hidden) on a new canvas under `parent`.
    static HouseAdBanner* Create(Transform* parent);

    std::function<void()> onClick;

    void SetText(const std::string& text);
    void SetPosition(AdViewPosition position);
    void SetVisible(bool visible);
    bool visible() const;
    AdViewPosition position() const { return position_; }

  private:
    Ref<GameObject> root_;
    Ref<ui::RectTransform> strip_;
    Ref<ui::Text> label_;
    AdViewPosition position_ = AdViewPosition::TopCenter;
};

}  // namespace ef::game
