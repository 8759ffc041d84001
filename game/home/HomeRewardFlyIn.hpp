#pragma once
// HomeRewardFlyIn: the home screen's reward fly-in. ShowFlying pops the "+N" popup with the
// item's icon and sends icons from it into the top bar's coin, heart or magnet counter, playing
// "Diamon" per icon, with in-out-bounce easing.
//
// The whole amount is credited to the store when the fly-in starts, so leaving the screen while
// icons are still in the air loses nothing and no split into ten icons drops a remainder (25
// coins add 25). The icons only animate the read-out: until an icon lands, its share is held
// back from the top bar (Pending), and each landing posts UpdateCoin or UpdateMagnetTime so the
// counters tick up with the icons.
//
// Timings (scaled seconds): 0.5 before the first icon, 0.5 per flight, 0.1 between coin icons,
// 0.3 between hearts; the popup hides 0.5 after the last running sequence ends; the magnet
// counter, when it was hidden before a magnet reward, hides again 1 after that.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/level/FlyingItemType.hpp"

namespace ef::ui {
class Image;
class Text;
}  // namespace ef::ui

namespace ef::game {

class HomeRewardFlyIn final : public SceneSingleton<HomeRewardFlyIn> {
    EF_COMPONENT(HomeRewardFlyIn)
  public:
    static constexpr const char* kLandSound = "Diamon";
    static constexpr float kStartDelay = 0.5f;      // seconds before the first icon
    static constexpr float kFlightSeconds = 0.5f;   // one icon's flight
    static constexpr float kCoinInterval = 0.1f;    // between coin icons
    static constexpr float kHeartInterval = 0.3f;   // between heart icons
    static constexpr float kMagnetInterval = 0.1f;  // after the magnet icon
    static constexpr float kPopupHideDelay = 0.5f;
    static constexpr float kMagnetCounterHideDelay = 1;

    ef::Ref<ef::GameObject> content;  // the popup; the icons start at its position
    ef::Ref<ef::ui::Image> itemImage;
    ef::Ref<ef::ui::Text> itemCountText;
    std::vector<std::string> itemSprites;              // 0 coin, 1 heart, 2 magnet
    std::vector<ef::Ref<ef::GameObject>> coinsEffect;  // the coin icons, reused
    std::string heartFlying = "ui/fakes/HeartFake";    // prefabs, one per flight
    std::string magnetFlying = "ui/fakes/MagnetFake";
    ef::Ref<ef::GameObject> coinTarget, heartTarget, magnetTarget;
    int clickCount = 0;

    // Credits `count` of `type` now and starts its fly-in. A count of 0 or less does nothing.
    void ShowFlying(FlyingItemType type, int count);
    // The fly-in of an amount the store already holds (a claim credited it in its own store
    // transaction, together with what marks the claim as made).
    void ShowCredited(FlyingItemType type, int count);

    // The part of the credited amount whose icons have not landed yet.
    int Pending(FlyingItemType type) const { return pending_[Index(type)]; }
    // The stored amount less Pending: what the top bar shows.
    static float Shown(FlyingItemType type);

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    static int Index(FlyingItemType type) { return static_cast<int>(type); }
    ef::Routine Coins(int count);
    ef::Routine Hearts(int count);
    ef::Routine Magnet(int seconds);
    ef::Routine HidePopupLater(bool magnet);
    // One icon from the popup to `target`; `onLanded` when it arrives.
    void Fly(ef::GameObject& icon, ef::GameObject* target, std::function<void()> onLanded);
    ef::GameObject* SpawnIcon(const std::string& prefab);
    void Land(FlyingItemType type, int amount);
    void EndSequence(bool magnet);

    std::array<int, 3> pending_{0, 0, 0};
    ef::RoutineHandle hideRoutine_;
    bool magnetCounterWasHidden_ = false;
};

}  // namespace ef::game
