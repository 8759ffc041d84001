/*
 * Runs the skin preview of the home screen, where one index decides what both previews wear and
 * which buttons show. The arrows change index and CheckSkin applies it; a skin got by video and
 * the shop's event end in the same method. OnEnable begins each visit: it registers listeners,
 * ends a trial, refreshes the notices and schedules the win animation. skinShopTabIndex carries a
 * tab choice until TakeShopTab collects it. Delayed callbacks hold a Ref and look the component up
 * again, because it may be gone when they run.
 */
#include "game/skins/HomeSkinUI.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {
namespace {

// Both ends are included: Numbered("boy_win_", 1, 11) gives boy_win_1 to boy_win_11.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

constexpr int kWinAnimations = 11;

}  // namespace

// These names are defaults; VisitFields exposes both lists, so the layout can replace them.
HomeSkinUI::HomeSkinUI()
    : boyAnim(Numbered("boy_win_", 1, kWinAnimations)),
      girlAnim(Numbered("girl_win_", 1, kWinAnimations)) {}

void HomeSkinUI::Awake() {
    // bound_ keeps a repeated Awake from adding the click handlers twice, which would make one
    // press of an arrow move two skins.
    if (!CheckInstance() || bound_) return;
    bound_ = true;
    const Ref<HomeSkinUI> self(this);
    auto bind = [&](const Ref<GameObject>& button, void (HomeSkinUI::*handler)()) {
        SkinCatalogue::OnClick(button, [self, handler] {
            if (HomeSkinUI* h = self.Get()) (h->*handler)();
        });
    };
    bind(nextButton, &HomeSkinUI::NextClick);
    bind(previousButton, &HomeSkinUI::PreviousClick);
    bind(SelectButton, &HomeSkinUI::SelectSkinClick);
    bind(GetButton, &HomeSkinUI::GetClick);
    bind(TryButton, &HomeSkinUI::TryClick);
    bind(BuyButton, &HomeSkinUI::BuyClick);
}

void HomeSkinUI::OnEnable() {
    // A duplicate of the singleton must not register listeners or touch the trial.
    if (Live() != this) return;
    // Makes sure skin 0 is owned before CheckSkin asks about ownership.
    if (!GameConfig::IsUnlockedSkin(0)) GameConfig::UnlockSkin(0);
    RegisterListener(this, EventID::UpdateShopSkin,
                     MakeListener(this, &HomeSkinUI::OnUpdateShopSkin));
    RegisterListener(this, EventID::UpdateCoin, MakeListener(this, &HomeSkinUI::OnUpdateCoin));
    // Comes before SelectedSkin is read, so the preview opens on the skin that counts once the
    // trial is over.
    SkinCatalogue::EndTrial();
    index = GameConfig::SelectedSkin();
    CheckSkin();
    // Lets the return to idle happen once more in this visit.
    justSet = false;
    // A win animation still waiting from an earlier visit is dropped, so only one is pending.
    StopRoutine(winRoutine_);
    winRoutine_ = Invoke(
        [self = Ref<HomeSkinUI>(this)] {
            if (HomeSkinUI* h = self.Get()) h->SetWinAnimation();
        },
        kWinAnimationDelay);
    CheckSkinShopNotif();
    StartCheckNotif();
}

void HomeSkinUI::Start() {
    // The previews load after the first OnEnable.
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), index);
}

void HomeSkinUI::OnDisable() {
    // Mirrors the registrations of OnEnable; an event added there needs its removal here.
    RemoveListener(this, EventID::UpdateShopSkin,
                   MakeListener(this, &HomeSkinUI::OnUpdateShopSkin));
    RemoveListener(this, EventID::UpdateCoin, MakeListener(this, &HomeSkinUI::OnUpdateCoin));
}

// Goes back to the selected skin, so a skin the player was only browsing is no longer shown after
// a change in the shop.
void HomeSkinUI::OnUpdateShopSkin() {
    index = GameConfig::SelectedSkin();
    CheckSkin();
    CheckSkinShopNotif();
}

// Gold decides whether a roll is affordable and saved coins decide the pets notice, so both are
// checked again.
void HomeSkinUI::OnUpdateCoin() {
    CheckSkinShopNotif();
    CheckPetsNotif();
}

// --- the preview -------------------------------------------------------------------------------

bool HomeSkinUI::RescueOffered(int skin) {
    // The level won is the one before the level offered now.
    return SkinCatalogue::RescueReachable(skin, GameConfig::CurrentLevel() - 1);
}

// Sets all four buttons in each branch, so nothing is left over from the skin shown before. An
// owned skin offers Select, or no button when it is already the selected one; a reached rescue
// skin offers only Get; other skins offer Buy and Try together. With skin 4 selected, browsing
// from 4 to an owned 5 brings up Select, and going back to 4 hides it.
void HomeSkinUI::CheckSkin() {
    // A step of 0 stays on the same skin but still passes index through the range rule, since the
    // layout can set the field.
    index = SkinCatalogue::Wrap(index, 0);
    if (GameConfig::IsUnlockedSkin(index)) {
        home::SetActive(TryButton, false);
        home::SetActive(GetButton, false);
        home::SetActive(BuyButton, false);
        home::SetActive(SelectButton, index != GameConfig::SelectedSkin());
    } else if (RescueOffered(index)) {
        home::SetActive(GetButton, true);
        home::SetActive(TryButton, false);
        home::SetActive(BuyButton, false);
        home::SetActive(SelectButton, false);
    } else {
        home::SetActive(BuyButton, true);
        home::SetActive(TryButton, true);
        home::SetActive(SelectButton, false);
        home::SetActive(GetButton, false);
    }
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), index);
}

void HomeSkinUI::NextClick() {
    index = SkinCatalogue::Wrap(index, 1);
    CheckSkin();
}

void HomeSkinUI::PreviousClick() {
    index = SkinCatalogue::Wrap(index, -1);
    CheckSkin();
}

void HomeSkinUI::BuyClick() {
    // Stored before the page is shown, so the tab is ready when the shop asks for it.
    skinShopTabIndex = SkinCatalogue::IsCoinSkin(index) ? static_cast<int>(SkinShopType::Coin)
                                                        : static_cast<int>(SkinShopType::Rescue);
    MainMenuManager::ShowPage(kSkinPage);
}

// Reads and clears in one go, so a tab chosen for one opening does not carry over to the next.
int HomeSkinUI::TakeShopTab() {
    const int tab = skinShopTabIndex;
    skinShopTabIndex = -1;
    return tab;
}

void HomeSkinUI::TryClick() {
    const Ref<HomeSkinUI> self(this);
    SkinCatalogue::RequestVideo(TryButton, RewardID::TrySkinInHome, [self] {
        HomeSkinUI* h = self.Get();
        if (!h) return;
        AnalyticsService::SkinTracking(SkinType::Try, h->index);
        // The trial has to be set before PlayGame, so that the level starts with the tried skin.
        SkinCatalogue::StartTrial(h->index);
        if (MainMenuManager* home = MainMenuManager::Existing()) home->PlayGame();
    });
}

void HomeSkinUI::GetClick() {
    const Ref<HomeSkinUI> self(this);
    SkinCatalogue::RequestVideo(GetButton, RewardID::GetSkinInHome, [self] {
        HomeSkinUI* h = self.Get();
        if (!h) return;
        AnalyticsService::SkinTracking(SkinType::Get, h->index);
        AnalyticsService::SkinTracking(SkinType::Use, h->index);
        // CheckSkin and the notice read ownership, so the grant must come before both.
        SkinCatalogue::Grant(h->index);
        h->CheckSkin();
        h->CheckSkinShopNotif();
    });
}

void HomeSkinUI::SelectSkinClick() {
    // The button is hidden for skins not owned, but this method is public and checks for itself.
    if (!GameConfig::IsUnlockedSkin(index)) return;
    GameConfig::SetSelectedSkin(index);
    CheckSkin();
}

// Plays one random win animation on each preview, only when the home screen was entered after a
// win. The two are picked independently and may differ in length.
void HomeSkinUI::SetWinAnimation() {
    const MainMenuManager* home = MainMenuManager::Existing();
    if (!home || !home->visitWin()) return;
    ui::SkeletonImage* fire = playerFire.Get();
    ui::SkeletonImage* ice = playerIce.Get();
    // The empty check also protects pick: size() - 1 of an empty list would wrap to a huge upper
    // bound.
    if (!fire || !ice || boyAnim.empty() || girlAnim.empty()) return;
    auto pick = [](const std::vector<std::string>& list) -> const std::string& {
        return list[std::uniform_int_distribution<size_t>(
            0, list.size() - 1)(SkinCatalogue::Random())];
    };
    const Ref<HomeSkinUI> self(this);
    // Shared by both tracks. Whichever animation completes first puts both previews into their
    // looping idle, so they change together; justSet makes the later completion do nothing.
    auto toIdle = [self](SkeletonTrack&) {
        HomeSkinUI* h = self.Get();
        if (!h || h->justSet) return;
        h->justSet = true;
        if (ui::SkeletonImage* f = h->playerFire.Get()) f->SetAnimation(0, kBoyIdle, true);
        if (ui::SkeletonImage* i = h->playerIce.Get()) i->SetAnimation(0, kGirlIdle, true);
    };
    if (SkeletonTrack* t = fire->SetAnimation(0, pick(boyAnim), false)) t->onComplete = toIdle;
    if (SkeletonTrack* t = ice->SetAnimation(0, pick(girlAnim), false)) t->onComplete = toIdle;
}

// --- notices -----------------------------------------------------------------------------------

int HomeSkinUI::GetSkinCoinsAvalalable() {
    return static_cast<int>(SkinCatalogue::CoinSkinsAvailable().size());
}

// Also sets the shop's tab, not just the dot: Coin when a coin skin is available and the gold
// covers RandomCost (an equal amount is enough), otherwise -1, even if a rescue skin lights the
// dot.
void HomeSkinUI::CheckSkinShopNotif() {
    const bool roll = GetSkinCoinsAvalalable() > 0 &&
                      GameConfig::Gold() >= API::RecordOf(&API::gameRemote).RandomCost;
    skinShopTabIndex = roll ? static_cast<int>(SkinShopType::Coin) : -1;
    const bool rescue = SkinCatalogue::AnyRescueReachable(GameConfig::LevelUnlocked());
    home::SetActive(skinShopNotif, roll || rescue);
}

void HomeSkinUI::CheckSpinNotif() {
    timeRemaining = static_cast<float>(SpinRules::SecondsToFreeSpin(WallClock::UtcNow()));
    // The dot already shows with one second left.
    home::SetActive(spinNotif, timeRemaining <= 1);
}

void HomeSkinUI::CheckPetsNotif() {
    // Strictly above the limit: 5000 coins show no dot, 5001 do.
    home::SetActive(petsNotif, GameConfig::CoinPetSaved() > kPetsNoticeCoins);
}

void HomeSkinUI::StartCheckNotif() {
    CheckSpinNotif();
    CheckPetsNotif();
    // Without this, each visit would add another countdown and the time would run down too fast.
    StopRoutine(countdown_);
    // The Ref is passed as a parameter because parameters are copied into the coroutine's frame; a
    // capture would die with this temporary lambda at the first wait.
    countdown_ = StartRoutine([](Ref<HomeSkinUI> self) -> Routine {
        while (true) {
            co_await WaitSeconds{1};
            HomeSkinUI* h = self.Get();
            if (!h) co_return;
            h->timeRemaining = std::max(0.0f, h->timeRemaining - 1);
            // Counts locally and reads the clock again only at zero. From 3 the ticks give 2, 1
            // and 0, and the third calls CheckSpinNotif, which sets timeRemaining anew. While it
            // stays at zero, the check repeats each second.
            if (h->timeRemaining <= 0) h->CheckSpinNotif();
        }
    }(Ref<HomeSkinUI>(this)));
}

void HomeSkinUI::SetInteractShopButton(bool set) {
    if (ui::Button* b = goldShopButton.Get()) b->interactable = set;
    if (ui::Button* b = heartShopButton.Get()) b->interactable = set;
}

void HomeSkinUI::PlayAnimTutorial(int rand) {
    const Ref<GameObject>* target = rand == 1   ? &animatorSpin
                                    : rand == 2 ? &animatorGifts
                                    : rand == 3 ? &animatorArena
                                                : nullptr;
    if (!target) return;
    GameObject* g = target->Get();
    if (!g) return;
    g->SetActive(true);
    // Either component may be absent; when both exist, both are started.
    if (auto* animator = g->GetComponent<Animator>()) animator->Play(kTutorialState);
    if (auto* tween = g->GetComponent<TweenAnimation>()) tween->Restart();
}

// Lists what the layout may set. The shop tab, the countdown and justSet are state of the running
// screen and stay out.
void HomeSkinUI::VisitFields(FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("SelectButton", SelectButton);
    v.Field("GetButton", GetButton);
    v.Field("TryButton", TryButton);
    v.Field("BuyButton", BuyButton);
    v.Field("nextButton", nextButton);
    v.Field("previousButton", previousButton);
    v.Field("goldShopButton", goldShopButton);
    v.Field("heartShopButton", heartShopButton);
    v.Field("index", index);
    v.Field("boyAnim", boyAnim);
    v.Field("girlAnim", girlAnim);
    v.Field("skinShopNotif", skinShopNotif);
    v.Field("spinNotif", spinNotif);
    v.Field("petsNotif", petsNotif);
    v.Field("animatorSpin", animatorSpin);
    v.Field("animatorGifts", animatorGifts);
    v.Field("animatorArena", animatorArena);
}

}  // namespace ef::game
