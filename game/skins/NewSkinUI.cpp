/*
 * Runs the popup that offers the skin named by GameConfig::NewSkinID for a rewarded video. It
 * opens with only the get button, and the back button follows after a delay. A finished video
 * grants the skin, removes both and later brings up the next button, which starts a level; the
 * back button leads home through Leave. Both ways out set the id to 0, which stands for no new
 * skin.
 */
#include "game/skins/NewSkinUI.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {

void NewSkinUI::Awake() {
    if (bound_) return;
    bound_ = true;
    const Ref<NewSkinUI> self(this);
    auto bind = [&](const Ref<GameObject>& button, void (NewSkinUI::*handler)()) {
        SkinCatalogue::OnClick(button, [self, handler] {
            if (NewSkinUI* n = self.Get()) (n->*handler)();
        });
    };
    bind(getButton, &NewSkinUI::GetSkin);
    bind(backButton, &NewSkinUI::ClosePopup);
    bind(nextButton, &NewSkinUI::NextClick);
}

void NewSkinUI::OnEnable() {
    // Cleared at each opening, since ClosePopup uses it to tell whether this popup's video was
    // watched.
    getAdSkin = false;
    AnalyticsService::LogEvent(kOpenEvent + std::to_string(GameConfig::CurrentLevel()));
    CoreServices::Get().HideBanner();
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), GameConfig::NewSkinID());
    home::SetActive(backButton, false);
    home::SetActive(nextButton, false);
    home::SetActive(getButton, true);
    // A timer left from an earlier opening would show the back button too early in this one.
    StopRoutine(backRoutine_);
    backRoutine_ = Invoke(
        [self = Ref<NewSkinUI>(this)] {
            if (NewSkinUI* n = self.Get()) n->ShowBackButton();
        },
        kBackButtonDelay);
}

void NewSkinUI::Start() {
    // The previews load after the popup's first OnEnable.
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), GameConfig::NewSkinID());
}

void NewSkinUI::GetSkin() {
    AnalyticsService::ButtonClick(ChannelID::Home, ButtonID::GetSkinInNewSkin);
    const Ref<NewSkinUI> self(this);
    SkinCatalogue::RequestVideo(getButton, RewardID::GetSkinInNewSkin, [self] {
        NewSkinUI* n = self.Get();
        if (!n) return;
        // Read once, so the tracking and the grant speak of the same skin.
        const int skin = GameConfig::NewSkinID();
        n->getAdSkin = true;
        CoreServices::Get().PlaySound(kYeahSound);
        AnalyticsService::SkinTracking(SkinType::Get, skin);
        AnalyticsService::SkinTracking(SkinType::Use, skin);
        // Id 0 means nothing is on offer, so valid ids run from 1 to totalSkin - 1.
        if (skin > 0 && skin < GameConfig::totalSkin) SkinCatalogue::Grant(skin);
        home::SetActive(n->getButton, false);
        home::SetActive(n->backButton, false);
        // If the video ends before the back button's delay is over, the pending timer would bring
        // that button back.
        n->StopRoutine(n->backRoutine_);
        n->Invoke(
            [self] {
                if (NewSkinUI* again = self.Get()) again->ShowNextButton();
            },
            kNextButtonDelay);
    });
}

void NewSkinUI::ClosePopup() {
    // After a watched video the popup closes directly, without the close event or ShowFullOrSkip.
    if (getAdSkin) {
        Leave();
        return;
    }
    AnalyticsService::LogEvent(kCloseEvent + std::to_string(GameConfig::CurrentLevel()));
    API::ShowFullOrSkip([self = Ref<NewSkinUI>(this)](bool) {
        if (NewSkinUI* n = self.Get()) n->Leave();
    });
}

// The id is cleared before SetElements, so the home screen is set up with no new skin pending.
void NewSkinUI::Leave() {
    if (UIManager* ui = UIManager::Existing()) ui->ShowDefaultPage();
    GameConfig::SetNewSkinID(0);
    if (MainMenuManager* home = MainMenuManager::Existing()) home->SetElements();
    // Brings back the banner that OnEnable hid.
    API::ShowBannerIfLive(BannerPosition::Bottom);
}

void NewSkinUI::NextClick() {
    // The skin is owned now; the popup must not come back if the level cannot start.
    GameConfig::SetNewSkinID(0);
    // With LevelUnlocked at 12, the level started is 13.
    GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
    if (MainMenuManager* home = MainMenuManager::Existing()) home->PlayGame();
}

void NewSkinUI::NextClickInGame() {
    MainMenuFlags::isChooseLevelSelected = false;
}

void NewSkinUI::ShowBackButton() {
    home::SetActive(backButton, true);
}

void NewSkinUI::ShowNextButton() {
    home::SetActive(nextButton, true);
}

void NewSkinUI::VisitFields(FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("backButton", backButton);
    v.Field("getButton", getButton);
    v.Field("nextButton", nextButton);
}

}  // namespace ef::game
