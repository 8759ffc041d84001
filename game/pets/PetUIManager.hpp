#pragma once
// PetUIManager: the pet page ("PetPage") of the home screen. The player browses the pets,
// unlocks one by watching its number of rewarded videos, selects or deselects the pet that goes
// into the levels, and collects the coins the owned pets produce.
//
// Opening the page shows max("SelectedPet", 0), fills the tiles from PetsData (tiles beyond the
// pets are hidden), dresses the two character previews, takes over "OpenPetUI" (the hatching
// time, once pet 0 is owned) as the reference of the coin count, credits the coins produced
// since the reference (PetCoins: wall-clock seconds, never below 0, at most this run's game
// time) and, while a pet is owned, runs the production loop: "coin_up" then "idle" on the coin
// pet, the saved coins shown, the hand hint checked, 5 s of real time, one more step of coins.
// Closing the page keeps its wall-clock time as the next reference for this run.
//
// Collecting pays "CoinPetSaved": from PetCoins::kFlyInFrom coins through the home fly-in,
// below it straight into "Gold"; the payment and the zeroed saving are one store transaction,
// so a process killed in between neither loses nor doubles them.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class RectTransform;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class PetItemUI;
class PetsData;

class PetUIManager final : public SceneSingleton<PetUIManager> {
    EF_COMPONENT(PetUIManager)
  public:
    static constexpr const char* kOpenPetUIKey = "OpenPetUI";
    static constexpr const char* animCoinPet_Idle = "idle";
    static constexpr const char* animCoinPet_CoinUp = "coin_up";
    static constexpr const char* kClickSound = "Click";
    static constexpr const char* kCollectSound = "ClickCoinPet";
    static constexpr float kStepSeconds = 5;   // real time between two production steps
    static constexpr int kHandFrom = 500;      // saved coins above which the hand points
    static constexpr float maxWithLine = 243;  // canvas units: the full progress bar
    static constexpr float kVfxFlightSeconds = 1;
    static constexpr float kVfxHideDelay = 0.5f;

    // The wall-clock time the page was last closed in this run (epoch seconds as text); empty
    // until then.
    static inline std::string lastTimes;

    int coinsPerSec = 0;
    ef::Ref<ef::ui::SkeletonImage> skeletonCoinPets;
    std::string currentAnimCoinPets;
    ef::Ref<ef::GameObject> btnHandTutorial;
    ef::Ref<ef::ui::Text> coinCanCollecText;
    std::vector<ef::Ref<PetItemUI>> petItemUIs;
    ef::Ref<ef::ui::SkeletonImage> skeletonPetsFire, skeletonPetsIce;
    ef::Ref<ef::ui::SkeletonImage> skeletonPlayerFire, skeletonPlayerIce;
    ef::Ref<ef::ui::Text> txt_NamePetProfile, txt_DescriptionProfile, txt_ValueAdsProfile,
        txt_ValuePerCoins;
    ef::Ref<ef::ui::Button> btn_Ads, btn_Select, btn_UnSelect, btn_Collect, btn_Close;
    ef::Ref<ef::GameObject> objPerCoins;
    ef::Ref<ef::GameObject> glowCircleVFX;
    ef::Ref<ef::ui::RectTransform> lineProgress;
    ef::Ref<ef::GameObject> progress;
    int indexIdPetSelect = 0;
    ef::Ref<ef::GameObject> vfx;

    void SetSelectPet(int id);
    void ClickBtnAds();
    void ClickBtnSelect();
    void ClickBtnUnSelect();
    void ClaimCoin();
    void ClosePanel();
    void CheckCoinPerSec(bool isEnabled);
    void CheckCoinCollect(bool isEnabled);
    void CheckShowHand();
    void ShowEffUnlockPet(int idPet);
    void HideVfx();
    // A video for the shown pet came back: one step of progress, and at the last one the pet is
    // owned and selected.
    void VideoWatched(int idPet);

    const PetsData& Data() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine ProductionLoop();
    void PlayCoinPet(const char* animation, bool loop);
    void ShowSaved();
    void DressCharacters();

    ef::RoutineHandle loop_;
    bool videoPending_ = false;
};

}  // namespace ef::game
