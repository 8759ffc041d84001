/*
 * Runs one level from set-up to leaving it. Awake loads the hidden word and aims the camera; Start
 * checks that the level can be played, hands out the letters and binds the swap button; Swap then
 * changes the steered character. CheckWin or Victory begins the win, which runs on in routines:
 * DoorSequence plays the characters' exit, while OnDelayVictory waits, saves the progress and
 * picks the next screen. refused_ and isCalWin keep either entry from starting a win. Lasting
 * progress goes to GameConfig, the outcome of the level to MainMenuFlags.
 */
#include "game/level/GameManager.hpp"
#include "engine/time/WallClock.hpp"
#include "game/dailies/DailyMissionRules.hpp"

#include <charconv>
#include <string_view>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/CharacterPortrait.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/LevelElements.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AttributionEventToken.hpp"

namespace ef::game {
namespace {

// AimCamera, Start and MissingPieces find the characters and keys by these tags alone, so the
// objects of a level must carry exactly these strings.
constexpr const char* kFireTag = "Player";
constexpr const char* kIceTag = "PlayerIce";
constexpr const char* kFireKeyTag = "KeyFire";
constexpr const char* kIceKeyTag = "KeyIce";
constexpr const char* kVictoryPage = "VictoryPage";
constexpr const char* kRevivePage = "RevivePage";

// --- small helpers -------------------------------------------------------------------------------

void SetActive(const ef::Ref<ef::GameObject>& o, bool active) {
    // An unset reference is skipped, so callers can pass optional layout objects without testing
    // them.
    if (ef::GameObject* g = o.Get()) g->SetActive(active);
}

ef::Vec3 PositionOf(const ef::Ref<ef::GameObject>& o) {
    const ef::GameObject* g = o.Get();
    return g ? g->transform().position() : ef::Vec3{};
}

// The manager's own scene is searched first, so its object wins over one with the same tag in
// another loaded scene. The scene manager is asked only when that finds nothing or there is no
// scene.
ef::GameObject* FindTagged(const ef::Scene* scene, std::string_view tag) {
    if (scene)
        if (ef::GameObject* g = scene->FindWithTag(tag, true)) return g;
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindWithTag(tag) : nullptr;
}

UIManager* ScenePages() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<UIManager>(true) : nullptr;
}

// Lets Die and ShowVictoryPage take another way out when the page is not listed, instead of asking
// for a page that the interface does not have.
bool HasPage(const UIManager& ui, const std::string& name) {
    for (const Page& p : ui.pages)
        if (p.name == name) return true;
    return false;
}

// The highest level that chains straight into the next one: the services facade's live level
// record, or the record's initial value in a scene without a facade.
int MergeLevelMax() {
    if (ef::SceneManager* sm = ef::SceneManager::Instance())
        if (const API* api = sm->FindObjectOfType<API>(true)) return api->levelRemote.MergeLevelMax;
    return LevelRemote{}.MergeLevelMax;
}

int WordCount() {
    return static_cast<int>(GameConfig::ListWordInGame.size());
}

// One character of UTF-8 text as a 16-bit letter; 0 when `text` is not exactly one character
// of the basic plane.
char16_t SingleLetter(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    char32_t cp = 0;
    // The high bits of the first byte give the length: 0xxxxxxx is one byte, 110xxxxx two,
    // 1110xxxx three. A four-byte lead is refused because its character does not fit into 16 bits,
    // and a continuation byte cannot come first.
    if (b0 < 0x80) {
        length = 1;
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else {
        return 0;
    }
    if (text.size() != length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For the bytes C3 A9 the lead leaves 0x03, shifted
        // to 0xC0, and 0x29 from the second byte makes 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // A zero character counts as no letter, since 0 is also the answer for a failure.
    return cp == 0 ? 0 : static_cast<char16_t>(cp);
}

// The reverse of SingleLetter: 0xE9 is written as the bytes C3 A9, which that function reads back
// as 0xE9.
void AppendUtf8(std::string& out, char16_t letter) {
    const auto cp = static_cast<uint32_t>(letter);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// "0 A;2 C;" split at ';' gives "0 A" and "2 C"; the empty piece after the last separator is
// dropped. The parts are views into the text, so they may be used only as long as the text lives.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // When no separator is left, find returns npos and min turns it into the end of the text.
        // The last part is then taken, and start moves past the size, which ends the loop.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

}  // namespace

// --- set-up
// ------------------------------------------------------------------------------------------

void GameManager::Awake() {
    // Tested first, so that a duplicate manager returns before it resets the clock, loads the word
    // or claims the level.
    if (!CheckInstance()) return;
    ownsLevel_ = true;
    // Die stops the clock with a scale of 0, so a level entered afterwards has to set it running
    // again.
    ef::Time::SetTimeScale(1);
    waterCount = 0;
    LoadWord();

    const int level = GameConfig::CurrentLevel();
    // The start event is sent only for a level higher than the latest one recorded; playing an
    // older level again sends none.
    if (GameConfig::LastestLevel() < level) {
        GameConfig::SetLastestLevel(level);
        CoreServices::Get().LogEvent("Lv_Start" + std::to_string(level));
    }

    AimCamera();
    if (const ef::Scene* s = gameObject().scene()) levelIndex = s->buildIndex();
    // Both stay hidden until FindKey shows the one that was found.
    SetActive(keyFire, false);
    SetActive(keyIce, false);
}

// Divides the current word into letters held and letters still missing. For the word "CAT" with "0
// C;" stored, position 0 is held and positions 1 and 2 are missing. The lists are cleared first,
// so an index outside the word list leaves all three empty and IsWordComplete answers false.
void GameManager::LoadWord() {
    letterWordInGame.clear();
    letterCurrentCollected.clear();
    letterCurrentNotCollected.clear();
    const int wordId = GameConfig::CurrentIDWordIngame();
    if (wordId < 0 || wordId >= WordCount()) return;  // every word done: none in play

    const std::string_view word = GameConfig::ListWordInGame[static_cast<size_t>(wordId)];
    // The id is the position in the word, so a letter that occurs twice makes two separate entries
    // to collect.
    for (size_t i = 0; i < word.size(); ++i)
        letterWordInGame.push_back({static_cast<int32_t>(i), static_cast<char16_t>(word[i])});

    for (const LetterInGameInfo& held :
         ParseCollectedLetters(GameConfig::CurrentLetterIngameCollected())) {
        // A stored entry can only name a position of this word, once; anything else would make
        // the word look complete before it is.
        if (held.id >= static_cast<int32_t>(word.size()) || IsIdLetterCollected(held.id)) {
            ef::log::Warningf(
                "Level flow: the stored letter {} of the word \"{}\" is not one of its missing "
                "positions; ignored",
                held.id, word);
            continue;
        }
        // Added before the next entry is tested, so the check above also catches a position stored
        // twice.
        letterCurrentCollected.push_back(held);
    }
    // The missing letters keep the order of the word, and HandOutLetters gives them to the pickups
    // in that order.
    for (const LetterInGameInfo& l : letterWordInGame)
        if (!IsIdLetterCollected(l.id)) letterCurrentNotCollected.push_back(l);
}

// Called from Awake, before Start fills Pfire and Pwater, so it looks the characters up itself.
// The references it stores in malePlayer, femalePlayer and followCamera are used again by Swap,
// and the first two by the controller getters until Start has run.
void GameManager::AimCamera() {
    const ef::Scene* scene = gameObject().scene();
    malePlayer = FindTagged(scene, kFireTag);
    femalePlayer = FindTagged(scene, kIceTag);

    ef::CameraFollower2D* follower = nullptr;
    if (ef::Camera* cam = ef::Camera::main())
        follower = cam->gameObject().GetComponent<ef::CameraFollower2D>();
    followCamera = follower;

    FireController* fc = malePlayer ? malePlayer->GetComponent<FireController>() : nullptr;
    IceController* ic = femalePlayer ? femalePlayer->GetComponent<IceController>() : nullptr;
    if (follower) follower->targets.clear();
    if (fire) {
        if (follower && malePlayer) follower->AddTarget(malePlayer.Get());
        if (ic) SetActive(ic->arrow, false);
    } else {
        if (follower && femalePlayer) follower->AddTarget(femalePlayer.Get());
        if (ic) SetActive(ic->arrow, true);
        if (fc) SetActive(fc->arrow, false);
    }
}

// LastSelectedSkin keeps the skin to go back to while another one is tried, or kNoSkinTried when
// none is. Resetting it makes a second call do nothing, which is needed because both
// OnDelayVictory and OnDestroy call this.
void GameManager::RestoreTriedSkin() {
    if (GameConfig::LastSelectedSkin() == kNoSkinTried) return;
    GameConfig::SetSelectedSkin(GameConfig::LastSelectedSkin());
    GameConfig::SetLastSelectedSkin(kNoSkinTried);
}

void GameManager::OnDestroy() {
    // Only the level's own manager: a second one that destroyed itself at Awake leaves the
    // skin to the first.
    if (ownsLevel_) RestoreTriedSkin();
}

void GameManager::Start() {
    // Clears a skin left over from an earlier level. DoorSequence takes a non-zero id as a cage
    // being opened: it would wait for it and keep the characters from walking into their doors.
    GameConfig::SetNewSkinID(0);
    wined = false;
    const ef::Scene* scene = gameObject().scene();
    Pfire = FindTagged(scene, kFireTag);
    Pwater = FindTagged(scene, kIceTag);
    isCalWin = false;
    // A level that cannot be played stops here, before letters are handed out or the swap button
    // is bound, because the home screen has already been requested.
    if (RefuseIfIncomplete()) return;

    GamePlayCanvasController* hud = GamePlayCanvasController::Live();
    if (hud) hud->SetLevelText();
    HandOutLetters();
    if (hud) hud->SpawnLetterSlot(letterWordInGame);
    BindSwapButton();
}

// Gathers all the gaps instead of stopping at the first, so that one log line names everything the
// level lacks.
std::vector<std::string> GameManager::MissingPieces() const {
    std::vector<std::string> missing;
    const ef::Scene* scene = gameObject().scene();
    const ef::GameObject* fireObject = FindTagged(scene, kFireTag);
    const ef::GameObject* iceObject = FindTagged(scene, kIceTag);
    if (!fireObject || !fireObject->GetComponent<FireController>())
        missing.push_back("the fire character (a FireController tagged \"Player\")");
    if (!iceObject || !iceObject->GetComponent<IceController>())
        missing.push_back("the ice character (an IceController tagged \"PlayerIce\")");
    for (const bool isFire : {true, false}) {
        const LevelGoal goal = LevelElements::Get().GoalOf(isFire);
        // Without a goal there is nothing to say whether a key is needed, so the key test is
        // skipped and only the door is reported.
        if (!goal.present) {
            missing.push_back(isFire ? "a door (or cage) for the fire character"
                                     : "a door (or cage) for the ice character");
            continue;
        }
        const char* keyTag = isFire ? kFireKeyTag : kIceKeyTag;
        if (goal.needsKey && !FindTagged(scene, keyTag))
            missing.push_back(std::string(isFire ? "the fire key" : "the ice key") + " (tag \"" +
                              keyTag + "\")");
    }
    return missing;
}

bool GameManager::RefuseIfIncomplete() {
    const std::vector<std::string> missing = MissingPieces();
    if (missing.empty()) return false;
    // Makes CheckWin and Victory return at once for as long as this level still exists, whatever
    // its doors report.
    refused_ = true;
    isCalWin = true;  // nothing may start a victory in a level that is being left
    ef::log::Errorf("Level {} (scene {}) cannot be played, it lacks {}; back to the home screen",
                    GameConfig::CurrentLevel(), levelIndex, Join(missing));
    MainMenuFlags::isHome = true;
    MainMenuFlags::isWin = false;
    MainMenuFlags::isLose = false;
    ef::Time::SetTimeScale(1);
    SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
    return true;
}

void GameManager::HandOutLetters() {
    listLetterInGameController.clear();
    // Letters are offered only in a level beyond the highest one won, and only while a word is
    // left. With LevelUnlocked at 7, level 8 offers letters and a replay of level 7 offers none.
    const bool offered = GameConfig::CurrentLevel() > GameConfig::LevelUnlocked() &&
                         GameConfig::CurrentIDWordIngame() < WordCount();
    LevelElements& elements = LevelElements::Get();
    const std::vector<ef::GameObject*> pickups = elements.LetterPickups();
    for (size_t i = 0; i < pickups.size(); ++i) {
        ef::GameObject* p = pickups[i];
        if (!p) continue;
        listLetterInGameController.emplace_back(p);
        // Pickup i gets missing letter i. With three pickups and two missing letters the third
        // pickup is switched off; with more letters than pickups, the rest wait for a later level.
        if (offered && i < letterCurrentNotCollected.size())
            elements.SetLetter(*p, letterCurrentNotCollected[i]);
        else
            p->SetActive(false);
    }
}

// The old listener is removed before a new one is added. If both stayed, one click would swap
// twice and leave the steered character unchanged.
void GameManager::BindSwapButton() {
    ef::GameObject* b = btnSwap.Get();
    ef::ui::Button* button = b ? b->GetComponent<ef::ui::Button>() : nullptr;
    if (!button) return;
    if (swapListener_) button->onClick.RemoveListener(swapListener_);
    // The callback holds a Ref instead of a bare this, so a click that comes after the manager is
    // gone finds null and does nothing.
    swapListener_ = button->onClick.AddListener([self = ef::Ref<GameManager>(this)] {
        if (GameManager* gm = self.Get()) gm->Swap();
    });
}

// --- the characters ------------------------------------------------------------------------------

bool GameManager::FireSteered() {
    // With no live manager the fire character counts as steered.
    const GameManager* live = Live();
    return live ? live->fire : true;
}

// Pfire is set in Start; until then the object found by AimCamera serves. The result is null when
// there is no object or it has no controller, so callers have to test it.
FireController* GameManager::fireController() const {
    const ef::GameObject* o = Pfire ? Pfire.Get() : malePlayer.Get();
    return o ? o->GetComponent<FireController>() : nullptr;
}

IceController* GameManager::iceController() const {
    const ef::GameObject* o = Pwater ? Pwater.Get() : femalePlayer.Get();
    return o ? o->GetComponent<IceController>() : nullptr;
}

// The casts give both branches one common type. The result can be null, as with the two getters.
PlayerController* GameManager::Steered() const {
    return fire ? static_cast<PlayerController*>(fireController())
                : static_cast<PlayerController*>(iceController());
}

// Flips fire before anything that depends on the character, so from there on it names the one now
// steered. The character being left loses its arrow and magnet, the other gains its arrow and has
// its magnet checked, and then the effect, the camera and the portrait follow.
void GameManager::Swap() {
    CoreServices::Get().PlaySound("PlayerSwap");
    ef::CameraFollower2D* follower = followCamera.Get();
    if (follower) {
        follower->horizontalFollowSmoothness = kSwapFollowSmoothness;
        follower->verticalFollowSmoothness = kSwapFollowSmoothness;
    }
    fire = !fire;
    ++swapCount_;

    FireController* fc = fireController();
    IceController* ic = iceController();
    PoolingManager* pool = PoolingManager::Find();
    ef::GameObject* fx = nullptr;
    PlayerController* now = nullptr;
    // fire has been flipped already, so this branch is the change from fire to ice.
    if (!fire) {
        if (pool) fx = pool->GetVFX(PooledEffectKind::ChangeCharacterVFXBlue);
        if (fc) {
            SetActive(fc->arrow, false);
            fc->SetWithChangePlayer();
            SetActive(fc->Magnet, false);
        }
        for (const auto& image : moveButtons)
            if (ef::ui::Image* i = image.Get()) i->color = iceColorMove;
        if (ic) {
            SetActive(ic->arrow, true);
            ic->CheckMagnet();
        }
        now = ic;
    } else {
        if (pool) fx = pool->GetVFX(PooledEffectKind::ChangeCharacterVFXRed);
        if (ic) {
            SetActive(ic->arrow, false);
            ic->SetWithChangePlayer();
            ic->SetMagnet(false);
        }
        if (fc) {
            SetActive(fc->arrow, true);
            fc->CheckMagnet();
        }
        for (const auto& image : moveButtons)
            if (ef::ui::Image* i = image.Get()) i->color = fireColorMove;
        now = fc;
    }
    if (fx && now) {
        const ef::Vec3 p = now->transform().position();
        fx->transform().SetPosition({p.x, p.y + kSwapEffectRaise, 0});
    }
    // Also scheduled when there was no character to place the effect on, so that one taken from
    // the pool does not stay switched on.
    if (fx && pool) pool->DisableObjectWithTime(fx, kSwapEffectSeconds);

    if (follower) {
        // Without the clearing, the character being left would remain a camera target beside the
        // new one.
        follower->targets.clear();
        if (ef::GameObject* target = fire ? malePlayer.Get() : femalePlayer.Get())
            follower->AddTarget(target);
    }
    if (ef::SceneManager* sm = ef::SceneManager::Instance())
        if (CharacterPortrait* portrait = sm->FindObjectOfType<CharacterPortrait>(true))
            portrait->UpdateImage();
}

// Stops game time, then tries three ways in order: the revive panel of the live interface, the
// scene's RevivePage, and last the home screen as a loss. In the first two cases the clock is
// still stopped when this returns.
void GameManager::Die() {
    ef::Time::SetTimeScale(0);
    if (GamePlayCanvasController* hud = GamePlayCanvasController::Live()) {
        hud->ShowRevivePanel();
        return;
    }
    UIManager* ui = ScenePages();
    if (ui && HasPage(*ui, kRevivePage)) {
        ui->ShowPage(kRevivePage);
        return;
    }
    // Nothing could ever revive the character: leave the level the way giving up does.
    ef::log::Error(
        "Level flow: the level has no page \"RevivePage\" to revive from; the level is given up "
        "(add the page to the level's interface)");
    ef::Time::SetTimeScale(1);
    MainMenuFlags::isWin = false;
    MainMenuFlags::isLose = true;
    SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
}

// Each character is tested on its own, so both come back if both are dead, and a living one is
// left alone.
void GameManager::Revive() {
    if (FireController* fc = fireController(); fc && fc->isDead) fc->Revive();
    if (IceController* ic = iceController(); ic && ic->isDead) ic->Revive();
}

void GameManager::FindKey(bool isFire) {
    SetActive(isFire ? keyFire : keyIce, true);
}

void GameManager::CollectCoin(int value) {
    // Gold is not touched here: the sum is added to it in NextLevel, or in ShowVictoryPage when
    // the level has no victory page.
    coinCollectOfLevel += value;
    // The interface's coin counter follows the level's coins as they are collected.
    PostEvent(this, EventID::UpdateCoin);
}

// --- the win -------------------------------------------------------------------------------------

void GameManager::CheckWin(int newSkinID) {
    // CheckWin may be called many times. Open doors, or a win noted earlier, lead on to the
    // victory, and isCalWin lets only the first such call start the routines.
    if (refused_) return;
    if (LevelElements::Get().DoorsOpen()) {
        // An id of 0 stands for no skin. For a skin owned already NewSkinID stays 0, so
        // DoorSequence does not wait for a cage.
        if (newSkinID != 0 && !GameConfig::IsUnlockedSkin(newSkinID)) {
            GameConfig::SetNewSkinID(newSkinID);
            // The cage calls on every step its characters stay in it; it opens once.
            if (!cageOpened_) LevelElements::Get().OpenCage();
            cageOpened_ = true;
        }
        win = true;
    } else if (!win) {
        // A win noted earlier gets past this test, so a door that has closed again does not take
        // it back.
        return;
    }
    if (isCalWin) return;
    wined = true;
    isCalWin = true;
    // The two routines run side by side on their own delays: this one animates the exit and counts
    // the missions, the other saves the progress and changes the screen.
    StartRoutine(DoorSequence());
    delayedVictoryStarted_ = true;
    StartRoutine(OnDelayVictory(false));
    PostEvent(this, EventID::Victory);
}

// A win without doors: DoorSequence is not started, so there is no exit animation, no mission
// count and no collectedWinGold. isSkip only affects which screen OnDelayVictory picks.
void GameManager::Victory(bool isSkip) {
    if (refused_ || isCalWin || delayedVictoryStarted_) return;
    delayedVictoryStarted_ = true;
    StartRoutine(OnDelayVictory(isSkip));
}

ef::Routine GameManager::DoorSequence() {
    // Counted in real seconds, so a changed time scale does not stretch the wait for the cage.
    if (GameConfig::NewSkinID() != 0) co_await ef::WaitRealSeconds{kCageOpenDelay};
    FireController* fc = fireController();
    IceController* ic = iceController();
    if (fc) fc->OpenDoorrr();
    if (ic) ic->OpenDoorrr();
    // The daily missions count levels won and the coins collected in them.
    const ef::EpochSeconds now = ef::WallClock::UtcNow();
    // One time stamp serves both missions, so a change of day between the two calls cannot split
    // this level over two days.
    DailyMissionRules::Add(DailyMissionRules::kKeyWin, 1, now);
    if (coinCollectOfLevel > 0) {
        DailyMissionRules::Add(DailyMissionRules::kKeyCollectGold,
                               static_cast<float>(coinCollectOfLevel), now);
    }
    MainMenuFlags::collectedWinGold = coinCollectOfLevel;

    // Walking needs a door of its own for each character: a rescue level (cage) has none, also
    // when its skin was owned already and no new skin marks it.
    const LevelElements& elements = LevelElements::Get();
    const bool ownDoors =
        elements.DoorVictoryPos(true).has_value() && elements.DoorVictoryPos(false).has_value();
    // Any one of these conditions makes the characters celebrate where they stand. Walking is left
    // for scene indexes up to kWalkIntoDoorsMaxIndex with no new skin and two separate doors.
    if (levelIndex > kWalkIntoDoorsMaxIndex || GameConfig::NewSkinID() != 0 || !ownDoors) {
        if (fc) fc->SetWinAnimation();
        if (ic) ic->SetWinAnimation();
    } else {
        if (fc) fc->DelayMoveCenterDoor();
        if (ic) ic->DelayMoveCenterDoor();
    }
    co_await ef::WaitSeconds{kAccessoryHideDelay};
    // The controllers are looked up again because a character may have been destroyed during the
    // wait, and a pointer kept from before it would then dangle.
    if ((fc = fireController())) SetActive(fc->sang, false);
    if ((ic = iceController())) SetActive(ic->sang, false);
}

// Saves the result first and picks the screen after that. Levels up to the merge limit chain
// straight into the next one, later ones stop at the victory page unless skipped. With a limit of
// 5, level 5 goes on to level 6 by itself, while level 6 shows the page.
ef::Routine GameManager::OnDelayVictory(bool isSkip) {
    co_await ef::WaitRealSeconds{kVictoryDelay};
    RestoreTriedSkin();
    const int level = GameConfig::CurrentLevel();
    // Progress is only ever raised here, so winning an older level again does not lower it.
    if (level > GameConfig::LevelUnlocked()) GameConfig::SetLevelUnlocked(level);
    MainMenuFlags::isWin = true;
    MainMenuFlags::isLose = false;
    // Has to come before the screen changes, because letters picked up in this level are held only
    // in the manager's own list until this call stores them.
    CheckWordVictory();

    const int mergeLevelMax = MergeLevelMax();
    const std::string completed = "Lv_Com" + std::to_string(level);
    if (level > mergeLevelMax) {
        if (isTutorialPet) {
            MainMenuFlags::isTutorialPet = true;
            // Above the limit a skipped level leaves before its completion event is logged, on
            // this path and the one below. Up to the limit the event is logged for skipped levels
            // too.
            if (isSkip) {
                SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
                co_return;
            }
        } else if (isSkip) {
            NextLevel();
            co_return;
        }
        CoreServices::Get().LogEvent(completed);
        ShowVictoryPage();
        co_return;
    }
    if (level == 1) AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_completed);
    CoreServices::Get().LogEvent(completed);
    // A level with isTutorialPet does not chain on, even below the limit: it ends at the home
    // screen when skipped and at the victory page otherwise.
    if (isTutorialPet) {
        MainMenuFlags::isTutorialPet = true;
        if (isSkip)
            SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
        else
            ShowVictoryPage();
        co_return;
    }
    NextLevel();
}

// The new level number is stored before its scene is loaded, because the Awake of that scene reads
// CurrentLevel to find out which level it is.
void GameManager::NextLevel() {
    const int next = GameConfig::CurrentLevel() + 1;
    GameConfig::SetCurrentLevel(next);
    GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coinCollectOfLevel));
    ef::SceneManager* sm = ef::SceneManager::Instance();
    // The number has been raised by now, so after the last level CurrentLevel stands one past it.
    // Without a scene manager the test is skipped and the load is tried.
    if (sm && !sm->HasScene(LevelSceneIndex(next))) {
        // The last level is won: the home screen takes over, as at start-up.
        ef::log::Infof("Level flow: no scene for level {}; back to the home screen", next);
        SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
        return;
    }
    SceneMgr::LoadScene(LevelSceneIndex(next), "", true);
}

// Only the fallback pays the coins here. CurrentLevel is not raised on either path, unlike in
// NextLevel.
void GameManager::ShowVictoryPage() {
    UIManager* ui = ScenePages();
    if (ui && HasPage(*ui, kVictoryPage)) {
        ui->ShowPage(kVictoryPage);
        return;
    }
    // Without its popup the level could never end: pay what the popup would at least pay.
    ef::log::Errorf(
        "Level flow: level {} has no page \"VictoryPage\"; its {} coins are paid and the home "
        "screen is shown (add the victory popup to the level's interface)",
        GameConfig::CurrentLevel(), coinCollectOfLevel);
    GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coinCollectOfLevel));
    SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
}

// --- the hidden word -----------------------------------------------------------------------------

void GameManager::CollectLetterInGame(LetterInGameInfo info) {
    // Changes only the list in memory; the stored text is written when the win reaches
    // CheckWordVictory.
    if (IsIdLetterCollected(info.id)) {
        ef::log::Warningf(
            "Level flow: the letter {} of the word is held already; not counted twice", info.id);
        return;
    }
    letterCurrentCollected.push_back(info);
}

// Comparing sizes is enough as long as no position is held twice, which LoadWord and
// CollectLetterInGame both check before adding. The empty test keeps 0 == 0 from counting as a
// finished word when none is in play.
bool GameManager::IsWordComplete() const {
    return !letterWordInGame.empty() && letterCurrentCollected.size() == letterWordInGame.size();
}

bool GameManager::IsIdLetterCollected(int id) const {
    for (const LetterInGameInfo& l : letterCurrentCollected)
        if (l.id == id) return true;
    return false;
}

void GameManager::CheckWordVictory() {
    if (IsWordComplete()) {
        // The stored letters are cleared together with the step to the next word. Left in place,
        // their positions would be read as letters of the new word.
        GameConfig::SetCurrentLetterIngameCollected("");
        GameConfig::SetCurrentIDWordIngame(GameConfig::CurrentIDWordIngame() + 1);
        MainMenuFlags::isWordComplete = true;
        return;
    }
    SetWordNotVictoryYet();
}

void GameManager::SetWordNotVictoryYet() {
    GameConfig::SetCurrentLetterIngameCollected(FormatCollectedLetters(letterCurrentCollected));
}

// Reads what FormatCollectedLetters writes: "0 A;3 B;" gives position 0 with A and position 3 with
// B. A malformed entry is dropped with a warning and the others are kept.
std::vector<LetterInGameInfo> GameManager::ParseCollectedLetters(const std::string& stored) {
    std::vector<LetterInGameInfo> out;
    for (std::string_view entry : SplitDroppingEmpty(stored, ';')) {
        const std::vector<std::string_view> parts = SplitDroppingEmpty(entry, ' ');
        int32_t id = -1;
        const char* begin = parts.empty() ? nullptr : parts[0].data();
        const char* end = parts.empty() ? nullptr : parts[0].data() + parts[0].size();
        // from_chars has to stop exactly at the end, so "2x" is refused. A number too large for 32
        // bits leaves id at -1, which the last test refuses.
        const bool idOk =
            parts.size() >= 2 && std::from_chars(begin, end, id).ptr == end && id >= 0;
        const char16_t letter = parts.size() >= 2 ? SingleLetter(parts[1]) : 0;
        if (!idOk || letter == 0) {
            ef::log::Warningf(
                "Level flow: the stored letter entry \"{}\" is not \"<position> <letter>\"; "
                "ignored",
                entry);
            continue;
        }
        out.push_back({id, letter});
    }
    return out;
}

// Ends each entry with ';', including the last one, since the parser drops the empty piece behind
// it. A letter must not be a space or ';' itself, because the parser splits at both.
std::string GameManager::FormatCollectedLetters(const std::vector<LetterInGameInfo>& letters) {
    std::string out;
    for (const LetterInGameInfo& l : letters) {
        out += std::to_string(l.id);
        out += ' ';
        AppendUtf8(out, l.letter);
        out += ';';
    }
    return out;
}

// --- theme and positions -------------------------------------------------------------------------

LevelTheme GameManager::ThemeOfSceneIndex(int sceneIndex) {
    // Index 25 is still Theme1 and 26 the first of Theme2; 50 and 75 close Theme2 and Theme3, and
    // everything from 76 on is Theme4. A negative index gives Theme1.
    if (sceneIndex < 26) return LevelTheme::Theme1;
    if (sceneIndex <= 50) return LevelTheme::Theme2;
    if (sceneIndex <= 75) return LevelTheme::Theme3;
    return LevelTheme::Theme4;
}

void GameManager::SetTheme() {
    const ef::Scene* s = gameObject().scene();
    // The scene's own index decides; levelIndex, stored in Awake, stands in when the object has no
    // scene.
    levelTheme = ThemeOfSceneIndex(s ? s->buildIndex() : levelIndex);
    SetGameBG();
}

void GameManager::SetGameBG() {
    ef::SpriteRenderer* bg = gameBG.Get();
    const auto i = static_cast<size_t>(levelTheme);
    // The number of the theme is the index into gameBGSprite, so the list must follow the order of
    // the enum. A theme beyond its end leaves the background as it is.
    if (!bg || i >= gameBGSprite.size()) return;
    bg->spriteName = gameBGSprite[i];
}

ef::Vec3 GameManager::GetWordPositionGold() const {
    return PositionOf(coinTrans);
}
ef::Vec3 GameManager::GetWordPositionKeyF() const {
    return PositionOf(keyFTrans);
}
ef::Vec3 GameManager::GetWordPositionKeyI() const {
    return PositionOf(keyITrans);
}

void GameManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("levelTheme", levelTheme);
    // Lets the layout choose who is steered first; AimCamera then sets the camera target and the
    // arrows to match.
    v.Field("fire", fire);
    v.Field("btnSwap", btnSwap);
    v.Field("keyFire", keyFire);
    v.Field("keyIce", keyIce);
    v.Field("coinTrans", coinTrans);
    v.Field("keyFTrans", keyFTrans);
    v.Field("keyITrans", keyITrans);
    v.Field("moveButtons", moveButtons);
    v.Field("fireColorMove", fireColorMove);
    v.Field("iceColorMove", iceColorMove);
    v.Field("gameBG", gameBG);
    v.Field("gameBGSprite", gameBGSprite);
    v.Field("isTutorialPet", isTutorialPet);
}

}  // namespace ef::game
