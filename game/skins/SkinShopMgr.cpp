/*
 * Runs the skin shop page: which tab and skin are shown, which buttons suit that skin, and how a
 * skin is selected, tried, earned by video or rolled for. CheckSkin is the common end of
 * selecting, getting and rolling: it records the skin and its type, sets the buttons, dresses the
 * previews and posts UpdateShopSkin, on which the tiles redraw. A roll goes from StartRandom
 * through PayRoll, which stores the result first, to the Roll routine and then FinishRoll. While
 * randoming is set, tile taps, tab changes and the other skin actions are refused, because the
 * roll is driving skinIndex.
 */
#include "game/skins/SkinShopMgr.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/skins/HomeSkinUI.hpp"
#include "game/skins/RandomAnimPlayer.hpp"

namespace ef::game {
namespace {

float RandomCost() {
    // Read from the remote record on each call, so two calls may differ; StartRandom reads it once
    // and uses that value for both the check and the payment.
    return API::RecordOf(&API::gameRemote).RandomCost;
}

void Play(const char* sound) {
    CoreServices::Get().PlaySound(sound);
}

void SetHomeShopButtons(bool set) {
    if (HomeSkinUI* home = HomeSkinUI::Existing()) home->SetInteractShopButton(set);
}

}  // namespace

void SkinShopMgr::Awake() {
    // A second instance binds nothing, and bound_ keeps a repeated Awake from adding every
    // listener twice.
    if (!CheckInstance() || bound_) return;
    bound_ = true;
    const Ref<SkinShopMgr> self(this);
    auto bind = [&](const Ref<GameObject>& button, std::function<void(SkinShopMgr&)> fn) {
        SkinCatalogue::OnClick(button, [self, fn] {
            if (SkinShopMgr* m = self.Get()) fn(*m);
        });
    };
    bind(buyRandomButton, [](SkinShopMgr& m) { m.StartRandom(); });
    bind(tryButton, [](SkinShopMgr& m) { m.TryClick(); });
    bind(selectButton, [](SkinShopMgr& m) { m.SelectSkinClick(); });
    bind(getAdsButton, [](SkinShopMgr& m) { m.GetAdsClick(); });
    bind(closeSkinShopPopupButton, [](SkinShopMgr& m) { m.Close(); });
    // Tabs are switched by tapping the Off objects, which SelectTab shows just for the tabs that
    // are not open.
    bind(premiumTabOff, [](SkinShopMgr& m) { m.SelectTab(0); });
    bind(rescueTabOff, [](SkinShopMgr& m) { m.SelectTab(1); });
    bind(coinTabOff, [](SkinShopMgr& m) { m.SelectTab(2); });
    bind(coinRequest, [](SkinShopMgr& m) { home::SetActive(m.coinRequest, false); });
}

void SkinShopMgr::OnEnable() {
    if (Live() != this) return;
    // Taken first: showing a skin redraws the home preview, which recomputes the tab.
    HomeSkinUI* home = HomeSkinUI::Existing();
    const int tab = home ? home->TakeShopTab() : -1;
    home::SetActive(coinRequest, false);
    // A celebration cut short by leaving the page left the showcase off.
    if (RandomAnimPlayer* showcase = randomAnimPlayer.Get()) showcase->SetEnabled(true);
    skinIndex = GameConfig::SelectedSkin();
    ShowSkin(skinIndex);
    // A first pass with a provisional type; SelectTab then runs CheckSkin again with the type of
    // its own tab, and that second call decides the skin and the buttons.
    CheckSkin(skinIndex, SkinShopType::Premium);
    SelectTab(tab < 0 ? 0 : tab);
}

void SkinShopMgr::Start() {
    // The previews load after the page's first OnEnable.
    ShowSkin(skinIndex);
}

void SkinShopMgr::OnDisable() {
    // Leaving mid-roll: the roll was paid and its skin stored; it ends here, unanimated.
    if (randoming) FinishRoll(false);
    StopRoutine(celebrationRoutine_);
}

// --- tabs and the skin shown -------------------------------------------------------------------

void SkinShopMgr::SelectTab(int tabIndex) {
    // During a roll CheckSkin would overwrite skinIndex and bring back the buttons hidden for it.
    if (randoming) return;
    const int t = std::clamp(tabIndex, 0, 2);
    home::SetActive(premiumScroll, t == 0);
    home::SetActive(rescueScroll, t == 1);
    home::SetActive(coinScroll, t == 2);
    home::SetActive(premiumTabOn, t == 0);
    home::SetActive(premiumTabOff, t != 0);
    home::SetActive(rescueTabOn, t == 1);
    home::SetActive(rescueTabOff, t != 1);
    home::SetActive(coinTabOn, t == 2);
    home::SetActive(coinTabOff, t != 2);
    home::SetActive(premiumInfo, t == 0);
    // A tab opens on the skin in use if that belongs to it, else on a fixed one: with a rescue
    // skin in use, the coin tab shows skin 10.
    const int selected = GameConfig::SelectedSkin();
    switch (t) {
        case 2:
            if (ui::Text* cost = skinCostText.Get())
                cost->text = fmt::format("{}", static_cast<int>(RandomCost()));
            CheckSkin(SkinCatalogue::IsCoinSkin(selected) ? selected : kFirstCoinSkin,
                      SkinShopType::Coin);
            break;
        case 1:
            CheckSkin(SkinCatalogue::IsRescueSkin(selected) ? selected : kFirstRescueSkin,
                      SkinShopType::Rescue);
            break;
        default:
            CheckSkin(GameConfig::IsPremiumSkin(selected) ? selected : kFirstPremiumSkin,
                      SkinShopType::Premium);
            break;
    }
}

// The new skinIndex is set before the event goes out, because the tiles compare their own index
// with it. Ownership and selection are read afresh here, so callers store any change to them
// before calling.
void SkinShopMgr::CheckSkin(int s, SkinShopType type) {
    CheckNotif();
    skinIndex = s;
    skinShopType = type;
    const bool owned = GameConfig::IsUnlockedSkin(s);
    const bool selected = s == GameConfig::SelectedSkin();
    if (GameObject* button = selectButton.Get()) {
        if (auto* image = button->GetComponent<ui::Image>())
            image->sprite = selected ? selectedSprite : selectSprite;
        if (button->transform().childCount() > 0)
            if (auto* label =
                    button->transform().GetChild(0)->gameObject().GetComponent<ui::Text>())
                label->text = selected ? SkinCatalogue::Label("Selected", kSelectedLabel)
                                       : SkinCatalogue::Label("Select", kSelectLabel);
    }
    switch (type) {
        case SkinShopType::Coin:
            home::SetActive(getAdsButton, false);
            // Shown while a coin skin is left, even with too few coins; StartRandom then opens
            // coinRequest instead of rolling.
            home::SetActive(buyRandomButton, GetSkinCoinsAvalalable() > 0);
            home::SetActive(selectButton, owned);
            home::SetActive(tryButton, !owned);
            break;
        case SkinShopType::Rescue: {
            home::SetActive(buyRandomButton, false);
            // An unowned rescue skin offers one video button: with threshold 20, level 19 gives
            // tryButton and level 20 gives getAdsButton.
            const bool reached = SkinCatalogue::RescueReachable(s, GameConfig::LevelUnlocked());
            home::SetActive(selectButton, owned);
            home::SetActive(tryButton, !owned && !reached);
            home::SetActive(getAdsButton, !owned && reached);
            break;
        }
        case SkinShopType::Premium:
            home::SetActive(getAdsButton, false);
            home::SetActive(buyRandomButton, false);
            home::SetActive(selectButton, owned);
            home::SetActive(tryButton, !owned);
            break;
    }
    ShowSkin(s);
    PostEvent(this, EventID::UpdateShopSkin);
}

void SkinShopMgr::ShowSkin(int skin) {
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), skin);
}

void SkinShopMgr::CheckNotif() {
    const bool rescue = SkinCatalogue::AnyRescueReachable(GameConfig::LevelUnlocked());
    home::SetActive(notiRescueTab, rescue);
    home::SetActive(notiRescueTab1, rescue);
    // The coin dot needs both a skin left to win and the full price: at a cost of 500, 499 coins
    // show none and 500 do.
    const bool coin = GetSkinCoinsAvalalable() > 0 && GameConfig::Gold() >= RandomCost();
    home::SetActive(notiCoinTab, coin);
    home::SetActive(notiCoinTab1, coin);
}

int SkinShopMgr::GetSkinCoinsAvalalable() {
    return static_cast<int>(SkinCatalogue::CoinSkinsAvailable().size());
}

// --- select, get, try --------------------------------------------------------------------------

void SkinShopMgr::Celebrate() {
    Play(kYeahSound);
    // The showcase has to be off first, or its routines would go on changing the animations set
    // below.
    if (RandomAnimPlayer* showcase = randomAnimPlayer.Get()) showcase->SetEnabled(false);
    if (ui::SkeletonImage* f = playerFire.Get()) f->SetAnimation(0, kBoyIdle, true);
    if (ui::SkeletonImage* i = playerIce.Get()) i->SetAnimation(0, kGirlIdle, true);
    // A new celebration restarts the wait: started at 0 s and again at 3 s, the showcase comes
    // back at 8 s, not at 5 s.
    StopRoutine(celebrationRoutine_);
    celebrationRoutine_ = Invoke(
        [self = Ref<SkinShopMgr>(this)] {
            if (SkinShopMgr* m = self.Get())
                if (RandomAnimPlayer* showcase = m->randomAnimPlayer.Get())
                    showcase->SetEnabled(true);
        },
        kCelebrationSeconds);
}

void SkinShopMgr::SelectSkinClick() {
    if (randoming || !GameConfig::IsUnlockedSkin(skinIndex)) return;
    Celebrate();
    AnalyticsService::SkinTracking(SkinType::Use, skinIndex);
    GameConfig::SetSelectedSkin(skinIndex);
    CheckSkin(skinIndex, skinShopType);
}

void SkinShopMgr::GetAdsClick() {
    if (randoming) return;
    const Ref<SkinShopMgr> self(this);
    SkinCatalogue::RequestVideo(getAdsButton, RewardID::GetSkinInShop, [self] {
        SkinShopMgr* m = self.Get();
        if (!m) return;
        m->Celebrate();
        AnalyticsService::SkinTracking(SkinType::Get, m->skinIndex);
        AnalyticsService::SkinTracking(SkinType::Use, m->skinIndex);
        SkinCatalogue::Grant(m->skinIndex);
        m->CheckSkin(m->skinIndex, m->skinShopType);
    });
}

void SkinShopMgr::TryClick() {
    if (randoming) return;
    const Ref<SkinShopMgr> self(this);
    SkinCatalogue::RequestVideo(tryButton, RewardID::TrySkinInShop, [self] {
        SkinShopMgr* m = self.Get();
        if (!m) return;
        AnalyticsService::SkinTracking(SkinType::Try, m->skinIndex);
        AnalyticsService::SkinTracking(SkinType::Use, m->skinIndex);
        // The trial selects the skin without unlocking it, and it has to be stored before PlayGame
        // is called.
        SkinCatalogue::StartTrial(m->skinIndex);
        PostEvent(m, EventID::UpdateShopSkin);
        if (MainMenuManager* home = MainMenuManager::Existing()) home->PlayGame();
    });
}

void SkinShopMgr::Close() {
    Play(kClickSound);
    if (UIManager* ui = UIManager::Existing()) ui->ShowDefaultPage();
}

// --- the roll ----------------------------------------------------------------------------------

std::optional<int> SkinShopMgr::PayRoll(float cost, std::mt19937& random) {
    const std::vector<int> left = SkinCatalogue::CoinSkinsAvailable();
    // The empty check also guards the draw below, where size() - 1 is unsigned and would wrap to a
    // huge bound. A price equal to the gold passes and leaves 0.
    if (left.empty() || GameConfig::Gold() < cost) return std::nullopt;
    const int won = left[std::uniform_int_distribution<size_t>(0, left.size() - 1)(random)];
    ef::Prefs::Transaction t;
    GameConfig::SetGold(GameConfig::Gold() - cost);
    GameConfig::UnlockSkin(won);
    // The empty answer does not tell a failed commit from the refusals above, so StartRandom
    // checks those itself beforehand to pick the right message.
    if (!t.Commit()) return std::nullopt;
    return won;
}

void SkinShopMgr::StartRandom() {
    if (randoming) return;
    AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::RequestRandom);
    // Taken before paying, so the list still holds the skin about to be won; Roll picks its draws
    // from this snapshot.
    skinCoinsAvailable = SkinCatalogue::CoinSkinsAvailable();
    if (skinCoinsAvailable.empty()) {
        SkinCatalogue::Tell("SkinAllCoinSkinsOwned", "Every coin skin is yours already");
        home::SetActive(buyRandomButton, false);
        return;
    }
    const float cost = RandomCost();
    if (GameConfig::Gold() < cost) {
        home::SetActive(coinRequest, true);
        return;
    }
    rollResult_ = PayRoll(cost, SkinCatalogue::Random());
    if (!rollResult_) {
        SkinCatalogue::Tell("SkinRollFailed", "The roll could not be saved; nothing was paid");
        return;
    }
    log::Infof("Skin shop: roll paid ({} coins) and skin {} stored; {} coin skins were left",
               static_cast<int>(cost), *rollResult_, skinCoinsAvailable.size());
    SetButtonWithRandomSkin(false);
    PostEvent(this, EventID::UpdateCoin);
    AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::StartRandom);
    // From here on PendingRoll answers the won skin, which keeps its tile locked although the
    // store already has it.
    randoming = true;
    lastIndex = 0;
    // With one skin left there is nothing to shuffle, so the roll ends at once; otherwise 20 to 39
    // draws at 0.2 s take 4 to 7.8 s.
    const int draws =
        skinCoinsAvailable.size() == 1
            ? 0
            : std::uniform_int_distribution<int>(kMinDraws, kMaxDraws)(SkinCatalogue::Random());
    if (draws == 0) {
        FinishRoll(true);
        return;
    }
    StopRoutine(rollRoutine_);
    rollRoutine_ = StartRoutine(Roll(Ref<SkinShopMgr>(this), draws));
}

// Holds a reference and looks it up after each wait, since the page may be gone or FinishRoll may
// have ended the roll meanwhile. Each draw follows its wait, so the first shows after 0.2 s.
Routine SkinShopMgr::Roll(Ref<SkinShopMgr> self, int draws) {
    for (int i = 0; i < draws; ++i) {
        co_await WaitRealSeconds{kDrawSeconds};
        SkinShopMgr* m = self.Get();
        if (!m || !m->randoming) co_return;
        const std::vector<int>& list = m->skinCoinsAvailable;
        // Only the last pass shows the paid result: with 20 draws, passes 0 to 18 are random picks
        // for show and may repeat, and pass 19 is the skin won.
        const int draw = i == draws - 1 ? *m->rollResult_
                                        : list[std::uniform_int_distribution<size_t>(
                                              0, list.size() - 1)(SkinCatalogue::Random())];
        // Set directly instead of through CheckSkin, which would turn the hidden buttons on again.
        m->skinIndex = draw;
        m->ShowSkin(draw);
        PostEvent(m, EventID::UpdateShopSkin);
        if (draw != m->lastIndex) Play(kRandomSound);
        m->lastIndex = draw;
    }
    if (SkinShopMgr* m = self.Get()) m->FinishRoll(true);
}

void SkinShopMgr::FinishRoll(bool onScreen) {
    const int won = rollResult_.value_or(skinIndex);
    StopRoutine(rollRoutine_);
    SetButtonWithRandomSkin(true);
    if (onScreen) {
        Play(kWinSound);
        Celebrate();
    }
    GameConfig::SetSelectedSkin(won);
    // Cleared before CheckSkin posts its event, so the tiles no longer see a pending roll and the
    // won one unlocks.
    randoming = false;
    rollResult_.reset();
    CheckSkin(won, SkinShopType::Coin);
    PostEvent(this, EventID::UpdateShopSkin);
}

// Unlocking brings back only the home's buttons and the close button; the skin buttons depend on
// the skin shown, so FinishRoll leaves them to CheckSkin.
void SkinShopMgr::SetButtonWithRandomSkin(bool set) {
    SetHomeShopButtons(set);
    if (GameObject* close = closeSkinShopPopupButton.Get())
        if (auto* b = close->GetComponent<ui::Button>()) b->interactable = set;
    if (!set) {
        home::SetActive(buyRandomButton, false);
        home::SetActive(tryButton, false);
        home::SetActive(selectButton, false);
    }
}

// Scene references and sprite names are visited; running state such as skinIndex, randoming and
// rollResult_ is left out, as OnEnable and the roll set it.
void SkinShopMgr::VisitFields(FieldVisitor& v) {
    v.Field("buyRandomButton", buyRandomButton);
    v.Field("tryButton", tryButton);
    v.Field("selectButton", selectButton);
    v.Field("getAdsButton", getAdsButton);
    v.Field("closeSkinShopPopupButton", closeSkinShopPopupButton);
    v.Field("selectedSprite", selectedSprite);
    v.Field("selectSprite", selectSprite);
    v.Field("premiumScroll", premiumScroll);
    v.Field("rescueScroll", rescueScroll);
    v.Field("coinScroll", coinScroll);
    v.Field("premiumTabOn", premiumTabOn);
    v.Field("premiumTabOff", premiumTabOff);
    v.Field("rescueTabOn", rescueTabOn);
    v.Field("rescueTabOff", rescueTabOff);
    v.Field("coinTabOn", coinTabOn);
    v.Field("coinTabOff", coinTabOff);
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("skinCostText", skinCostText);
    v.Field("coinRequest", coinRequest);
    v.Field("premiumInfo", premiumInfo);
    v.Field("randomAnimPlayer", randomAnimPlayer);
    v.Field("notiRescueTab", notiRescueTab);
    v.Field("notiRescueTab1", notiRescueTab1);
    v.Field("notiCoinTab", notiCoinTab);
    v.Field("notiCoinTab1", notiCoinTab1);
}

}  // namespace ef::game
