#pragma once
// ArenaRewardFlyIn: the arena's coin fly-ins. World coins burst from a defeated enemy and fly
// to the coin counter (AddCoins, decoration only: the rules add the step's coins to
// "CurrentGoldEarnStep" themselves); interface coins fly from a "+amount" popup into the top
// bar when coins are paid out (ShowItemAdd).
//
// Paid-out coins are credited to "Gold" at once, before any icon flies: leaving the arena
// while the icons are in the air must not lose them. The icons only show the payment. Both
// kinds of coin come from pools of `maxCoins` made at start; coins beyond the pool are not drawn.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "engine/tween/Easing.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/level/FlyingItemType.hpp"

namespace ef::ui {
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class ArenaRewardFlyIn : public SceneSingleton<ArenaRewardFlyIn> {
    EF_COMPONENT(ArenaRewardFlyIn)
  public:
    static constexpr float kDropDistance = 0.5f;  // world units
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kUiFlightSeconds = 0.5f;
    static constexpr float kUiLaunchInterval = 0.1f;
    static constexpr const char* kCoinSprite = "art/ui/hud/icon_coin";

    int maxCoins = 20;
    ef::Ref<ef::GameObject> target;                    // where world coins fly
    ef::Ref<ef::ui::RectTransform> uiCoinLayer;        // full-screen layer of interface coins
    ef::Ref<ef::ui::RectTransform> mainCoinBarTarget;  // the top bar's coin icon
    ef::Ref<ef::GameObject> rewardCoinPopup;
    ef::Ref<ef::ui::RectTransform> itemImage;  // the popup's coin icon
    ef::Ref<ef::ui::Text> itemCountText;
    float minAnimDuration = 0.5f;  // seconds
    float maxAnimDuration = 0.9f;
    float spread = 1;  // world units either side
    ef::Ease easeType = ef::Ease::InOutQuad;

    // `amount` world coins from `position`.
    void AddCoins(ef::Vec3 position, int amount);
    // Credits `value` coins now, then flies `amountItem` icons from the popup into the top
    // bar; `callBack` runs once every icon has landed. Other item types are not paid here.
    void ShowItemAdd(FlyingItemType type, int amountItem, int value,
                     std::function<void()> callBack = nullptr);
    int CoinsInFlight() const { return inFlight_; }

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine WaitForLanding(std::function<void()> callBack);
    std::deque<ef::Ref<ef::GameObject>> coinsQueue;
    std::deque<ef::Ref<ef::GameObject>> coinsUIQueue;
    int inFlight_ = 0;
    ef::RoutineHandle popup_;
};

}  // namespace ef::game
