/*
 * Runs the level's interface: turns button clicks and the back key into page changes, pauses, ads
 * and scene loads, counts the magnet time down, and flies copies of keys, hearts, magnets and
 * letters across the canvas. Awake binds the buttons and listens for victory, death and revival,
 * which hide or show the controls; Start then announces the magnet state. Pick-ups follow one
 * path: a copy from GetFakeObj is moved by Fly, and the landing callback applies the effect, if
 * there is one. Positions arrive in world units or as interface rectangles and are turned into
 * canvas points before a flight. The leaving_ flag and SceneMgr::isLoading keep a second tap from
 * starting another way out of the level.
 */
#include "game/level/GamePlayCanvasController.hpp"
#include "engine/time/WallClock.hpp"
#include "game/dailies/DailyMissionRules.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/LetterSlotController.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/TextData.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/ToastMgr.hpp"

namespace ef::game {
namespace {

constexpr const char* kRevivePage = "RevivePage";
constexpr const char* kPetInfoPage = "PetInfoPage";
constexpr const char* kHomePage = "HomePage";

// These names serve twice in GetFakeObj: they choose the template, and they are written to the
// copy so that a later request finds it again. A new kind of copy needs a name here and a branch
// there.
constexpr const char* kKeyIceFake = "KeyIceFake";
constexpr const char* kKeyFireFake = "KeyFireFake";
constexpr const char* kHeartFake = "HeartFake";
constexpr const char* kMagnetFake = "MagnetFake";
constexpr const char* kLetterFake = "LetterFake";

// --- small helpers
// ----------------------------------------------------------------------------------

void SetActive(const ef::Ref<ef::GameObject>& o, bool active) {
    if (ef::GameObject* g = o.Get()) g->SetActive(active);
}

// The character shows or hides its magnet ring by the level's magnet time.
void CheckMagnet(bool isFire) {
    if (PlayerController* c = PlayerController::Find(isFire)) c->CheckMagnet();
}

// A message is dropped without notice when there is no ToastMgr, so callers need no check of their
// own.
void Toast(const std::string& message) {
    if (ToastMgr* toast = ToastMgr::Instance()) toast->Show(message);
}

void ShowPage(const char* page) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage(page);
}

AudioManager* Audio() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<AudioManager>(true) : nullptr;
}

// The listener holds a Ref instead of the bare pointer, so a click that comes after the controller
// is gone does nothing. A button the layout leaves unset is skipped, which lets a level go without
// some of them.
void Bind(const ef::Ref<ef::ui::Button>& button, GamePlayCanvasController* self,
          void (GamePlayCanvasController::*handler)()) {
    ef::ui::Button* b = button.Get();
    if (!b) return;
    b->onClick.AddListener([ref = ef::Ref<GamePlayCanvasController>(self), handler] {
        if (GamePlayCanvasController* c = ref.Get()) (c->*handler)();
    });
}

// The rectangle of an element in canvas units, worked out from the layout values up to the
// canvas (so an element that has not been laid out yet, or sits in a hidden panel, still has
// one). Transform scales are left out.
ef::Rect CanvasRect(const ef::ui::RectTransform& rt) {
    // Works by recursion: the parent's rectangle is computed first and this element is placed
    // inside it. The climb ends at the element that carries the Canvas, or at one whose parent has
    // no RectTransform; that one counts as the full canvas at origin 0,0. A canvas with no width
    // yet, or none at all, is taken as 1920 by 1080.
    ef::Transform* parent = rt.transform().parent();
    const ef::ui::RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<ef::ui::RectTransform>() : nullptr;
    if (rt.gameObject().GetComponent<ef::ui::Canvas>() || !parentRect) {
        const ef::ui::Canvas* canvas = rt.gameObject().GetComponent<ef::ui::Canvas>();
        const ef::Vec2 size =
            canvas && canvas->size().x > 0 ? canvas->size() : ef::Vec2{1920, 1080};
        return {0, 0, size.x, size.y};
    }
    return ef::ui::RectTransform::ComputeRect(CanvasRect(*parentRect), rt.anchorMin, rt.anchorMax,
                                              rt.pivot, rt.anchoredPosition, rt.sizeDelta);
}

ef::Vec2 Centre(const ef::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The search begins at the object itself, so an object that carries the Canvas is its own answer.
// Callers must handle null, which comes back when no ancestor has one.
ef::ui::Canvas* CanvasOf(const ef::GameObject& go) {
    for (const ef::Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<ef::ui::Canvas>()) return c;
    return nullptr;
}

}  // namespace

// Gives 0 while no interface is live, so a scene without one reads as having no magnet time left.
float GamePlayCanvasController::LevelMagnetTime() {
    return Live() ? useMagnet : 0.0f;
}

// --- lifecycle ----------------------------------------------------------------------------------

void GamePlayCanvasController::Awake() {
    // When CheckInstance refuses this object, nothing is bound or registered, so it does not react
    // to clicks or events.
    if (!CheckInstance()) return;
    CoreServices::Get().HideBanner();
    BindButtons();
    RegisterListener(this, EventID::Victory,
                     MakeListener(this, &GamePlayCanvasController::HideControls));
    // Two listeners hide the controls on a death, as the level's interface always had.
    RegisterListener(this, EventID::PlayerDead,
                     MakeListener(this, &GamePlayCanvasController::HideControls));
    RegisterListener(this, EventID::PlayerDead,
                     MakeListener(this, &GamePlayCanvasController::HideControlsAfterDeath));
    RegisterListener(this, EventID::RevivePlayer,
                     MakeListener(this, &GamePlayCanvasController::ShowControls));
    UpdateChecks();
}

void GamePlayCanvasController::Start() {
    // At Start rather than at creation, so that every character and animation of the scene
    // has registered for ActiveMagnet / DeActiveMagnet before the first post.
    ActiveMagnet(false);
    // The level camera's free look takes its stick from this interface.
    if (CameraController* look = FreeLook()) {
        look->singleJoystick = freeLookStick;
        if (ef::ui::Joystick* stick = freeLookStick.Get())
            look->freeLookControls = &stick->gameObject();
    }
}

// Looked up on every call rather than kept, and null when the object is in no scene or the scene
// has no CameraController; both callers check for that.
CameraController* GamePlayCanvasController::FreeLook() const {
    ef::Scene* s = gameObject().scene();
    return s ? s->FindObjectOfType<CameraController>(true) : nullptr;
}

void GamePlayCanvasController::ZoomBtnClick() {
    if (CameraController* look = FreeLook()) look->ToggleFreeLook();
}

bool GamePlayCanvasController::PlayShowing() {
    const UIManager* ui = UIManager::Live();
    return ui && ui->GetCurrentPage() == kGamePage;
}

// Each condition covers a different moment: the page test excludes the pause, revive and pet
// pages, the controls test excludes the time after a death or the Victory event, leaving_ covers
// an ad shown on the way out, and isLoading the scene change. The win flag is needed as well
// because the doors can be open before the Victory event hides the controls. A scene with no
// GameManager can still be paused.
bool GamePlayCanvasController::CanPause() const {
    const ef::GameObject* controls = controlUIGameplayObject.Get();
    const GameManager* flow = GameManager::Live();
    return PlayShowing() && controls && controls->activeInHierarchy() && !leaving_ &&
           !SceneMgr::isLoading && !(flow && flow->win);
}

// The back key works as a toggle between play and the pause page. On other pages, such as the
// revive page, CanPause is false and the key does nothing here.
void GamePlayCanvasController::Update() {
    if (!CoreServices::Get().BackPressed()) return;
    const UIManager* ui = UIManager::Live();
    if (!ui) return;
    if (ui->GetCurrentPage() == kPausePage)
        ResumeBtnClick();
    else if (CanPause())
        PauseBtnClick();
}

// Only losing the focus acts. Getting it back does not resume, so the player returns to the pause
// page and continues from there.
void GamePlayCanvasController::OnApplicationFocus(bool focused) {
    // A solution run plays on by itself; a pause would only stall it.
    if (!focused && CanPause() && !LevelSceneLoader::solutionRun()) PauseBtnClick();
}

// Mirrors the registrations in Awake one for one, including both PlayerDead handlers. A listener
// added there needs its removal here, or the event would still be tied to a destroyed object.
void GamePlayCanvasController::OnDestroy() {
    RemoveListener(this, EventID::Victory,
                   MakeListener(this, &GamePlayCanvasController::HideControls));
    RemoveListener(this, EventID::PlayerDead,
                   MakeListener(this, &GamePlayCanvasController::HideControls));
    RemoveListener(this, EventID::PlayerDead,
                   MakeListener(this, &GamePlayCanvasController::HideControlsAfterDeath));
    RemoveListener(this, EventID::RevivePlayer,
                   MakeListener(this, &GamePlayCanvasController::ShowControls));
}

void GamePlayCanvasController::BindButtons() {
    Bind(pauseButton, this, &GamePlayCanvasController::PauseBtnClick);
    Bind(zoomButton, this, &GamePlayCanvasController::ZoomBtnClick);
    Bind(resumeButton, this, &GamePlayCanvasController::ResumeBtnClick);
    Bind(skipButton, this, &GamePlayCanvasController::SkipLevelAdsBtnClick);
    Bind(homeButton, this, &GamePlayCanvasController::HomeBtnClick);
    Bind(replayButton, this, &GamePlayCanvasController::ReplayBtnClick);
    // The replay button on the revive popup shares the handler of the one on the pause page, so
    // both go through the same leaving_ guard.
    Bind(replayRevivePopupButton, this, &GamePlayCanvasController::ReplayBtnClick);
    Bind(skipLevelCoinButton, this, &GamePlayCanvasController::SkipLevelCoinBtnClick);
    Bind(reviveAdsButton, this, &GamePlayCanvasController::ReviveWithAdsBtnClick);
    Bind(noReviveButton, this, &GamePlayCanvasController::NoReviveBtnClick);
    Bind(musicButton, this, &GamePlayCanvasController::MusicButtonClick);
    Bind(soundFXButton, this, &GamePlayCanvasController::SoundFXButtonClick);
    Bind(vibrateButton, this, &GamePlayCanvasController::VibrateButtonClick);
    Bind(petInfoCloseButton, this, &GamePlayCanvasController::ClosePetInfoPage);
}

void GamePlayCanvasController::UpdateChecks() {
    SetActive(musicCheck, GameConfig::UseMusic());
    SetActive(soundFXCheck, GameConfig::UseSoundFX());
    SetActive(vibrateCheck, GameConfig::UseVibrate());
}

void GamePlayCanvasController::HideControls() {
    SetActiveControlUIGameplay(false);
}
void GamePlayCanvasController::HideControlsAfterDeath() {
    SetActiveControlUIGameplay(false);
}
void GamePlayCanvasController::ShowControls() {
    SetActiveControlUIGameplay(true);
}

// --- operations for the other parts --------------------------------------------------------------

void GamePlayCanvasController::SetLevelText() {
    if (ef::ui::Text* t = textlv.Get())
        t->text = LanguageManager::Format(kLevelNumber, GameConfig::CurrentLevel());
}

void GamePlayCanvasController::ShowRevivePanel() {
    API::ShowBannerIfLive(BannerPosition::Bottom);
    ShowPage(kRevivePage);
    // Restart plays the panel's animation from its beginning, so a second death in the same level
    // shows it again in full.
    if (ef::GameObject* panel = revivePanelObject.Get())
        if (auto* anim = panel->GetComponent<TweenAnimation>()) anim->Restart();
}

void GamePlayCanvasController::ShowPetInfoPage() {
    ShowPage(kPetInfoPage);
}
void GamePlayCanvasController::ClosePetInfoPage() {
    ShowPage(kGamePage);
}

void GamePlayCanvasController::ResetControl() {
    if (OnScreenControlsLink* c = controlinkings.Get()) c->ResetAll();
}

void GamePlayCanvasController::DisableMove(bool value) {
    if (OnScreenControlsLink* c = controlinkings.Get()) c->DisableMove(value);
}

void GamePlayCanvasController::SetActiveControlUIGameplay(bool value) {
    SetActive(controlUIGameplayObject, value);
}

// --- the magnet
// ------------------------------------------------------------------------------------

void GamePlayCanvasController::ActiveMagnet(bool isNew) {
    // Reads the stored total first, because the characters' ring checks and the countdown below
    // both depend on useMagnet. With isNew true a magnet was just taken; with false the level is
    // starting and carries over the time that was left. The stored value must already include a
    // new magnet when this runs.
    useMagnet = GameConfig::MagnetTime();
    if (isNew) {
        // justActive marks a countdown started by a pick-up in this level. A further magnet then
        // only raises useMagnet, and the running loop picks it up at its next step. The countdown
        // begun at Start does not set the flag, so the first pick-up replaces it with a new one.
        if (justActive) return;  // the running countdown goes on with the new total
        StopRoutine(magnetRoutine);
        justActive = true;
        CheckMagnet(GameManager::FireSteered());
    } else {
        // Only a negative time stops here. Zero goes on: the countdown starts, finds nothing left
        // in its first pass, hides the read-out and posts DeActiveMagnet, so a level without
        // magnet time still begins with the inactive state announced.
        if (useMagnet < 0) return;
        StopRoutine(magnetRingRoutine_);
        magnetRingRoutine_ = StartRoutine(DelayedMagnetRing());
    }
    PostEvent(this, EventID::ActiveMagnet);
    if (ef::ui::Text* t = timeMagnet.Get())
        if (ef::Transform* panel = t->transform().parent()) panel->gameObject().SetActive(true);
    // On the Start path this is the only stop of an earlier countdown. Without it two loops could
    // run at once, and each would take a second off the stored time.
    StopRoutine(magnetRoutine);
    magnetRoutine = StartRoutine(MagnetCountdown());
}

ef::Routine GamePlayCanvasController::DelayedMagnetRing() {
    // The character is read before the waits, so the check goes to the one steered when the
    // routine began, even if a swap follows. The second wait is in real time and passes at time
    // scale 0 too.
    const bool fire = GameManager::FireSteered();
    co_await ef::WaitUntil{[] { return TransitionFX::fadeDone; }};
    co_await ef::WaitRealSeconds{kMagnetRingDelay};
    CheckMagnet(fire);
}

ef::Routine GamePlayCanvasController::MagnetCountdown() {
    for (;;) {
        // Tested at the top of each pass, so 3 s shows 00:03, 00:02 and 00:01, one second each,
        // and ends in the fourth pass. The values are reset before the ring checks and the event,
        // so that whoever reacts to them already reads 0.
        if (useMagnet <= 0) {
            useMagnet = 0;
            // The next magnet taken in this level starts a countdown of its own.
            justActive = false;
            // Both characters are checked, since a swap during the countdown may have left the
            // ring on either of them.
            CheckMagnet(true);
            CheckMagnet(false);
            PostEvent(this, EventID::DeActiveMagnet);
            if (ef::ui::Text* t = timeMagnet.Get())
                if (ef::Transform* panel = t->transform().parent())
                    panel->gameObject().SetActive(false);
            co_return;
        }
        // The read-out shows the time at the start of this second: 65 s reads 01:05 first.
        const float shown = useMagnet;
        useMagnet -= 1;
        // Subtracts from the stored value instead of writing useMagnet over it, so time added to
        // the store while the loop runs is kept. The second is paid when it begins: leaving the
        // level halfway through it still costs the whole second.
        GameConfig::SetMagnetTime(GameConfig::MagnetTime() - 1);
        if (ef::ui::Text* t = timeMagnet.Get()) t->text = TextData::MinutesSeconds(shown);
        // Scaled time, so the pause page, which sets the time scale to 0, also holds the magnet
        // countdown.
        co_await ef::WaitSeconds{1};
    }
}

// --- flying copies -------------------------------------------------------------------------------

ef::GameObject* GamePlayCanvasController::GetFakeObj(const std::string& name) {
    // Reuses a copy of the same name that is not showing. Fly switches a copy off when it lands,
    // which is what makes it available again, so the list grows only when several of one kind are
    // in the air together.
    for (const auto& ref : listObjFake)
        if (ef::GameObject* o = ref.Get(); o && o->name == name && !o->activeInHierarchy())
            return o;

    const PoolingManager* pool = PoolingManager::Find();
    const std::string* prefab = nullptr;
    ef::ui::RectTransform* parent = gamePanel.Get();
    if (name == kKeyIceFake) {
        prefab = pool ? &pool->keyIceFakeTemplate : nullptr;
    } else if (name == kKeyFireFake) {
        prefab = pool ? &pool->keyFireFakeTemplate : nullptr;
    } else if (name == kHeartFake) {
        prefab = pool ? &pool->heartFakeTemplate : nullptr;
    } else if (name == kMagnetFake) {
        prefab = pool ? &pool->magnetFakeTemplate : nullptr;
    } else if (name == kLetterFake) {
        prefab = pool ? &pool->letterIngameFakeTemplate : nullptr;
        // Letter copies live inside the word bar and are visible only while it is.
        // SetPosLetterInGame therefore starts the routine that shows the bar before it asks for a
        // copy.
        parent = wordParentRect.Get();
    } else {
        return nullptr;
    }
    // Returning null is enough here: Fly treats a missing copy as landed at once, so only the
    // picture is lost and the pick-up still counts.
    if (!prefab) {
        ef::log::Warningf("Level interface: no effect pool in the scene to make \"{}\" from", name);
        return nullptr;
    }
    ef::GameObject* copy =
        PoolingManager::InstantiateTemplate(*prefab, parent ? &parent->transform() : nullptr);
    if (!copy) return nullptr;
    // The search above compares names, so without this the copy would not be found again and each
    // flight would make a new one.
    copy->name = name;
    listObjFake.emplace_back(copy);
    return copy;
}

// Goes through the camera's pixels as fractions of its size. Screen y grows upwards and canvas y
// downwards, hence the 1 - y. With a 960 by 540 camera and a 1920 by 1080 canvas, pixel (240, 405)
// becomes x = 0.25 * 1920 = 480 and y = (1 - 0.75) * 1080 = 270. Without a usable camera the
// canvas centre is returned, which also avoids a division by zero.
ef::Vec2 GamePlayCanvasController::WorldToCanvas(ef::Vec2 world) const {
    const ef::ui::Canvas* canvas = CanvasOf(gameObject());
    const ef::Vec2 size = canvas && canvas->size().x > 0 ? canvas->size() : ef::Vec2{1920, 1080};
    const ef::Camera* camera = ef::Camera::main();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return size * 0.5f;
    const ef::Vec2 px = camera->WorldToScreenPoint(world);
    return {px.x / static_cast<float>(camera->pixelWidth()) * size.x,
            (1.0f - px.y / static_cast<float>(camera->pixelHeight())) * size.y};
}

// The reverse of WorldToCanvas, with the same flip of y: canvas point (480, 270) on 1920 by 1080
// gives pixel (240, 405) on a 960 by 540 camera, and the camera turns that into a world point. A
// missing rectangle or camera gives the zero vector, which callers can't tell from a real point
// there.
ef::Vec2 GamePlayCanvasController::InterfaceToWorld(const ef::ui::RectTransform* rect) const {
    const ef::Camera* camera = ef::Camera::main();
    if (!rect || !camera) return {};
    const ef::ui::Canvas* canvas = CanvasOf(rect->gameObject());
    const ef::Vec2 size = canvas && canvas->size().x > 0 ? canvas->size() : ef::Vec2{1920, 1080};
    const ef::Vec2 p = CanvasPointOf(rect);
    return camera->ScreenToWorldPoint(
        {p.x / size.x * static_cast<float>(camera->pixelWidth()),
         (1.0f - p.y / size.y) * static_cast<float>(camera->pixelHeight())});
}

ef::Vec2 GamePlayCanvasController::KeyPlace(bool isFire) const {
    return InterfaceToWorld(isFire ? keyFireRect.Get() : keyIceRect.Get());
}

ef::Vec2 GamePlayCanvasController::CanvasPointOf(const ef::ui::RectTransform* rect) const {
    return rect ? Centre(CanvasRect(*rect)) : ef::Vec2{};
}

void GamePlayCanvasController::Fly(ef::GameObject* copy, ef::Vec2 fromCanvas, ef::Vec2 toCanvas,
                                   float seconds, std::function<void()> onLanded) {
    // With nothing to show, the callback runs immediately. Effects such as finding a key or
    // starting the magnet depend on it, so they must not depend on the copy having been made.
    if (!copy) {
        if (onLanded) onLanded();
        return;
    }
    auto* rt = copy->GetComponent<ef::ui::RectTransform>();
    if (!rt) rt = copy->AddComponent<ef::ui::RectTransform>();
    // Anchored at the centre of its parent, so anchored positions are offsets from that centre.
    const ef::ui::RectTransform* parent =
        copy->transform().parent()
            ? copy->transform().parent()->gameObject().GetComponent<ef::ui::RectTransform>()
            : nullptr;
    // Turns canvas points into offsets from the parent's centre. For a parent centred at (960,
    // 540), a start of (480, 270) becomes (-480, -270). Both ends are fixed at take-off, so a
    // camera that moves during the flight does not shift the target.
    const ef::Vec2 origin = parent ? Centre(CanvasRect(*parent)) : ef::Vec2{};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = fromCanvas - origin;
    copy->SetActive(true);
    // Copies are reused, so an earlier move on this rectangle is ended first; two tweens would
    // both write its anchored position.
    ef::Tween::Kill(*rt);
    ef::Ref<ef::GameObject> ref(copy);
    ef::Tween::AnchorMoveTo(*rt, toCanvas - origin, seconds)
        .SetEase(ef::Ease::InCirc)
        .OnComplete([ref, onLanded = std::move(onLanded)] {
            // The copy is switched off before the callback, so the callback may already ask
            // GetFakeObj for it again. If the copy was destroyed meanwhile, the callback still
            // runs.
            if (ef::GameObject* o = ref.Get()) {
                ef::Tween::Kill(o->transform());
                if (auto* r = o->GetComponent<ef::ui::RectTransform>()) ef::Tween::Kill(*r);
                o->SetActive(false);
            }
            if (onLanded) onLanded();
        });
}

// start and target are world points. call is optional: when given, the sound plays at take-off and
// call runs on landing, ahead of FindKey, which is reached either way. The manager is looked up on
// landing because it may be gone by then.
void GamePlayCanvasController::SetPosKey(bool isFire, ef::Vec2 start, ef::Vec2 target,
                                         std::function<void()> call) {
    ef::GameObject* copy = GetFakeObj(isFire ? kKeyFireFake : kKeyIceFake);
    if (call) CoreServices::Get().PlaySound("BreakCage");
    Fly(copy, WorldToCanvas(start), WorldToCanvas(target), kFlightSeconds,
        [isFire, call = std::move(call)] {
            if (call) call();
            if (GameManager* flow = GameManager::Existing()) flow->FindKey(isFire);
        });
}

void GamePlayCanvasController::SetPosHeart(ef::Vec2 start) {
    Fly(GetFakeObj(kHeartFake), WorldToCanvas(start), CanvasPointOf(heartRect.Get()),
        kFlightSeconds, {});
}

// The countdown starts on landing and not at the pick-up, and ActiveMagnet(true) reads the stored
// time at that moment.
void GamePlayCanvasController::SetPosMagnet(ef::Vec2 start) {
    Fly(GetFakeObj(kMagnetFake), WorldToCanvas(start), CanvasPointOf(magnetRect.Get()),
        kFlightSeconds, [self = ef::Ref<GamePlayCanvasController>(this)] {
            if (GamePlayCanvasController* c = self.Get()) c->ActiveMagnet(true);
        });
}

ef::Vec2 GamePlayCanvasController::RevivePoint2D(bool isFire) const {
    const PlayerController* character = PlayerController::Find(isFire);
    return character ? character->RevivePoint().xy() : ef::Vec2{};
}

// The way back of SetPosHeart: from the heart on the interface to the character's revive point. It
// is only a picture; nothing is revived by its landing.
void GamePlayCanvasController::SetHeartRevive(bool isFire) {
    Fly(GetFakeObj(kHeartFake), CanvasPointOf(heartRect.Get()),
        WorldToCanvas(RevivePoint2D(isFire)), kReviveFlightSeconds, {});
}

// Only x and y change. The pet keeps its z, and with it its depth in the scene.
void GamePlayCanvasController::PlacePetNextTo(ef::GameObject* pet, bool isFire) {
    if (!pet) return;
    const ef::Vec2 p = RevivePoint2D(isFire) + kPetReviveOffset;
    pet->transform().SetPosition({p.x, p.y, pet->transform().position().z});
}

// The pet is moved first because the heart starts from its new position. Without a pet, start and
// target are the same point, so the heart appears in place until the flight time is over.
void GamePlayCanvasController::SetHeartReviveByPet(ef::GameObject* pet, bool isFire) {
    PlacePetNextTo(pet, isFire);
    const ef::Vec2 from = pet ? pet->transform().position().xy() : RevivePoint2D(isFire);
    Fly(GetFakeObj(kHeartFake), WorldToCanvas(from), WorldToCanvas(RevivePoint2D(isFire)),
        kReviveFlightSeconds, {});
}

void GamePlayCanvasController::SetPosPet3Revive(ef::GameObject* pet, bool isFire) {
    PlacePetNextTo(pet, isFire);
}

// --- the word bar -------------------------------------------------------------------------------

ef::Routine GamePlayCanvasController::WordBarRoutine() {
    if (ef::ui::RectTransform* bar = wordParentRect.Get()) bar->gameObject().SetActive(true);
    co_await ef::WaitSeconds{kWordBarSeconds};
    if (ef::ui::RectTransform* bar = wordParentRect.Get()) bar->gameObject().SetActive(false);
}

// The wait lets the letter arrive before the word is judged. Each new letter restarts this
// routine, so letters taken in quick succession lead to one check after the last of them.
ef::Routine GamePlayCanvasController::WordCheckRoutine() {
    co_await ef::WaitSeconds{kWordCheckSeconds};
    const GameManager* flow = GameManager::Existing();
    if (flow && flow->IsWordComplete()) SetAnimCompleteLetter();
}

void GamePlayCanvasController::SetPosLetterInGame(int id, ef::Vec2 start,
                                                  const std::string& letterSprite) {
    // Restarting both routines gives every letter the full display time: one taken while the bar
    // is showing extends it instead of letting the older timer hide it early.
    StopRoutine(wordBarRoutine_);
    wordBarRoutine_ = StartRoutine(WordBarRoutine());
    StopRoutine(wordCheckRoutine_);
    wordCheckRoutine_ = StartRoutine(WordCheckRoutine());

    LetterSlotController* slot = GetLetterSlotCollect(id);
    ef::GameObject* copy = GetFakeObj(kLetterFake);
    if (copy && copy->transform().childCount() > 0)
        if (auto* image = copy->transform().GetChild(0)->gameObject().GetComponent<ef::ui::Image>())
            LetterSlotController::ShowLetterSprite(*image, letterSprite);
    // Used as the target when the id has no slot or the slot has no rectangle: the copy then stays
    // where the letter was taken and is switched off after the same time.
    ef::Vec2 target = WorldToCanvas(start);
    if (slot)
        if (auto* rt = slot->gameObject().GetComponent<ef::ui::RectTransform>())
            target = CanvasPointOf(rt);
    // The slot updates itself on landing, so it changes when the letter reaches it. It is held by
    // Ref because SpawnLetterSlot may destroy the slots during a flight.
    Fly(copy, WorldToCanvas(start), target, kFlightSeconds,
        [slotRef = ef::Ref<LetterSlotController>(slot)] {
            if (LetterSlotController* s = slotRef.Get()) s->CheckCollected();
        });
}

void GamePlayCanvasController::SpawnLetterSlot(const std::vector<LetterInGameInfo>& letters) {
    // Old slots go first, so a second call rebuilds the bar instead of adding to it. The list is
    // cleared even when there is no bar, and GetLetterSlotCollect then finds nothing.
    for (const auto& ref : listLetterSlotController)
        if (LetterSlotController* s = ref.Get()) ef::GameObject::Destroy(&s->gameObject());
    listLetterSlotController.clear();
    ef::ui::RectTransform* bar = wordParentRect.Get();
    const int n = static_cast<int>(letters.size());
    // Three letters give three pitches less 10 units. The slots below are laid out from the centre
    // of the bar: the first sits half a slot in from the left edge at -width / 2, and each further
    // one is one pitch to the right.
    const float width = kSlotPitch * static_cast<float>(n) - 10;
    if (bar) bar->sizeDelta = {width, kWordBarHeight};
    ef::log::Debug("yen:" + std::to_string(n));
    if (!bar) return;
    for (int i = 0; i < n; ++i) {
        ef::GameObject* go =
            PoolingManager::InstantiateTemplate(letterSlotTemplate, &bar->transform());
        LetterSlotController* slot = go ? go->GetComponent<LetterSlotController>() : nullptr;
        // Every slot comes from the same template, so one failure would repeat for all the rest;
        // the half-made object is destroyed and the building ends after a single warning.
        if (!slot) {
            ef::log::Warningf(
                "Level interface: the letter slot template \"{}\" has no LetterSlotController",
                letterSlotTemplate);
            if (go) ef::GameObject::Destroy(go);
            return;
        }
        if (auto* rt = go->GetComponent<ef::ui::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = {
                -width / 2 + kSlotPitch * static_cast<float>(i) + kSlotHalfWidth, 0};
        }
        slot->SetData(letters[static_cast<size_t>(i)]);
        // Staggers the animation along the word: the first slot has no delay, the second 0.1 s,
        // the third 0.2 s. CheckCollected comes after SetData, so that the slot knows its letter
        // when it is checked.
        slot->SetDelayTimeTweenAnim(0.1f * static_cast<float>(i));
        slot->CheckCollected();
        listLetterSlotController.emplace_back(slot);
    }
}

LetterSlotController* GamePlayCanvasController::GetLetterSlotCollect(int id) const {
    // Matches by id and not by letter, so a word with the same letter twice still leads to the
    // right slot. Null when no slot has the id.
    for (const auto& ref : listLetterSlotController)
        if (LetterSlotController* s = ref.Get(); s && s->GetID() == id) return s;
    return nullptr;
}

void GamePlayCanvasController::SetAnimCompleteLetter() {
    for (const auto& ref : listLetterSlotController)
        if (LetterSlotController* s = ref.Get()) s->PlayCompleteAim();
}

// --- buttons
// ----------------------------------------------------------------------------------------

void GamePlayCanvasController::PauseBtnClick() {
    PostEvent(this, EventID::PauseGame);
    ShowPage(kPausePage);
    API::ShowBannerIfLive(BannerPosition::Bottom);
    // Holds everything that runs on scaled time, the magnet countdown and the word bar included.
    // Each way out of the pause page has to set it back to 1, as the resume, replay, home and skip
    // handlers do.
    ef::Time::SetTimeScale(0);
}

void GamePlayCanvasController::ResumeBtnClick() {
    PostEvent(this, EventID::ContinueGame);
    ShowPage(kGamePage);
    CoreServices::Get().HideBanner();
    ef::Time::SetTimeScale(1);
}

void GamePlayCanvasController::ReplayBtnClick() {
    if (SceneMgr::isLoading || leaving_) return;
    // Set before the ad is requested, so further taps while it shows are ignored and CanPause
    // stays false. No handler clears it, since the scene is replaced. The callback ignores the
    // ad's result, so the level reloads either way, and it captures nothing from this object.
    leaving_ = true;
    API::ShowFullOrSkip([](bool) {
        ef::Time::SetTimeScale(1);
        SceneMgr::LoadScene(LevelSceneIndex(GameConfig::CurrentLevel()), "", true);
    });
}

void GamePlayCanvasController::HomeBtnClick() {
    if (SceneMgr::isLoading || leaving_) return;
    leaving_ = true;
    ef::Time::SetTimeScale(1);
    API::ShowFullOrSkip([](bool) {
        CoreServices::Get().HideBanner();
        SceneMgr::LoadScene(kHomeSceneIndex, kHomePage, true);
        // Tells the home screen that the player came by choice: neither a win nor a loss.
        // NoReviveBtnClick goes the same way but sets isLose and leaves isHome as it is.
        MainMenuFlags::isHome = true;
        MainMenuFlags::isWin = false;
        MainMenuFlags::isLose = false;
    });
}

void GamePlayCanvasController::NoReviveBtnClick() {
    if (SceneMgr::isLoading || leaving_) return;
    leaving_ = true;
    ef::Time::SetTimeScale(1);
    API::ShowFullOrSkip([](bool) {
        CoreServices::Get().HideBanner();
        SceneMgr::LoadScene(kHomeSceneIndex, kHomePage, true);
        MainMenuFlags::isWin = false;
        MainMenuFlags::isLose = true;
    });
}

void GamePlayCanvasController::ReviveWithAdsBtnClick() {
    // Every request is logged before the ad and followed by either Completed or Cancel, so the two
    // outcomes can be set against the requests. leaving_ stays untouched because the player
    // remains in this level.
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
    ResetControl();
    API::ShowRewardOrFail([self = ef::Ref<GamePlayCanvasController>(this)](bool success) {
        GamePlayCanvasController* c = self.Get();
        if (success) {
            if (c) c->ResetControl();
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::Revive);
            CoreServices::Get().HideBanner();
            // The revival itself belongs to the manager, looked up only now because the ad may
            // have taken a while. After a failed ad nothing changes the page, so the player can
            // choose again.
            if (GameManager* flow = GameManager::Existing()) flow->Revive();
        } else {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
            if (c) c->ResetControl();
        }
    });
}

void GamePlayCanvasController::SkipLevelAdsBtnClick() {
    if (SceneMgr::isLoading || leaving_) return;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::SkipInGame);
    API::ShowRewardOrFail([self = ef::Ref<GamePlayCanvasController>(this)](bool success) {
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipInGame);
            return;
        }
        // Set only once the reward is earned, so a cancelled ad leaves the other buttons working,
        // unlike replay and home, which set it before the ad.
        if (GamePlayCanvasController* c = self.Get()) c->leaving_ = true;
        // Raises the unlocked level but never lowers it. Skipping level 7 with 6 unlocked stores
        // 7, and level 8 is loaded below. Skipping level 3 with 6 unlocked leaves 6, and the
        // player goes to 7, not to 4.
        if (GameConfig::CurrentLevel() > GameConfig::LevelUnlocked())
            GameConfig::SetLevelUnlocked(GameConfig::CurrentLevel());
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::SkipInGame);
        DailyMissionRules::Add(DailyMissionRules::kKeyUseItemSkip, 1, ef::WallClock::UtcNow());
        // Logged before the current level is moved on further down, so the event carries the
        // number of the level that was skipped.
        CoreServices::Get().LogEvent("Lv_Com" + std::to_string(GameConfig::CurrentLevel()));
        if (UIManager* ui = UIManager::Instance()) ui->ShowPreviousPage();
        ef::Time::SetTimeScale(1);
        Toast(kSkipLevel);
        GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
        MainMenuFlags::isChooseLevelSelected = false;
        SceneMgr::LoadScene(LevelSceneIndex(GameConfig::CurrentLevel()), "", true);
    });
}

void GamePlayCanvasController::SkipLevelCoinBtnClick() {
    if (SceneMgr::isLoading || leaving_) return;
    // Gold equal to the price is enough. With less, only the message is shown and the level goes
    // on. The skip runs through the manager's victory, with false as its argument, instead of
    // loading a scene here.
    if (GameConfig::Gold() >= static_cast<float>(SkipPrice)) {
        CoreServices::Get().HideBanner();
        DailyMissionRules::Add(DailyMissionRules::kKeyUseItemSkip, 1, ef::WallClock::UtcNow());
        if (GameManager* flow = GameManager::Existing()) flow->Victory(false);
        AnalyticsService::LogEvent("SkipLevel",
                                   {AnalyticsParameter{GameConfig::CurrentScene(), 1.0}});
    } else {
        Toast(kNoGold);
    }
}

void GamePlayCanvasController::MusicButtonClick() {
    const bool on = !GameConfig::UseMusic();
    GameConfig::SetUseMusic(on);
    // The audio manager gets the negated setting: switching the music on calls MusicOn(false).
    // EffectOn below is called the same way, so keep the negation when changing either.
    if (AudioManager* audio = Audio()) audio->MusicOn(!on);
    SetActive(musicCheck, on);
}

void GamePlayCanvasController::SoundFXButtonClick() {
    const bool on = !GameConfig::UseSoundFX();
    GameConfig::SetUseSoundFX(on);
    if (AudioManager* audio = Audio()) audio->EffectOn(!on);
    // Unlike EffectOn, the event carries the setting as it is, true for sound on. It travels as a
    // bool inside std::any, so listeners must take it out as a bool.
    PostEvent(this, EventID::SetSound, std::any(on));
    SetActive(soundFXCheck, on);
}

void GamePlayCanvasController::VibrateButtonClick() {
    GameConfig::SetUseVibrate(!GameConfig::UseVibrate());
    SetActive(vibrateCheck, GameConfig::UseVibrate());
}

// --- layout
// -----------------------------------------------------------------------------------------

void GamePlayCanvasController::VisitFields(ef::FieldVisitor& v) {
    // Ties each layout name to its member, so a name changed here must change in the layouts too.
    // Running state, such as useMagnet, the routines and the list of copies, is left out because
    // the level builds it as it plays.
    v.Field("textlv", textlv);
    v.Field("gamePanel", gamePanel);
    v.Field("pauseButton", pauseButton);
    v.Field("zoomButton", zoomButton);
    v.Field("freeLookStick", freeLookStick);
    v.Field("resumeButton", resumeButton);
    v.Field("skipButton", skipButton);
    v.Field("homeButton", homeButton);
    v.Field("replayButton", replayButton);
    v.Field("replayRevivePopupButton", replayRevivePopupButton);
    v.Field("skipLevelCoinButton", skipLevelCoinButton);
    v.Field("reviveAdsButton", reviveAdsButton);
    v.Field("noReviveButton", noReviveButton);
    v.Field("controlUIGameplayObject", controlUIGameplayObject);
    v.Field("revivePanelObject", revivePanelObject);
    v.Field("keyFireRect", keyFireRect);
    v.Field("keyIceRect", keyIceRect);
    v.Field("heartRect", heartRect);
    v.Field("magnetRect", magnetRect);
    v.Field("musicButton", musicButton);
    v.Field("musicCheck", musicCheck);
    v.Field("soundFXButton", soundFXButton);
    v.Field("soundFXCheck", soundFXCheck);
    v.Field("vibrateButton", vibrateButton);
    v.Field("vibrateCheck", vibrateCheck);
    v.Field("timeMagnet", timeMagnet);
    v.Field("controlinkings", controlinkings);
    v.Field("wordParentRect", wordParentRect);
    v.Field("letterSlotTemplate", letterSlotTemplate);
    v.Field("petInfoCloseButton", petInfoCloseButton);
}

}  // namespace ef::game
