/*
 * Runs a stay on the home screen, from the outcome of the last level to the next scene load.
 * Enabling takes the win, loss and home flags into visit_, and a timer later calls SetElements,
 * which opens one popup or lays out the buttons through SetHomeData. A win also starts a timed
 * celebration that pays its gold. Buttons are bound once in Awake, and rewards from videos are
 * paid through Grant. CurrentLevel is rewritten during layout, so what a method reads from it
 * depends on whether it runs before or after that step.
 */
#include "game/home/MainMenuManager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/home/HomeLabels.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/home/LevelProgressNotes.hpp"
#include "game/level/TextData.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "game/services/ToastMgr.hpp"

namespace ef::game {
namespace {

constexpr int kLastDailyDay = 6;  // the streak's days 1 ... 6 come back the next day
// ClampStoredProgress applies this cap to gold and hearts as well as to magnet seconds.
constexpr float kMaxStoredSeconds = 1e7f;

const GameRemote& Remote() {
    return API::RecordOf(&API::gameRemote);
}

void ShowWithTween(GameObject* object) {
    if (!object) return;
    // Activated before the restart, so the animation plays from its beginning even when the object
    // was already showing.
    object->SetActive(true);
    if (auto* tween = object->GetComponent<TweenAnimation>()) tween->Restart();
}

void Place(GameObject* object, float x, float y) {
    if (!object) return;
    if (auto* rect = object->GetComponent<ui::RectTransform>()) rect->anchoredPosition = {x, y};
}

}  // namespace

// --- the visit ---------------------------------------------------------------------------------

void MainMenuManager::Awake() {
    if (!CheckInstance()) return;
    // Binding twice would run each handler twice per press, so the flag lets this part run once.
    if (bound_) return;
    bound_ = true;
    Bind(coinsAdsButton, &MainMenuManager::GetCoinsAds);
    Bind(heartAdsButton, &MainMenuManager::GetHeartAds);
    Bind(magnetAdsButton, &MainMenuManager::GetMagnetAds);
    Bind(skipLevelAdsButton, &MainMenuManager::SkipLevelAds);
    Bind(doubleRewardButton, &MainMenuManager::DoubleRewardAds);
    Bind(giftsButton, &MainMenuManager::GiftClick);
    // Both play buttons share one handler; the layout decides which of them the player sees.
    Bind(playButtonBig, &MainMenuManager::PlayGame);
    Bind(tapToPlayButton, &MainMenuManager::PlayGame);
    Bind(selectLevelBtn, &MainMenuManager::SelectLevelButtonClick);
    Bind(arenaButton, &MainMenuManager::PlayStickClashMode);
    // This button gets a second listener below, so a press during the tutorial both opens the pet
    // page and ends the tutorial.
    Bind(petShopButton, &MainMenuManager::PetsButtonClick);
    // The pet-shop tutorial ends on the button's first press; bound once, active only while
    // the tutorial runs.
    if (GameObject* pet = petShopButton.Get())
        if (auto* b = pet->GetComponent<ui::Button>())
            b->onClick.AddListener([self = Ref<MainMenuManager>(this)] {
                if (MainMenuManager* m = self.Get(); m && m->petTutorialOn_)
                    m->ShowTutorialPetShop(false);
            });
    // A one-time button hand goes when its button is pressed.
    for (const Ref<GameObject>* hand : {&spinTutorialHand, &giftsTutorialHand, &arenaTutorialHand})
        if (GameObject* h = hand->Get())
            if (Transform* parent = h->transform().parent())
                if (auto* b = parent->gameObject().GetComponent<ui::Button>())
                    b->onClick.AddListener([ref = *hand] { home::SetActive(ref, false); });
}

void MainMenuManager::OnEnable() {
    // A duplicate that is not the live instance must not consume the outcome or start timers.
    if (Live() != this) return;
    // Comes first, because the texts and the win branch below read visit_ and winGold_.
    TakeOutcome();
    CoreServices::Get().PlayMusic(kMusic);
    ef::Time::SetTimeScale(1);
    // Disabling and enabling again within the delay would otherwise leave two layouts pending.
    StopRoutine(setElementsRoutine_);
    setElementsRoutine_ = Invoke(
        [self = Ref<MainMenuManager>(this)] {
            if (MainMenuManager* m = self.Get()) m->SetElements();
        },
        kSetElementsDelay);
    // OnDisable removes the listener with the same owner, event and method; the two calls must
    // stay matched.
    RegisterListener(this, EventID::UpdateMagnetTime,
                     MakeListener(this, &MainMenuManager::RefreshMagnetTime));
    RefreshMagnetTime();
    // A first choice by remote setting, made before the layout runs; SetHomeData and
    // ActiveTapToPlay may replace it.
    playButton_ = Remote().UseSwapHomeButton ? tapToPlayButton : playButtonBig;
    RefreshTexts();
    // The banner appears at once and the celebration follows later. On a later enabling,
    // celebrated_ keeps the banner from coming back.
    if (visit_.win && !celebrated_) {
        ShowWithTween(completedObjects.Get());
        Invoke(
            [self = Ref<MainMenuManager>(this)] {
                if (MainMenuManager* m = self.Get()) m->Celebrate();
            },
            kCelebrationDelay);
    }
    // The flag stays set until the tutorial ends, so petTutorialOn_ keeps a later enabling from
    // starting it again.
    if (MainMenuFlags::isTutorialPet && !petTutorialOn_) ShowTutorialPetShop(true);
}

void MainMenuManager::OnDisable() {
    RemoveListener(this, EventID::UpdateMagnetTime,
                   MakeListener(this, &MainMenuManager::RefreshMagnetTime));
}

void MainMenuManager::TakeOutcome() {
    // OnEnable can run several times in one visit. Before the layout has run, the outcome is kept
    // as it is, so the delayed SetElements still sees the win or loss.
    if (outcomeTaken_) {
        // Back from one of the home screen's pages: once laid out, the visit is a plain one,
        // and the banners of the outcome (whose timed hiding stopped with the page) are gone.
        if (laidOut_) {
            visit_ = Visit{};
            home::SetActive(completedObjects, false);
            home::SetActive(failedObject, false);
        }
        return;
    }
    outcomeTaken_ = true;
    // Repairs stored values before the texts and the layout calculate with them.
    ClampStoredProgress();
    if (MainMenuFlags::outcomeConsumed) {
        // A second home scene of the same visit (the home scene loaded again without a level in
        // between): the outcome was granted already.
        visit_ = Visit{};
        winGold_ = 0;
        return;
    }
    // Stays set until PlayGame or PlayStickClashMode starts a scene, so a reloaded home scene
    // cannot grant the same win again.
    MainMenuFlags::outcomeConsumed = true;
    visit_.win = MainMenuFlags::isWin;
    visit_.lose = MainMenuFlags::isLose;
    visit_.home = MainMenuFlags::isHome;
    // Gold counts only for a win, and a negative amount becomes 0.
    winGold_ = visit_.win ? std::max(0, MainMenuFlags::collectedWinGold) : 0;
}

void MainMenuManager::RefreshTexts() {
    // The label shows CurrentLevel, while the tap-to-play text uses the first level not yet won.
    // The two can differ until SetHomeData sets them equal.
    home::SetText(levelText, HomeLabels::Level(GameConfig::CurrentLevel()));
    home::SetText(coinAdsText,
                  "+" + TextData::ShortNumber(static_cast<double>(Remote().RequestCoinCount)));
    home::SetText(taptoPlayText, HomeLabels::PlayLevel(GameConfig::LevelUnlocked() + 1));
    home::SetText(playButtonBigText, HomeLabels::Continue());
    // A win of 50 gold shows "+100", the same amount DoubleRewardAds grants.
    home::SetText(doubleRewardText, "+" + std::to_string(2 * winGold_));
    home::SetText(magnetTimeRewardText,
                  "+" + std::to_string(static_cast<int>(Remote().MagnetTime)) + "s");
}

void MainMenuManager::RefreshMagnetTime() {
    DisplayMagnetTime(GameConfig::MagnetTime());
}

void MainMenuManager::DisplayMagnetTime(float timeToDisplay) {
    home::SetText(timeMagnetText, TextData::MinutesSeconds(timeToDisplay));
}

// --- popups and layout -------------------------------------------------------------------------

MainMenuManager::HomePopup MainMenuManager::ChoosePopup(const PopupState& s) {
    // The order of these tests is the priority: the first that holds wins. The choice rests on the
    // state passed in alone, without reading stored data or showing anything.
    if (s.newSkin) return HomePopup::NewSkin;
    // The lottery needs a win that did not end in a plain return home, at a level divisible by
    // kLotteryEvery, with both remote switches on.
    if (s.lottery && s.currentLevel % kLotteryEvery == 0 && s.useLevelShop && !s.home && s.win &&
        s.showLottery)
        return HomePopup::Lottery;
    if (s.daily && s.dailyDue) return HomePopup::DailyReward;
    if (s.word && s.wordComplete && s.showWord) return HomePopup::WordCompleted;
    return HomePopup::None;
}

void MainMenuManager::SetElements() {
    const int current = GameConfig::CurrentLevel();
    // Collects the inputs of ChoosePopup in one place, before any branch below changes a flag.
    PopupState state;
    // Without the page, a new skin does not block the popups of lower priority.
    state.newSkin = GameConfig::NewSkinID() != 0 && HasPage(kNewSkinPage);
    // These three entries record whether the scene has the popup object at all; one that is not
    // assigned cannot be chosen.
    state.lottery = static_cast<bool>(lotteryPopup);
    state.daily = static_cast<bool>(dailyRewardPopup);
    state.word = static_cast<bool>(wordCompletedPopup);
    state.currentLevel = current;
    state.useLevelShop = API::RecordOf(&API::skinShopRemote).isUseLevelShop;
    state.home = visit_.home;
    state.win = visit_.win;
    state.showLottery = API::RecordOf(&API::showPopupTest).IsShowLotteryPopup;
    state.dailyDue = DailyRewardDue(MainMenuFlags::isTutorialPet);
    state.wordComplete = MainMenuFlags::isWordComplete;
    state.showWord = API::RecordOf(&API::showPopupTest).IsShowWordPopup;
    switch (ChoosePopup(state)) {
        case HomePopup::NewSkin:
            ShowPage(kNewSkinPage);
            // The skin, lottery and daily branches return without laying out the buttons here; the
            // word branch waits for its popup and then does so.
            return;
        case HomePopup::Lottery:
            home::SetActive(lotteryPopup, true);
            return;
        case HomePopup::DailyReward:
            CoreServices::Get().HideBanner();
            home::SetActive(dailyRewardPopup, true);
            return;
        case HomePopup::WordCompleted:
            // Cleared before the popup opens, so the same completed word is not announced on the
            // next layout.
            MainMenuFlags::isWordComplete = false;
            home::SetActive(wordCompletedPopup, true);
            // The word popup belongs to the level interface and knows nothing of the home
            // screen: the plain layout follows when it closes.
            StartRoutine([](Ref<MainMenuManager> self, Ref<GameObject> popup) -> Routine {
                // Both refs arrive as parameters because those live in the coroutine frame.
                // Captures would belong to the temporary lambda, which is gone when the routine
                // resumes.
                co_await WaitUntil{[popup] { return !home::IsActive(popup); }};
                if (MainMenuManager* m = self.Get()) m->SetHomeData();
            }(Ref<MainMenuManager>(this), wordCompletedPopup));
            return;
        case HomePopup::None:
            break;
    }
    // SetHomeData may move CurrentLevel on, so the level on arrival is kept for the test below.
    // The later conditions read the new value: arriving with 11 and leaving with 12 satisfies the
    // spin hand's limit.
    const int before = current;
    SetHomeData();
    if (before < 4) return;
    const ShowTutorialABTest& tutorials = API::RecordOf(&API::showToturialABTest);
    // The spin hand comes before the gifts hand, and its return keeps both from appearing in the
    // same layout.
    if (!GameConfig::TutorialClickBtnSpin() && GameConfig::CurrentLevel() > 11 &&
        tutorials.IsShowToturialSpin) {
        PlayButtonTutorial(1);
        // Stored when the hand is shown, not when the button is pressed, so the hand appears once.
        GameConfig::SetTutorialClickBtnSpin(true);
        return;
    }
    if (!GameConfig::TutorialClickBtnGifts() && GameConfig::CurrentLevel() >= 13 &&
        tutorials.IsShowToturialGift) {
        PlayButtonTutorial(2);
        // GiftClick stores the same flag, so a player who has already opened the gifts gets no
        // hand.
        GameConfig::SetTutorialClickBtnGifts(true);
    }
}

void MainMenuManager::SetHomeData() {
    API::ShowBannerIfLive(BannerPosition::Bottom);
    const ShowTutorialABTest& tutorials = API::RecordOf(&API::showToturialABTest);
    // Taken before the layout changes the stored level; the end of this method compares the two to
    // decide whether the strip needs drawing again.
    const int current = GameConfig::CurrentLevel();
    // The arena button appears from level 6 on. The stored flag keeps it visible afterwards, even
    // when the current level is lower.
    if (current > 5) {
        home::SetActive(arenaButton, true);
        if (!GameConfig::TutorialClickBtnArena()) {
            if (tutorials.IsShowToturialArena) PlayButtonTutorial(3);
            // Stored even when the test group shows no hand, so a later change of the remote
            // setting does not bring the hand up.
            GameConfig::SetTutorialClickBtnArena(true);
        }
    } else if (GameConfig::TutorialClickBtnArena()) {
        home::SetActive(arenaButton, true);
    }

    const bool petSelected = GameConfig::SelectedPet() != -1;
    // A selected pet implies an open shop, so stored data with a pet but no unlock is brought into
    // line before the button is shown or hidden.
    if (petSelected && !GameConfig::PetShopUnlocked()) GameConfig::SetPetShopUnlocked(true);
    if (GameConfig::PetShopUnlocked()) {
        home::SetActive(petShopButton, true);
        if (tutorials.IsShowToturialPet && current > 4 && !GameConfig::TutorialClickBtnPets()) {
            home::SetActive(petToturial, true);
            GameConfig::SetTutorialClickBtnPets(true);
        }
    } else {
        home::SetActive(petShopButton, false);
        home::SetActive(petToturial, false);
    }

    // Offered only for a win with gold that has not been doubled yet; DoubleRewardAds checks the
    // same amounts when pressed.
    home::SetActive(doubleReward, visit_.win && winGold_ > 0 && !doubled_);
    // A plain visit, or a return home, gets the big play button at once. A win or a loss takes the
    // other branch, where the button depends on the outcome.
    if (visit_.home || (!visit_.win && !visit_.lose)) {
        playButton_ = playButtonBig;
        home::SetActive(tapToPlayButton, false);
        home::SetActive(failedObject, false);
        Place(playButtonBig.Get(), kBigPlayX, kBigPlayY);
        ShowWithTween(playButtonBig.Get());
        home::SetActive(selectLevelBtn, true);
    } else {
        // The level list stays offered after a win or a loss too: the way to replay a level.
        home::SetActive(selectLevelBtn, true);
        // A win keeps its banner until the celebration is over (CelebrationDone).
        if (!visit_.win) home::SetActive(completedObjects, false);
        home::SetActive(failedObject, visit_.lose);
        // One-shot flag: it is cleared here, and after a win it skips SwapButton and with it the
        // next-level hand.
        if (MainMenuFlags::isChooseLevelSelected) {
            MainMenuFlags::isChooseLevelSelected = false;
            if (visit_.lose)
                ScheduleTapToPlay();
            else
                ShowWithTween(playButton());
        } else if (visit_.lose) {
            // After a loss the tap-to-play button comes in late, so the failed banner shows first.
            ScheduleTapToPlay();
        } else {
            SwapButton();
            ShowWithTween(playButton());
        }
        if (visit_.win) {
            GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
            SendLevelAttribution(GameConfig::CurrentLevel());
        }
    }
    // Every layout ends by offering the first level not yet won: with 12 won it is 13. With the
    // last level won it is one past the end, which PlayGame answers with a toast.
    GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
    // From here on, the next enabling turns the visit into a plain one in TakeOutcome.
    laidOut_ = true;
    RefreshTexts();
    // The strip was drawn for the level just played; it shows the one offered now.
    if (GameConfig::CurrentLevel() != current)
        if (LevelProgressNotes* strip = LevelProgressNotes::Existing();
            strip && GameConfig::CurrentLevel() <= kLevelCount)
            strip->LoadLevelProgress(false);
}

void MainMenuManager::ScheduleTapToPlay() {
    // Replaces a pending timer, so repeated layouts show the button once; DoubleRewardAds uses the
    // same handle to cancel it.
    StopRoutine(tapToPlayRoutine_);
    tapToPlayRoutine_ = Invoke(
        [self = Ref<MainMenuManager>(this)] {
            if (MainMenuManager* m = self.Get()) m->ActiveTapToPlay();
        },
        kTapToPlayDelay);
}

void MainMenuManager::ActiveTapToPlay() {
    // Set before showing, so that playButton_ names the button on screen when ActivePlayBtn is
    // called.
    playButton_ = tapToPlayButton;
    ShowWithTween(tapToPlayButton.Get());
    home::SetText(taptoPlayText, HomeLabels::PlayLevel(GameConfig::LevelUnlocked() + 1));
}

void MainMenuManager::SwapButton() {
    // SetHomeData calls this before it moves CurrentLevel on, so 3 is the value stored on arrival.
    // Despite the name, no button is exchanged here; only the next-level hand is scheduled or
    // hidden.
    if (GameConfig::CurrentLevel() == 3 && visit_.win) {
        StopRoutine(nextHandRoutine_);
        nextHandRoutine_ = Invoke(
            [self = Ref<MainMenuManager>(this)] {
                if (MainMenuManager* m = self.Get()) m->ShowTutorialNextLevel();
            },
            kNextLevelHandDelay);
    } else {
        home::SetActive(handParentNextTut, false);
    }
}

void MainMenuManager::ShowTutorialNextLevel() {
    // The hand is moved only when the big play button is the configured one; otherwise it keeps
    // its authored place.
    if (!Remote().UseSwapHomeButton) Place(handParentNextTut.Get(), kNextHandX, kNextHandY);
    home::SetActive(handParentNextTut, true);
}

void MainMenuManager::PlayButtonTutorial(int number) {
    // 1 is the spin hand and 2 the gifts hand; any other number selects the arena hand.
    const Ref<GameObject>& hand = number == 1   ? spinTutorialHand
                                  : number == 2 ? giftsTutorialHand
                                                : arenaTutorialHand;
    ShowWithTween(hand.Get());
}

void MainMenuManager::ActivePlayBtn() {
    home::SetActive(playButton_, true);
}

void MainMenuManager::CheckDaily() {
    // Same condition as the popup choice in SetElements, but without regard to the other popups'
    // priority.
    if (!DailyRewardDue(MainMenuFlags::isTutorialPet)) return;
    CoreServices::Get().HideBanner();
    home::SetActive(dailyRewardPopup, true);
}

bool MainMenuManager::DailyRewardDue(bool petTutorialPending) {
    // Days 1 to 6 depend on the date of the last gift. Day 0 depends on level progress and waits
    // for the pet tutorial, and any other day is not due.
    const int day = GameConfig::Day();
    // By calendar date, not day of the year: a gift taken on 31 December is due on 1 January.
    if (day >= 1 && day <= kLastDailyDay && DailyGift::Due(WallClock::UtcNow())) return true;
    return day == 0 && GameConfig::CurrentLevel() > kDailyFirstLevel && !petTutorialPending;
}

void MainMenuManager::ClampStoredProgress() {
    // Takes the setter as an argument, so a value is written back only when it was out of range:
    // -5 becomes 0, and 3e7 becomes 1e7.
    auto clampFloat = [](const char* what, float value, auto set) {
        if (value >= 0 && value <= kMaxStoredSeconds) return;
        const float fixed = std::clamp(value, 0.0f, kMaxStoredSeconds);
        log::Warningf("Home: the stored {} was {}; set to {}", what, value, fixed);
        set(fixed);
    };
    clampFloat("Gold", GameConfig::Gold(), GameConfig::SetGold);
    clampFloat("Heart", GameConfig::Heart(), GameConfig::SetHeart);
    clampFloat("MagnetTime", GameConfig::MagnetTime(), GameConfig::SetMagnetTime);
    // 0 is valid and means that no level has been won, so the lowest level offered is 1.
    if (const int won = GameConfig::LevelUnlocked(); won < 0 || won > kLevelCount) {
        const int fixed = std::clamp(won, 0, kLevelCount);
        log::Warningf("Home: the stored LevelUnlocked was {}; set to {}", won, fixed);
        GameConfig::SetLevelUnlocked(fixed);
    }
    // One past the last level stands for "every level won".
    if (const int current = GameConfig::CurrentLevel(); current < 1 || current > kLevelCount + 1) {
        const int fixed = std::clamp(current, 1, kLevelCount + 1);
        log::Warningf("Home: the stored CurrentLevel was {}; set to {}", current, fixed);
        GameConfig::SetCurrentLevel(fixed);
    }
}

// --- the win -----------------------------------------------------------------------------------

void MainMenuManager::Celebrate() {
    // Enabling the screen twice before the first delay ends can schedule two calls; the second
    // does nothing.
    if (celebrated_) return;
    celebrated_ = true;
    Activeconfetti();
    // SetHomeData leaves the banner alone after a win, so this timer is what takes it down.
    Invoke(
        [self = Ref<MainMenuManager>(this)] {
            if (MainMenuManager* m = self.Get()) home::SetActive(m->completedObjects, false);
        },
        kBannerSeconds);
}

void MainMenuManager::Activeconfetti() {
    if (MainMenuFlags::collectedWinGold > 0 || winGold_ > 0) {
        // The same win can stand in both places, so the larger is taken, not the sum: 50 and 50
        // pay 50.
        const int gold = std::max(winGold_, MainMenuFlags::collectedWinGold);
        // Paid once: the flag is zeroed so neither this visit nor a later one pays it again.
        MainMenuFlags::collectedWinGold = 0;
        // With no live fly-in the amount is credited directly, so the reward does not depend on
        // the animation.
        if (HomeRewardFlyIn* flyIn = HomeRewardFlyIn::Live())
            flyIn->ShowFlying(FlyingItemType::Coin, gold);
        else
            CreditFlyingItems(FlyingItemType::Coin, gold);
    }
    CoreServices::Get().PlaySound(kWinSound);
    if (GameObject* c = confetti.Get()) {
        c->SetActive(true);
        if (auto* pieces = c->GetComponent<UiConfetti>()) pieces->Play();
    }
    const int level = GameConfig::CurrentLevel();
    if (!GameConfig::Rated() && level % kReviewEvery == 0 && level >= kReviewFromLevel)
        API::RequestReview();
}

void MainMenuManager::SendLevelAttribution(int level) {
    // Lets through 5, 10, 15, 20, 25 and 30.
    if (level % 5 != 0 || level < 5 || level > 30) return;
    const std::string role = fmt::format("lv{}_completed", level);
    const std::string key = kAttributionSentPrefix + role;
    // One stored key per level, so replaying or reopening the home screen does not send the event
    // again.
    if (ef::Prefs::GetInt(key, 0) == 1) return;
    // Written before the event is sent, so at most one attempt is made per level.
    ef::Prefs::SetInt(key, 1);
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::ForCompletedLevel(level));
}

// --- leaving -----------------------------------------------------------------------------------

void MainMenuManager::PlayGame() {
    // A second press while a scene is loading is ignored.
    if (SceneMgr::isLoading) return;
    MainMenuFlags::isHome = false;
    const int level = GameConfig::CurrentLevel();
    if (level > kLevelCount) {
        if (ToastMgr* toast = ToastMgr::Instance()) toast->Show(HomeLabels::ComingSoon());
        return;
    }
    // Lets the next home scene take the outcome of the level about to start. It comes after the
    // return above, because a toast leaves the player in the same visit.
    MainMenuFlags::outcomeConsumed = false;
    SceneMgr::LoadScene(LevelSceneIndex(level), "", true);
}

void MainMenuManager::PlayStickClashMode() {
    if (SceneMgr::isLoading) return;
    const ef::SceneManager* scenes = ef::SceneManager::Instance();
    // A build without the arena scene shows the coming-soon page and leaves the visit's flags
    // untouched.
    if (!scenes || !scenes->HasScene(std::string(kArenaSceneName))) {
        ShowPage(kComingSoonPage);
        return;
    }
    MainMenuFlags::isHome = false;
    MainMenuFlags::outcomeConsumed = false;
    ef::Prefs::SetInt(kArenaPlayedKey, 1);
    SceneMgr::LoadSceneWithName(kArenaSceneName);
}

// --- rewarded videos ---------------------------------------------------------------------------

void MainMenuManager::RequestReward(const Ref<ui::Button>& button, RewardID id,
                                    std::function<void(MainMenuManager&)> onSuccess) {
    ui::Button* b = button.Get();
    // The interactable state doubles as the pending flag. With no button assigned there is no such
    // guard and the request goes ahead.
    if (b && !b->interactable) return;  // a request is pending
    if (b) b->interactable = false;
    AnalyticsService::RewardVideoAd(RewardType::Request, id);
    // The answer may arrive after this object is gone, so the callback holds refs. The button is
    // released and the result logged in either case, but the reward needs a living menu.
    API::ShowRewardOrFail([self = Ref<MainMenuManager>(this), button, id,
                           onSuccess = std::move(onSuccess)](bool success) {
        if (ui::Button* again = button.Get()) again->interactable = true;
        AnalyticsService::RewardVideoAd(success ? RewardType::Completed : RewardType::Cancel, id);
        if (!success) return;
        if (MainMenuManager* m = self.Get()) onSuccess(*m);
    });
}

void MainMenuManager::GetCoinsAds() {
    RequestReward(coinsAdsButton, RewardID::CoinInHome, [](MainMenuManager& m) {
        // The remote count is read when the video has finished, not when it was requested.
        m.Grant(FlyingItemType::Coin, static_cast<int>(Remote().RequestCoinCount));
    });
}

void MainMenuManager::GetHeartAds() {
    RequestReward(heartAdsButton, RewardID::LiveInHome, [](MainMenuManager& m) {
        m.Grant(FlyingItemType::Heart, GameConfig::HeartAdReward);
    });
}

void MainMenuManager::GetMagnetAds() {
    // Repeats the guard of RequestReward by hand, because the button must stay locked across two
    // videos.
    ui::Button* b = magnetAdsButton.Get();
    if (b && !b->interactable) return;
    if (b) b->interactable = false;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::MagnetInHome);
    // Two videos in a row; only the second is logged, and only its success pays.
    API::ShowRewardOrFail([self = Ref<MainMenuManager>(this)](bool first) {
        MainMenuManager* m = self.Get();
        // A failed first video releases the button and ends the chain, so the request logged above
        // gets no completed or cancel entry.
        if (!first) {
            if (m)
                if (ui::Button* again = m->magnetAdsButton.Get()) again->interactable = true;
            return;
        }
        // Started inside the first callback, which keeps the videos in order. The outer button
        // lock holds until this one answers.
        API::ShowRewardOrFail([self](bool second) {
            MainMenuManager* m2 = self.Get();
            if (m2)
                if (ui::Button* again = m2->magnetAdsButton.Get()) again->interactable = true;
            AnalyticsService::RewardVideoAd(second ? RewardType::Completed : RewardType::Cancel,
                                            RewardID::MagnetInHome);
            if (second && m2)
                m2->Grant(FlyingItemType::Magnet, static_cast<int>(Remote().MagnetTime));
        });
    });
}

void MainMenuManager::SkipLevelAds() {
    RequestReward(skipLevelAdsButton, RewardID::SkipInHome, [](MainMenuManager& m) {
        // Raises the count of won levels but does not lower it: with 4 won and current level 5 it
        // becomes 5, while skipping level 3 leaves it at 4.
        if (GameConfig::LevelUnlocked() < GameConfig::CurrentLevel())
            GameConfig::SetLevelUnlocked(GameConfig::CurrentLevel());
        // Must follow the update above, which needs the skipped level, and precede PlayGame, which
        // loads whatever CurrentLevel holds.
        GameConfig::SetCurrentLevel(GameConfig::CurrentLevel() + 1);
        m.PlayGame();
    });
}

void MainMenuManager::DoubleRewardAds() {
    if (doubled_ || winGold_ <= 0) return;
    RequestReward(doubleRewardButton, RewardID::X2Bonus, [](MainMenuManager& m) {
        // Tested again because the callback runs later than the check made on the press.
        if (m.doubled_) return;
        m.doubled_ = true;
        Place(m.playButtonBig.Get(), kBigPlayX, kBigPlayY);
        m.playButton_ = m.playButtonBig;
        ShowWithTween(m.playButtonBig.Get());
        // A tap-to-play timer still pending would bring the second play button back beside the big
        // one.
        m.StopRoutine(m.tapToPlayRoutine_);
        home::SetActive(m.tapToPlayButton, false);
        home::SetActive(m.doubleReward, false);
        // For a win of 50 this pays 100, as the button's text says; the win's own 50 is paid
        // separately in Activeconfetti.
        m.Grant(FlyingItemType::Coin, 2 * m.winGold_);
    });
}

void MainMenuManager::Grant(FlyingItemType type, int count) {
    // All rewarded videos that pay items end here; without a live fly-in the items are credited
    // with no animation.
    if (HomeRewardFlyIn* flyIn = HomeRewardFlyIn::Live())
        flyIn->ShowFlying(type, count);
    else
        CreditFlyingItems(type, count);
}

// --- pet-shop tutorial -------------------------------------------------------------------------

void MainMenuManager::ShowTutorialPetShop(bool active) {
    GameObject* parent = petShopButtonParrent.Get();
    if (active) {
        // A second start would record the temporary parent as the button's home, and the end of
        // the tutorial could not put it back.
        if (petTutorialOn_) return;
        petTutorialOn_ = true;
        // The tutorial leads to the pet shop, so the shop is open from now on; otherwise the
        // plain layout would hide the one button the blocker leaves to press.
        if (!GameConfig::PetShopUnlocked()) GameConfig::SetPetShopUnlocked(true);
        home::SetActive(blockClickTutorialObj, true);
        // Drawn and clicked above the blocker: the button's holder goes to the end of the
        // blocker's parent for the tutorial, and back afterwards.
        if (GameObject* blocker = blockClickTutorialObj.Get(); parent && blocker) {
            // Parent and index are recorded before SetParent, which changes both.
            petShopButtonHome_ = parent->transform().parent();
            petShopButtonIndex_ = parent->transform().GetSiblingIndex();
            parent->transform().SetParent(blocker->transform().parent(), true);
            parent->transform().SetAsLastSibling();
        }
        home::SetActive(petShopButton, true);
        home::SetActive(petToturial, true);
        return;
    }
    if (!petTutorialOn_) return;
    petTutorialOn_ = false;
    // Cleared so that OnEnable does not start the tutorial again and a first daily reward is no
    // longer held back by it.
    MainMenuFlags::isTutorialPet = false;
    home::SetActive(blockClickTutorialObj, false);
    // The home is set only if the holder was really moved, so a tutorial without a blocker skips
    // the way back.
    if (parent && petShopButtonHome_) {
        parent->transform().SetParent(petShopButtonHome_, true);
        // The parent has to be restored first, since the index counts among that parent's
        // children.
        if (petShopButtonIndex_ >= 0) parent->transform().SetSiblingIndex(petShopButtonIndex_);
    }
    petShopButtonHome_ = nullptr;
    petShopButtonIndex_ = -1;
}

// --- navigation --------------------------------------------------------------------------------

void MainMenuManager::SelectLevelButtonClick() {
    CoreServices::Get().PlaySound(kClickSound);
    ShowPage(kSelectLevelPage);
}

void MainMenuManager::PetsButtonClick() {
    home::SetActive(petsNotif, false);
    ShowPage(kPetPage);
    home::SetActive(petToturial, false);
}

void MainMenuManager::GiftClick() {
    // Pressing the button counts as having learned it, so SetElements will not show the gifts hand
    // later.
    GameConfig::SetTutorialClickBtnGifts(true);
    ShowPage(kPersonalShopPage);
}

void MainMenuManager::CloseClick() {
    CoreServices::Get().PlaySound(kClickSound);
    if (UIManager* ui = UIManager::Instance()) ui->ShowDefaultPage();
}

void MainMenuManager::OpenURL(const std::string& url) {
    CoreServices::Get().OpenUrl(url);
}

bool MainMenuManager::HasPage(const std::string& page) {
    const UIManager* ui = UIManager::Existing();
    // Without a page manager no page can be shown, so the answer is no; SetElements then passes
    // over the new-skin page.
    if (!ui) return false;
    return std::any_of(ui->pages.begin(), ui->pages.end(),
                       [&](const Page& p) { return p.name == page; });
}

void MainMenuManager::ShowPage(const std::string& page) {
    UIManager* ui = UIManager::Existing();
    if (!ui) {
        log::Warningf("Home: no page manager to show \"{}\"", page);
        return;
    }
    // A canvas without the page says so on screen instead of doing nothing.
    if (!HasPage(page)) {
        log::Warningf("Home: the canvas has no page \"{}\"", page);
        // Goes straight to the manager: calling this method again would recurse without end on a
        // canvas that lacks the coming-soon page too.
        ui->ShowPage(kComingSoonPage);
        return;
    }
    ui->ShowPage(page);
}

void MainMenuManager::Bind(const Ref<ui::Button>& button, void (MainMenuManager::*handler)()) {
    // An unassigned field is skipped, so a scene may leave out buttons. The listener holds a ref
    // because the button may outlive the menu.
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self = Ref<MainMenuManager>(this), handler] {
            if (MainMenuManager* m = self.Get()) (m->*handler)();
        });
}

void MainMenuManager::Bind(const Ref<GameObject>& object, void (MainMenuManager::*handler)()) {
    // Serves fields that hold the whole object; the button must sit on that object itself, as its
    // children are not searched.
    if (GameObject* o = object.Get())
        if (auto* b = o->GetComponent<ui::Button>())
            b->onClick.AddListener([self = Ref<MainMenuManager>(this), handler] {
                if (MainMenuManager* m = self.Get()) (m->*handler)();
            });
}

void MainMenuManager::VisitFields(FieldVisitor& v) {
    // The names repeat the members' spelling, odd forms such as petShopButtonParrent included;
    // correcting one changes the name passed to the visitor.
    v.Field("completedObjects", completedObjects);
    v.Field("failedObject", failedObject);
    v.Field("playButtonBig", playButtonBig);
    v.Field("tapToPlayButton", tapToPlayButton);
    v.Field("selectLevelBtn", selectLevelBtn);
    v.Field("skipLevelButton", skipLevelButton);
    v.Field("doubleReward", doubleReward);
    v.Field("confetti", confetti);
    v.Field("dailyRewardPopup", dailyRewardPopup);
    v.Field("lotteryPopup", lotteryPopup);
    v.Field("wordCompletedPopup", wordCompletedPopup);
    v.Field("ratePopup", ratePopup);
    v.Field("arenaButton", arenaButton);
    v.Field("handParentNextTut", handParentNextTut);
    v.Field("petShopButton", petShopButton);
    v.Field("petShopButtonParrent", petShopButtonParrent);
    v.Field("blockClickTutorialObj", blockClickTutorialObj);
    v.Field("petsNotif", petsNotif);
    v.Field("petToturial", petToturial);
    v.Field("spinTutorialHand", spinTutorialHand);
    v.Field("giftsTutorialHand", giftsTutorialHand);
    v.Field("arenaTutorialHand", arenaTutorialHand);
    v.Field("levelText", levelText);
    v.Field("coinAdsText", coinAdsText);
    v.Field("taptoPlayText", taptoPlayText);
    v.Field("playButtonBigText", playButtonBigText);
    v.Field("doubleRewardText", doubleRewardText);
    v.Field("timeMagnetText", timeMagnetText);
    v.Field("magnetTimeRewardText", magnetTimeRewardText);
    v.Field("coinsAdsButton", coinsAdsButton);
    v.Field("heartAdsButton", heartAdsButton);
    v.Field("magnetAdsButton", magnetAdsButton);
    v.Field("skipLevelAdsButton", skipLevelAdsButton);
    v.Field("doubleRewardButton", doubleRewardButton);
    v.Field("giftsButton", giftsButton);
}

}  // namespace ef::game
