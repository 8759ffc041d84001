#pragma once
// RewardInterstitialCountdown: the countdown popup before a rewarded interstitial: a message, the
// heart or magnet picture and "Video starting in {0}s ", counting down in real seconds from
// WaitingTime (a layout value). At zero the callback hears true and the popup closes; closed
// earlier by the player (ClosePopup(false)) it hears false. ClosePopup(true) closes without an
// answer. The facade's rewarded-interstitial entry does nothing in this build, so nothing opens
// it yet; it sits on the level canvas ready for it.
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

enum class RewardInterstitialItemType : int { Heart = 0, Magnet = 1 };

class RewardInterstitialCountdown final : public SceneSingleton<RewardInterstitialCountdown> {
    EF_COMPONENT(RewardInterstitialCountdown)
  public:
    static constexpr const char* kCountdownText = "Video starting in {0}s ";

    int WaitingTime = 5;  // real seconds
    int countTime = 0;
    ef::Ref<ef::ui::Text> textContent;
    ef::Ref<ef::ui::Text> textCountDown;
    ef::Ref<ef::GameObject> content;
    ef::Ref<ef::GameObject> heartItem;
    ef::Ref<ef::GameObject> magnetItem;
    std::function<void(bool)> PlayAds;
    ef::Ref<ef::ui::Button> closeButton;  // the player declines: ClosePopup(false)

    void ShowPopup(const std::string& message, RewardInterstitialItemType itemType,
                   std::function<void(bool)> callback);
    void ClosePopup(bool isDenyAds);
    bool IsOpen() const;

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine CountDown();
    void Hide();
    RoutineHandle countdown_;
};

}  // namespace ef::game
