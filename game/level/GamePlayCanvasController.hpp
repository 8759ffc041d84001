#pragma once
// GamePlayCanvasController: the level's interface, the scene singleton on the level canvas.
//
//   creation   hides the banner, binds the buttons, listens to Victory, PlayerDead (twice) and
//              RevivePlayer and sets the three check marks; the level flow, the characters and
//              the pick-ups call the live interface (Live()); the magnet countdown starts at
//              Start (ActiveMagnet(false))
//   buttons    pause / resume (time scale 0 / 1), replay, home, give up (each after an
//              interstitial, ignored while a load is under way), revive and skip by video,
//              skip by coins, music, sound effects, haptics
//   controls   hidden from a death to the revive, during scripted runs and after the victory
//   fly-ins    copies of keys, hearts, magnets and letters fly between the level and the
//              interface (0.5 s, 1 s for revives, easing in-circ, scaled time)
//   word bar   one letter slot per letter of the hidden word; shown for 3 s per letter taken
//
// Positions passed in are world positions (the level's); interface points are converted with
// the main camera. The magnet countdown and the word bar run on scaled time, so the pause
// freezes them; the magnet ring's first check waits for the fade on real time.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/level/GameManager.hpp"

namespace ef::ui {
class Button;
class Joystick;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class CameraController;
class OnScreenControlsLink;
class LetterSlotController;

class GamePlayCanvasController final : public SceneSingleton<GamePlayCanvasController> {
    EF_COMPONENT(GamePlayCanvasController)
  public:
    // Fixed by the game's rules.
    static constexpr int SkipPrice = 300;                // coins needed to skip a level
    static constexpr float kFlightSeconds = 0.5f;        // pick-ups into the interface
    static constexpr float kReviveFlightSeconds = 1.0f;  // hearts to a revive point
    static constexpr float kWordBarSeconds = 3.0f;       // scaled
    static constexpr float kWordCheckSeconds = 0.5f;     // scaled
    static constexpr float kMagnetRingDelay = 1.0f;      // real seconds after the fade
    static constexpr float kSlotPitch = 60;              // canvas units between letter slots
    static constexpr float kSlotHalfWidth = 25;
    static constexpr float kWordBarHeight = 50;
    static constexpr ef::Vec2 kPetReviveOffset{-0.5f, 1};  // world units from the revive point

    // Rows of the translation table; the level label reads "关卡 " and the number in Chinese.
    static constexpr const char* kLevelNumber = "LevelNumber";
    static constexpr const char* kNoGold = "You are out of Golds. Visit the Store for more";
    static constexpr const char* kSkipLevel = "Skip Level";

    // --- fields (names as the layouts know them) ------------------------------------------------
    ef::Ref<ef::ui::Text> textlv;
    ef::Ref<ef::ui::RectTransform> gamePanel;  // parent of the flying keys, hearts and magnets
    ef::Ref<ef::ui::Button> pauseButton, resumeButton, skipButton, homeButton, replayButton,
        replayRevivePopupButton, skipLevelCoinButton, reviveAdsButton, noReviveButton;
    ef::Ref<ef::GameObject> controlUIGameplayObject;  // the on-screen controls
    ef::Ref<ef::ui::Button> zoomButton;               // free look on and off (CameraController)
    ef::Ref<ef::ui::Joystick> freeLookStick;          // shown while free look is on
    ef::Ref<ef::GameObject> revivePanelObject;        // its TweenAnimation restarts when shown
    ef::Ref<ef::ui::RectTransform> keyFireRect, keyIceRect, heartRect, magnetRect;
    ef::Ref<ef::ui::Button> musicButton;
    ef::Ref<ef::GameObject> musicCheck;
    ef::Ref<ef::ui::Button> soundFXButton;
    ef::Ref<ef::GameObject> soundFXCheck;
    ef::Ref<ef::ui::Button> vibrateButton;
    ef::Ref<ef::GameObject> vibrateCheck;
    ef::Ref<ef::ui::Text> timeMagnet;  // its parent object is the magnet timer panel
    std::vector<ef::Ref<ef::GameObject>> listObjFake;
    // Seconds of magnet left in this level, counted down by the live interface.
    static inline float useMagnet = 0;
    // What the characters and their animations read: useMagnet while an interface is live,
    // otherwise 0 (a scene without the interface has no magnet).
    static float LevelMagnetTime();
    bool justActive = false;
    ef::RoutineHandle magnetRoutine;
    ef::Ref<OnScreenControlsLink> controlinkings;
    ef::Ref<ef::ui::RectTransform> wordParentRect;  // the word bar
    std::string letterSlotTemplate;                 // prefab name of one letter slot
    std::vector<ef::Ref<LetterSlotController>> listLetterSlotController;
    // The pet information page's close button: back to "GamePage".
    ef::Ref<ef::ui::Button> petInfoCloseButton;

    // --- operations for the other parts --------------------------------------------------------
    void SetLevelText();
    void ShowRevivePanel();
    void ShowPetInfoPage();
    void ClosePetInfoPage();
    void ResetControl();
    void DisableMove(bool value);
    void SetActiveControlUIGameplay(bool value);
    void ActiveMagnet(bool isNew);
    // `call` (may be empty) runs when the key lands; a cage passes one and plays "BreakCage".
    void SetPosKey(bool isFire, ef::Vec2 start, ef::Vec2 target, std::function<void()> call = {});
    void SetPosHeart(ef::Vec2 start);
    void SetPosMagnet(ef::Vec2 start);
    void SetHeartRevive(bool isFire);
    void SetHeartReviveByPet(ef::GameObject* pet, bool isFire);
    void SetPosPet3Revive(ef::GameObject* pet, bool isFire);
    void SetPosLetterInGame(int id, ef::Vec2 start, const std::string& letterSprite);
    void SpawnLetterSlot(const std::vector<LetterInGameInfo>& letters);
    // "KeyIceFake", "KeyFireFake", "HeartFake", "MagnetFake" or "LetterFake"; any other name
    // (or a scene without the pool's templates) gives nullptr.
    ef::GameObject* GetFakeObj(const std::string& name);
    LetterSlotController* GetLetterSlotCollect(int id) const;
    void SetAnimCompleteLetter();

    // The world position under an interface element (for callers that fly things to it), and
    // under the character's key place (keyFireRect / keyIceRect).
    ef::Vec2 InterfaceToWorld(const ef::ui::RectTransform* rect) const;
    ef::Vec2 KeyPlace(bool isFire) const;

    // --- buttons -----------------------------------------------------------------------------
    void PauseBtnClick();
    void ZoomBtnClick();
    void ResumeBtnClick();
    void ReplayBtnClick();
    void HomeBtnClick();
    void NoReviveBtnClick();
    void ReviveWithAdsBtnClick();
    void SkipLevelAdsBtnClick();
    void SkipLevelCoinBtnClick();
    void MusicButtonClick();
    void SoundFXButtonClick();
    void VibrateButtonClick();

    // The level's page names.
    static constexpr const char* kGamePage = "GamePage";
    static constexpr const char* kPausePage = "PausePage";
    // Whether the play itself is on screen: the game page, with nothing over it.
    static bool PlayShowing();
    // Whether the player may pause now: playing, with the on-screen controls shown (not around
    // a death, the victory or a walk into the doors) and nothing on its way out of the level.
    bool CanPause() const;

    // --- lifecycle ------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    // The back key (Escape) pauses while playing and resumes from the pause page.
    void Update() override;
    // A window that loses focus mid-play comes back paused, not running under the player.
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    CameraController* FreeLook() const;
    void BindButtons();
    void UpdateChecks();
    void HideControls();
    void HideControlsAfterDeath();
    void ShowControls();
    ef::Routine MagnetCountdown();
    ef::Routine DelayedMagnetRing();
    ef::Routine WordBarRoutine();
    ef::Routine WordCheckRoutine();
    // Flies a copy in the interface from one canvas point to another; `onLanded` runs after it
    // is hidden.
    void Fly(ef::GameObject* copy, ef::Vec2 fromCanvas, ef::Vec2 toCanvas, float seconds,
             std::function<void()> onLanded);
    ef::Vec2 WorldToCanvas(ef::Vec2 world) const;
    ef::Vec2 CanvasPointOf(const ef::ui::RectTransform* rect) const;
    ef::Vec2 RevivePoint2D(bool isFire) const;
    void PlacePetNextTo(ef::GameObject* pet, bool isFire);

    bool leaving_ = false;  // a replay, home or give-up press is already on its way
    ef::RoutineHandle wordBarRoutine_;
    ef::RoutineHandle wordCheckRoutine_;
    ef::RoutineHandle magnetRingRoutine_;
};

}  // namespace ef::game
