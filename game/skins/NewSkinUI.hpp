#pragma once
// NewSkinUI: the new-skin popup "NewSkinPage", which the home screen opens first while a rescued
// skin waits in "NewSkinID". The previews wear that skin; a rewarded video gets it (owned and
// selected at once), after which "next" starts the next level. Closing without the video shows
// an interstitial first. Either way closing clears "NewSkinID" and lets the home screen lay
// itself out.
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

class NewSkinUI final : public ef::Component {
    EF_COMPONENT(NewSkinUI)
  public:
    static constexpr const char* kOpenEvent = "OpenRecuePopupLv_";
    static constexpr const char* kCloseEvent = "CloseRecuePopupLv_";
    static constexpr const char* kYeahSound = "Yeah";
    static constexpr float kBackButtonDelay = 3;  // scaled seconds
    static constexpr float kNextButtonDelay = 1;

    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    ef::Ref<ef::GameObject> backButton, getButton, nextButton;
    bool getAdSkin = false;  // the skin was earned in this popup

    void GetSkin();
    void ClosePopup();
    void NextClick();
    void NextClickInGame();
    void ShowBackButton();
    void ShowNextButton();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Leave();
    bool bound_ = false;
    ef::RoutineHandle backRoutine_;
};

}  // namespace ef::game
