#pragma once
// MainMenuManager: the home screen's controller (scene 1, page "HomePage").
//
// Each time the home page is enabled it runs the entry sequence: music "BG", the level and
// video read-outs, time scale 1, the magnet-time read-out (kept current by UpdateMagnetTime),
// the play buttons' labels, the pet-shop tutorial when one is due, and 0.2 s later (scaled)
// SetElements, which shows at most one popup (new skin, lottery, daily reward, word completed)
// or lays out the plain screen (SetHomeData). The popups call SetHomeData when they close.
//
// The outcome of the last level (the MainMenuFlags) is read once per home visit: the first
// entry takes it (isWin, isLose, isHome and the collected coins) and marks it consumed; a later
// entry of the same visit, after the plain layout was made (back from the level list), is a
// plain visit, so nothing of the win is granted twice. Starting a level or the arena clears the
// mark. A win shows the completed banner for a few seconds; 0.4 s in, the celebration pays the
// level's coins through the fly-in (once: collectedWinGold is zeroed) and asks for a review at
// levels 16, 24, 32, ... while the game is not rated. The level list button stays on the screen
// after a win or a loss too: it is the way to replay a level.
//
// Rewarded-video buttons are not interactable from the request until its answer, so a double
// tap asks (and pays) once. Popups the scene does not have are passed over, and pages it
// does not have show "ComingSoonPage" with a warning (ShowPage).
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/level/FlyingItemType.hpp"
#include "game/services/AnalyticsTags.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

class MainMenuManager final : public SceneSingleton<MainMenuManager> {
    EF_COMPONENT(MainMenuManager)
  public:
    static constexpr const char* kMusic = "BG";
    static constexpr const char* kClickSound = "Click";
    static constexpr const char* kWinSound = "Win";
    static constexpr const char* kNewSkinPage = "NewSkinPage";
    static constexpr const char* kSelectLevelPage = "SelectLevelPage";
    static constexpr const char* kPetPage = "PetPage";
    static constexpr const char* kPersonalShopPage = "PersonalShop";
    // The page of the features still to come (its label reads "Comming Soon").
    static constexpr const char* kComingSoonPage = "ComingSoonPage";
    static constexpr const char* kArenaPlayedKey = "ArenaPlayed";
    // A stored 1 under this prefix and an attribution role: that level event was sent.
    static constexpr const char* kAttributionSentPrefix = "AttributionSent_";
    static constexpr float kSetElementsDelay = 0.2f;  // scaled seconds after the entry
    static constexpr float kTapToPlayDelay = 3;       // after a loss
    static constexpr float kNextLevelHandDelay = 4;   // level 3's hand
    static constexpr float kCelebrationDelay = 0.4f;  // the banner's pop, then the confetti
    static constexpr float kBannerSeconds = 3;        // the completed banner stays this long
    static constexpr int kLotteryEvery = 7;
    static constexpr int kDailyFirstLevel = 3;  // the first-day reward waits for level 4
    static constexpr int kReviewEvery = 8;
    static constexpr int kReviewFromLevel = 11;
    static constexpr float kBigPlayX = -145, kBigPlayY = 78;  // canvas units
    static constexpr float kNextHandX = -424, kNextHandY = 153;

    // --- page layout
    ef::Ref<ef::GameObject> completedObjects, failedObject, playButtonBig, tapToPlayButton,
        selectLevelBtn, skipLevelButton, doubleReward, confetti, dailyRewardPopup, lotteryPopup,
        wordCompletedPopup, ratePopup, arenaButton, handParentNextTut, petShopButton,
        petShopButtonParrent, blockClickTutorialObj, petsNotif, petToturial;
    // The one-time hands of the spin, gifts and arena buttons (tutorials 1, 2 and 3).
    ef::Ref<ef::GameObject> spinTutorialHand, giftsTutorialHand, arenaTutorialHand;
    ef::Ref<ef::ui::Text> levelText, coinAdsText, taptoPlayText, playButtonBigText,
        doubleRewardText, timeMagnetText, magnetTimeRewardText;
    ef::Ref<ef::ui::Button> coinsAdsButton, heartAdsButton, magnetAdsButton, skipLevelAdsButton,
        doubleRewardButton, giftsButton;

    // The popup the entry shows first; a popup the scene does not have (yet) never comes first.
    enum class HomePopup { NewSkin, Lottery, DailyReward, WordCompleted, None };
    struct PopupState {
        bool newSkin = false;  // "NewSkinID" is set and the new-skin page exists
        bool lottery = false, daily = false, word = false;  // the popups exist
        int currentLevel = 1;
        bool useLevelShop = true, home = false, win = false, showLottery = true;
        bool dailyDue = false;
        bool wordComplete = false, showWord = true;
    };
    static HomePopup ChoosePopup(const PopupState& state);

    // --- operations
    void SetElements();
    void SetHomeData();
    void PlayGame();
    void PlayStickClashMode();
    void GetCoinsAds();
    void GetHeartAds();
    void GetMagnetAds();
    void SkipLevelAds();
    void DoubleRewardAds();
    void Activeconfetti();
    void CheckDaily();
    void ActivePlayBtn();
    void DisplayMagnetTime(float timeToDisplay);
    void ShowTutorialPetShop(bool active);
    void SelectLevelButtonClick();
    void PetsButtonClick();
    void GiftClick();
    void CloseClick();
    void OpenURL(const std::string& url);
    void ActiveTapToPlay();
    void SwapButton();
    void ShowTutorialNextLevel();
    // Plays button tutorial 1 (spin), 2 (gifts) or 3 (arena): its hand shows until pressed.
    void PlayButtonTutorial(int number);
    // Writes every label built in code again (after a change of language).
    void RefreshTexts();
    // Whether the home scene's page manager has `page`; ShowPage shows it, or (with a warning)
    // the coming-soon page when the canvas lacks it.
    static bool HasPage(const std::string& page);
    static void ShowPage(const std::string& page);

    // The button that plays now: playButtonBig or tapToPlayButton.
    ef::GameObject* playButton() const { return playButton_.Get(); }
    // Whether this visit's outcome is a win, a loss, a return by the home button or start.
    bool visitWin() const { return visit_.win; }
    bool visitLose() const { return visit_.lose; }
    bool visitHome() const { return visit_.home; }
    // The coins the celebration pays (and the double button doubles) this visit.
    int visitWinGold() const { return winGold_; }
    // Whether the daily gift popup is due now: the first gift once past level 3 (and no pet
    // tutorial pending), a later one when none was taken today (DailyGift, calendar days).
    static bool DailyRewardDue(bool petTutorialPending);
    // Negative currencies, a level past the list and a current level out of reach are set back
    // in range, each with a warning.
    static void ClampStoredProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    struct Visit {
        bool win = false, lose = false, home = true;
    };
    void TakeOutcome();
    void RefreshMagnetTime();
    void Celebrate();
    void SendLevelAttribution(int level);
    void RestartTween(ef::GameObject* object);
    // One rewarded video for `id`: the button is off until the answer; `onSuccess` grants.
    void RequestReward(const ef::Ref<ef::ui::Button>& button, RewardID id,
                       std::function<void(MainMenuManager&)> onSuccess);
    void Bind(const ef::Ref<ef::ui::Button>& button, void (MainMenuManager::*handler)());
    void Bind(const ef::Ref<ef::GameObject>& object, void (MainMenuManager::*handler)());
    void ScheduleTapToPlay();
    // Through the fly-in when the scene has one, else straight into the store.
    void Grant(FlyingItemType type, int count);

    Visit visit_;
    int winGold_ = 0;
    bool outcomeTaken_ = false;  // this instance holds the visit's outcome
    bool laidOut_ = false;       // SetHomeData ran for the outcome
    bool celebrated_ = false;
    bool doubled_ = false;
    bool bound_ = false;
    bool petTutorialOn_ = false;
    ef::Ref<ef::GameObject> playButton_;
    ef::Transform* petShopButtonHome_ = nullptr;
    int petShopButtonIndex_ = -1;
    ef::RoutineHandle setElementsRoutine_, tapToPlayRoutine_, nextHandRoutine_;
};

}  // namespace ef::game
