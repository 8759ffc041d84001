#pragma once
// GameManager: the level flow, the scene singleton of every level scene.
//
//   creation (Awake)  time scale 1, the hidden word's letters from the store, "Lv_Start<N>" for a
//                     level never started, the camera on the steered character, the keys hidden
//   start             "NewSkinID" 0; the level's pieces are checked (below); the level text,
//                     the letter pick-ups and the word's slots on the interface
//   play              Swap, CollectCoin, CollectLetterInGame, FindKey, Die / Revive
//   win               CheckWin from the doors and the cage; once both doors are open the victory
//                     runs once: the door sequence (characters stop, walk into their doors or
//                     celebrate in place), the event Victory, and 3 s of real time later the
//                     delayed victory: the next level unlocked, the word saved, then either the
//                     next level's scene (levels up to MergeLevelMax, coins paid here) or the
//                     page "VictoryPage" (the victory popup pays the coins)
//
// A level that lacks a piece the flow needs (either character, a door or cage for each of
// them, a key a door asks for) is not played: an error line names what is missing and the
// home scene is loaded. Characters celebrate in place wherever their doors are missing (a
// rescue level, whose cage stands where the doors would be), so a win always ends the level.
//
// The home flags for the home screen are MainMenuFlags (the statics of MainMenuManager).
// The characters, the interface and the portrait ask the live manager which character is
// steered (FireSteered); the manager calls the level interface and the services facade
// directly, and the elements built on the level (doors, cage, letter pick-ups) through
// LevelElements.
//
// Clocks: the door sequence waits on real time before the characters move (0.5 s while a cage
// opens) and on scaled time after (2 s); the delayed victory waits 3 s of real time, so the
// victory comes on time even if the game is paused meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef {
class CameraFollower2D;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace ef

namespace ef::game {

class FireController;
class IceController;
class PlayerController;

// A letter of the hidden word: its position in the word (from 0) and the letter itself.
struct LetterInGameInfo {
    int32_t id = 0;
    char16_t letter = 0;

    bool operator==(const LetterInGameInfo&) const = default;
};

// The level's visual theme; doors, terrain and the background dress themselves by it.
enum class LevelTheme : int32_t { Theme1 = 0, Theme2 = 1, Theme3 = 2, Theme4 = 3 };

class GameManager final : public SceneSingleton<GameManager> {
    EF_COMPONENT(GameManager)
  public:
    // Fixed by the game's rules.
    static constexpr float kVictoryDelay = 3.0f;        // real seconds from the win to the victory
    static constexpr float kCageOpenDelay = 0.5f;       // real seconds the cage opens first
    static constexpr float kAccessoryHideDelay = 2.0f;  // scaled seconds until `sang` hides
    static constexpr float kSwapFollowSmoothness = 0.25f;  // seconds, from the first swap on
    static constexpr float kSwapEffectSeconds = 1.0f;      // scaled
    static constexpr float kSwapEffectRaise = 0.5f;        // world units above the character
    static constexpr int kWalkIntoDoorsMaxIndex = 120;     // scene index; above: celebrate in place
    static constexpr int kNoSkinTried = 100;               // "LastSelectedSkin" of no tried skin

    // --- fields (names as the scenes and the other parts know them) ---------------------------
    ef::Ref<ef::GameObject> malePlayer;          // follow target: the object tagged "Player"
    ef::Ref<ef::GameObject> femalePlayer;        // follow target: the object tagged "PlayerIce"
    ef::Ref<ef::CameraFollower2D> followCamera;  // the main camera's follower, found at creation
    LevelTheme levelTheme = LevelTheme::Theme1;  // layout (or SetTheme)
    int32_t coinCollectOfLevel = 0;
    bool fire = true;                 // layout start value: the fire character is steered
    ef::Ref<ef::GameObject> btnSwap;  // layout: the swap button; its Button click swaps
    int32_t levelIndex = 0;           // the scene's build index (level N: N + 1)
    ef::Ref<ef::GameObject> keyFire;  // layout: the interface's keys, shown by FindKey
    ef::Ref<ef::GameObject> keyIce;
    bool win = false;                   // both doors have been open; stays true
    ef::Ref<ef::GameObject> Pfire;      // the object tagged "Player", found at start
    ef::Ref<ef::GameObject> Pwater;     // the object tagged "PlayerIce", found at start
    bool wined = false;                 // the victory sequence has started
    bool isCalWin = false;              // guard: the victory runs once
    ef::Ref<ef::GameObject> coinTrans;  // layout: read by the three position accessors
    ef::Ref<ef::GameObject> keyFTrans;
    ef::Ref<ef::GameObject> keyITrans;
    static inline int32_t waterCount = 0;             // reset when a level scene is created
    std::vector<ef::Ref<ef::ui::Image>> moveButtons;  // layout: tinted for the steered character
    ef::Color fireColorMove = ef::Color::White();     // layout
    ef::Color iceColorMove = ef::Color::White();      // layout
    ef::Ref<ef::SpriteRenderer> gameBG;               // layout: the background
    std::vector<std::string> gameBGSprite;            // layout: sprite per theme, by levelTheme
    std::vector<LetterInGameInfo> letterWordInGame;   // the word, in word order
    std::vector<LetterInGameInfo> letterCurrentCollected;             // held, in collection order
    std::vector<LetterInGameInfo> letterCurrentNotCollected;          // not held, in word order
    std::vector<ef::Ref<ef::GameObject>> listLetterInGameController;  // the letter pick-ups
    bool isTutorialPet = false;  // layout: the level that introduces pets

    // --- operations -----------------------------------------------------------------------------
    void Swap();
    // From the doors (0) and the cage (its skin number) whenever their state may have changed.
    void CheckWin(int newSkinID);
    // The delayed victory without the door sequence (skip by coins passes false). Runs once per
    // level, and not at all once the victory has started.
    void Victory(bool isSkip);
    void Die();
    void Revive();
    void FindKey(bool isFire);
    void CollectCoin(int value);
    void CollectLetterInGame(LetterInGameInfo info);
    bool IsWordComplete() const;
    bool IsIdLetterCollected(int id) const;
    void CheckWordVictory();
    void SetWordNotVictoryYet();
    void SetTheme();
    void SetGameBG();
    ef::Vec3 GetWordPositionGold() const;
    ef::Vec3 GetWordPositionKeyF() const;
    ef::Vec3 GetWordPositionKeyI() const;

    // Whether the fire character is the steered one: the live manager's `fire`; true while no
    // level flow is live (a scene without one steers the fire character).
    static bool FireSteered();

    // The theme of a scene index: below 26 Theme1, to 50 Theme2, to 75 Theme3, then Theme4.
    static LevelTheme ThemeOfSceneIndex(int sceneIndex);
    // "CurrentLetterIngameCollected" as letters; malformed entries are skipped with a warning.
    static std::vector<LetterInGameInfo> ParseCollectedLetters(const std::string& stored);
    // The letters in the stored form: "<id> <letter>;" each.
    static std::string FormatCollectedLetters(const std::vector<LetterInGameInfo>& letters);
    // What the level lacks for the flow, as words for the error line (empty: nothing).
    std::vector<std::string> MissingPieces() const;
    // Whether the level was refused for a missing piece (and the home scene requested).
    bool refused() const { return refused_; }
    // Whether the delayed victory is on its way (a win, or a skip by coins).
    bool victoryStarted() const { return delayedVictoryStarted_; }
    // How many swaps this level has made, whatever asked for them (button, key, solution).
    int swapCount() const { return swapCount_; }

    FireController* fireController() const;
    IceController* iceController() const;

    // --- lifecycle ------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    // Every way out of the level (home, give-up, replay, next level, the app closing) destroys
    // the level's manager: a tried skin comes off here, not only at a victory.
    void OnDestroy() override;
    // Puts back the skin worn before a trial ("LastSelectedSkin" holds it; 100 when none).
    static void RestoreTriedSkin();
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool ownsLevel_ = false;  // this manager woke up as the level's one
    void LoadWord();
    void AimCamera();
    void HandOutLetters();
    void BindSwapButton();
    bool RefuseIfIncomplete();
    void NextLevel();
    void ShowVictoryPage();
    PlayerController* Steered() const;
    ef::Routine DoorSequence();
    ef::Routine OnDelayVictory(bool isSkip);

    bool refused_ = false;
    bool delayedVictoryStarted_ = false;
    bool cageOpened_ = false;
    int swapListener_ = 0;
    int swapCount_ = 0;
};

}  // namespace ef::game
