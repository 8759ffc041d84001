/*
 * Runs the pet page around two numbers that must stay apart: indexIdPetSelect, the pet on view,
 * and the stored SelectedPet, the one in use. When a handler here changes either, it ends in
 * SetSelectPet, which redraws the profile and posts SelectPet for the tiles. Coins follow another
 * path: CheckCoinPerSec credits the time away, ProductionLoop adds more while the page is open,
 * and ClaimCoin empties the saving. The static lastTimes carries the closing time from OnDisable
 * to the next OnEnable.
 */
#include "game/pets/PetUIManager.hpp"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/pets/PetCoins.hpp"
#include "game/pets/PetItemUI.hpp"
#include "game/pets/PetsData.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& o, bool visible) {
    if (ef::GameObject* g = o.Get()) g->SetActive(visible);
}
void Show(const ef::Ref<ef::ui::Button>& b, bool visible) {
    if (ef::ui::Button* button = b.Get()) button->gameObject().SetActive(visible);
}
void SetText(const ef::Ref<ef::ui::Text>& t, const std::string& text) {
    if (ef::ui::Text* label = t.Get()) label->text = text;
}
// The listener keeps a Ref instead of the raw pointer, so a click after the page is destroyed
// finds null and does nothing.
void Bind(const ef::Ref<ef::ui::Button>& button, PetUIManager* self, void (PetUIManager::*fn)()) {
    if (ef::ui::Button* b = button.Get())
        b->onClick.AddListener([ref = ef::Ref<PetUIManager>(self), fn] {
            if (PetUIManager* m = ref.Get()) (m->*fn)();
        });
}
void LoadSkeleton(const ef::Ref<ef::ui::SkeletonImage>& image, const std::string& name,
                  const char* animation) {
    ef::ui::SkeletonImage* s = image.Get();
    if (!s || name.empty()) return;
    s->ClearTracks();
    if (s->Load(name)) s->SetAnimation(0, animation, true);
}
std::int64_t SessionSeconds() {
    return static_cast<std::int64_t>(ef::Time::SinceStart());
}

}  // namespace

const PetsData& PetUIManager::Data() const {
    return PetsData::Shipped();
}

void PetUIManager::Awake() {
    if (!CheckInstance()) return;
    Bind(btn_Ads, this, &PetUIManager::ClickBtnAds);
    Bind(btn_Select, this, &PetUIManager::ClickBtnSelect);
    Bind(btn_UnSelect, this, &PetUIManager::ClickBtnUnSelect);
    Bind(btn_Collect, this, &PetUIManager::ClaimCoin);
    Bind(btn_Close, this, &PetUIManager::ClosePanel);
}

void PetUIManager::OnEnable() {
    const PetsData& data = Data();
    // A deselected pet is stored as a negative number, and the page then opens on pet 0. This runs
    // before the tiles are filled because SetData compares them with indexIdPetSelect.
    SetSelectPet(std::max(GameConfig::SelectedPet(), 0));
    for (size_t i = 0; i < petItemUIs.size(); ++i) {
        PetItemUI* tile = petItemUIs[i].Get();
        if (!tile) continue;
        const PetInfo* pet = data.Pet(static_cast<int>(i));
        tile->gameObject().SetActive(pet != nullptr);
        if (pet) tile->SetData(pet->spritePets, pet->idPet);
    }
    DressCharacters();
    const EpochSeconds now = ef::WallClock::UtcNow();
    if (GameConfig::IsUnlockedPet(0)) {
        // The hatching time replaces lastTimes before CheckCoinPerSec reads it. Deleting the key
        // makes it count once; left in place, it would be the reference again at the next opening
        // and pay the same span twice.
        if (auto hatched = StoredTime::Read(kOpenPetUIKey, now, StoredTime::LegacyZone::Utc)) {
            lastTimes = std::to_string(*hatched);
            ef::Prefs::DeleteKey(kOpenPetUIKey);
        }
    }
    CheckCoinPerSec(true);
    CheckCoinCollect(true);
    // Clears an unlock effect that was still on its way when the page last closed.
    HideVfx();
}

void PetUIManager::OnDisable() {
    // Time on the page is paid by the loop, so the next credit starts from here. The variable is
    // static and outlives this component.
    lastTimes = std::to_string(ef::WallClock::UtcNow());
    StopRoutine(loop_);
}

void PetUIManager::DressCharacters() {
    const int skin = GameConfig::SelectedSkin();
    const int skill = GameConfig::SelectedSkill();
    auto dress = [&](const ef::Ref<ef::ui::SkeletonImage>& ref, std::string_view nameChar) {
        ef::ui::SkeletonImage* s = ref.Get();
        // The page wakes before its children: the preview may not have loaded its data yet.
        if (s && !s->data()) s->Load(s->skeletonName);
        if (!s || !s->data()) return;
        if (auto composed = MixSkinManager::ComposeSkin(*s->data(), nameChar, skin, skill,
                                                        GameConfig::UnlockUseSwordSkill()))
            s->SetSkin(*composed);
    };
    dress(skeletonPlayerFire, "boy");
    dress(skeletonPlayerIce, "girl");
}

void PetUIManager::CheckCoinPerSec(bool isEnabled) {
    PlayCoinPet(animCoinPet_Idle, true);
    coinsPerSec = PetCoins::CoinsPerStep(Data());
    // With false only the rate is refreshed: a running loop reads coinsPerSec at each step, so a
    // new pet counts from the next one without the time away being credited again.
    if (!isEnabled || coinsPerSec == 0) return;
    std::optional<EpochSeconds> since;
    // An empty text leaves since unset, and CreditedSeconds then grants the whole run so far.
    if (!lastTimes.empty()) since = StoredTime::Parse(lastTimes, StoredTime::LegacyZone::Utc);
    PetCoins::Add(coinsPerSec,
                  PetCoins::CreditedSeconds(since, ef::WallClock::UtcNow(), SessionSeconds()));
    // The old loop must end first, or two loops would each add their steps.
    StopRoutine(loop_);
    loop_ = StartRoutine(ProductionLoop());
}

void PetUIManager::CheckCoinCollect(bool isEnabled) {
    if (isEnabled) ShowSaved();
}

// The first round shows what CheckCoinPerSec has just credited. Each step is added only after its
// full wait, so closing the page in mid-wait drops that step.
ef::Routine PetUIManager::ProductionLoop() {
    while (true) {
        PlayCoinPet(animCoinPet_CoinUp, false);
        if (ef::ui::SkeletonImage* s = skeletonCoinPets.Get())
            s->AddAnimation(0, animCoinPet_Idle, true);
        // Idle is queued behind coin_up and recorded as current at once, so a PlayCoinPet call for
        // idle returns early and does not cut coin_up short.
        currentAnimCoinPets = animCoinPet_Idle;
        ShowSaved();
        CheckShowHand();
        co_await ef::WaitRealSeconds(kStepSeconds);
        PetCoins::Add(coinsPerSec, 1);
    }
}

void PetUIManager::PlayCoinPet(const char* animation, bool loop) {
    ef::ui::SkeletonImage* s = skeletonCoinPets.Get();
    if (!s || !s->data()) return;
    // Only loops are skipped when already current; a one-shot such as coin_up must start anew each
    // time.
    if (loop && currentAnimCoinPets == animation) return;
    s->SetAnimation(0, animation, loop);
    currentAnimCoinPets = animation;
}

void PetUIManager::ShowSaved() {
    SetText(coinCanCollecText, std::to_string(std::max(0, GameConfig::CoinPetSaved())));
}

void PetUIManager::CheckShowHand() {
    // A saving of 500 shows no hand, 501 does. ClaimCoin sets the flag tested here, after which
    // the hand is not shown again.
    if (GameConfig::CoinPetSaved() > kHandFrom && !GameConfig::ShowTutorialHand())
        Show(btnHandTutorial, true);
}

void PetUIManager::ClaimCoin() {
    const int amount = GameConfig::CoinPetSaved();
    if (amount <= 0) return;
    CoreServices::Get().PlaySound(kCollectSound);
    Show(glowCircleVFX, true);
    {
        ef::Prefs::Transaction t;
        // 999 coins go straight into Gold and 1000 take the fly-in. Without a fly-in instance
        // larger amounts go into Gold too, so they are not lost when the saving is zeroed below.
        HomeRewardFlyIn* flyIn =
            amount >= PetCoins::kFlyInFrom ? HomeRewardFlyIn::Instance() : nullptr;
        if (flyIn)
            flyIn->ShowFlying(FlyingItemType::Coin, amount);
        else
            GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(amount));
        GameConfig::SetCoinPetSaved(0);
        GameConfig::SetShowTutorialHand(true);
        t.Commit();
    }
    Show(btnHandTutorial, false);
    ShowSaved();
    // Posted after the commit, so listeners find the saving already zeroed.
    EventDispatcher::PostEvent(EventID::UpdateCoin, this);
}

void PetUIManager::SetSelectPet(int id) {
    const PetInfo* pet = Data().Pet(id);
    if (!pet) {
        ef::log::Warningf("PetUIManager: no pet {} ({} pets); showing pet 0", id, Data().Count());
        // Pet 0 exists in a loaded list, as Parse refuses fewer than three records and the
        // defaults hold three; pet is therefore not null below.
        pet = Data().Pet(0);
        id = 0;
    }
    // Set before the event, since the tiles compare their number with it in CheckUsing.
    indexIdPetSelect = id;
    LoadSkeleton(skeletonPetsFire, pet->skeletonDataPet, animCoinPet_Idle);
    LoadSkeleton(skeletonPetsIce, pet->skeletonDataPet, animCoinPet_Idle);
    EventDispatcher::PostEvent(EventID::SelectPet, this);
    SetText(txt_NamePetProfile, LanguageManager::Text(pet->namePet));
    SetText(txt_DescriptionProfile, LanguageManager::Text(pet->description));
    SetText(txt_ValuePerCoins, fmt::format("+{}", pet->coinPerSecValues));
    if (GameConfig::IsUnlockedPet(id)) {
        Show(progress, false);
        Show(btn_Ads, false);
        const bool selected = GameConfig::SelectedPet() == id;
        Show(btn_Select, !selected);
        Show(btn_UnSelect, selected);
        return;
    }
    // Parse guarantees a numberAds of at least 1, which keeps the clamp bounds in order and the
    // divisor below above zero.
    const int watched = std::clamp(GameConfig::GetPetProgress(id), 0, pet->numberAds);
    Show(progress, true);
    SetText(txt_ValueAdsProfile, fmt::format("{}/{}", watched, pet->numberAds));
    // One of three videos watched gives 243 × 1 / 3 = 81 units of width.
    if (ef::ui::RectTransform* bar = lineProgress.Get())
        bar->sizeDelta.x =
            maxWithLine * static_cast<float>(watched) / static_cast<float>(pet->numberAds);
    Show(btn_Select, false);
    Show(btn_UnSelect, false);
    Show(btn_Ads, true);
}

void PetUIManager::ClickBtnAds() {
    CoreServices::Get().PlaySound(kClickSound);
    if (videoPending_) return;
    videoPending_ = true;
    // The pet is fixed now because the player may view another one before the video ends.
    const int pet = indexIdPetSelect;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::GetPet);
    API::ShowRewardOrFail([self = ef::Ref<PetUIManager>(this), pet](bool success) {
        PetUIManager* m = self.Get();
        // Cleared for success and failure alike, or the button would stay dead after a cancelled
        // video.
        if (m) m->videoPending_ = false;
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetPet);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::GetPet);
        if (m) m->VideoWatched(pet);
    });
}

void PetUIManager::VideoWatched(int idPet) {
    const PetInfo* pet = Data().Pet(idPet);
    if (!pet || GameConfig::IsUnlockedPet(idPet)) return;
    AnalyticsService::PetTracking(SkinType::GetProgress, idPet);
    GameConfig::SetPetProgress(idPet, pet->numberAds);
    SetSelectPet(idPet);
    if (!GameConfig::IsUnlockedPet(idPet)) return;
    CheckCoinPerSec(false);
    AnalyticsService::PetTracking(SkinType::Use, idPet);
    GameConfig::SetSelectedPet(idPet);
    // Drawn again because the selection changed after the first call: btn_UnSelect replaces
    // btn_Select and the tick moves to this pet.
    SetSelectPet(idPet);
    ShowEffUnlockPet(idPet);
}

void PetUIManager::ClickBtnSelect() {
    CoreServices::Get().PlaySound(kClickSound);
    if (!GameConfig::IsUnlockedPet(indexIdPetSelect)) return;
    AnalyticsService::PetTracking(SkinType::Use, indexIdPetSelect);
    // Stored before the redraw, which reads it to choose the button and the tick.
    GameConfig::SetSelectedPet(indexIdPetSelect);
    SetSelectPet(indexIdPetSelect);
}

void PetUIManager::ClickBtnUnSelect() {
    CoreServices::Get().PlaySound(kClickSound);
    GameConfig::SetSelectedPet(-2);
    // indexIdPetSelect is unchanged, so the same pet stays on view with btn_Select back.
    SetSelectPet(indexIdPetSelect);
}

void PetUIManager::ClosePanel() {
    CoreServices::Get().PlaySound(kClickSound);
    if (UIManager* ui = gameObject().scene()->FindObjectOfType<UIManager>(true))
        ui->ShowDefaultPage();
}

void PetUIManager::ShowEffUnlockPet(int idPet) {
    ef::GameObject* effect = vfx.Get();
    PetItemUI* tile = idPet >= 0 && idPet < static_cast<int>(petItemUIs.size())
                          ? petItemUIs[static_cast<size_t>(idPet)].Get()
                          : nullptr;
    ef::ui::SkeletonImage* coinPet = skeletonCoinPets.Get();
    if (!effect || !tile || !coinPet) return;
    effect->SetActive(true);
    effect->transform().SetPosition(tile->transform().position());
    // The flight takes 1 s and the effect lingers for 0.5 s, so it is hidden 1.5 s after the
    // start.
    ef::Tween::MoveTo(effect->transform(), coinPet->transform().position(), kVfxFlightSeconds)
        .OnComplete([self = ef::Ref<PetUIManager>(this)] {
            if (PetUIManager* m = self.Get()) m->Invoke([m] { m->HideVfx(); }, kVfxHideDelay);
        });
}

void PetUIManager::HideVfx() {
    Show(vfx, false);
}

void PetUIManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("skeletonCoinPets", skeletonCoinPets);
    v.Field("btnHandTutorial", btnHandTutorial);
    v.Field("coinCanCollecText", coinCanCollecText);
    v.Field("petItemUIs", petItemUIs);
    v.Field("skeletonPetsFire", skeletonPetsFire);
    v.Field("skeletonPetsIce", skeletonPetsIce);
    v.Field("skeletonPlayerFire", skeletonPlayerFire);
    v.Field("skeletonPlayerIce", skeletonPlayerIce);
    v.Field("txt_NamePetProfile", txt_NamePetProfile);
    v.Field("txt_DescriptionProfile", txt_DescriptionProfile);
    v.Field("txt_ValueAdsProfile", txt_ValueAdsProfile);
    v.Field("txt_ValuePerCoins", txt_ValuePerCoins);
    v.Field("btn_Ads", btn_Ads);
    v.Field("btn_Select", btn_Select);
    v.Field("btn_UnSelect", btn_UnSelect);
    v.Field("btn_Collect", btn_Collect);
    v.Field("btn_Close", btn_Close);
    v.Field("objPerCoins", objPerCoins);
    v.Field("glowCircleVFX", glowCircleVFX);
    v.Field("lineProgress", lineProgress);
    v.Field("progress", progress);
    v.Field("vfx", vfx);
}

}  // namespace ef::game
