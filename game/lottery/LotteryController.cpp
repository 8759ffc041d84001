/*
 * Runs one showing of the lottery popup, from enabling through box clicks to closing. Enabling
 * picks the preview skin and schedules the reset that makes the boxes clickable; a free click, or
 * a video that reports success, then marks its slot open and passes it to the shared reward step.
 * That step has LotteryRules decide and pay, and only afterwards tells the slot what to show. The
 * turn counter, the free-box flag and the previewed skin carry over between clicks, so a slot must
 * be marked open before the buttons are refreshed.
 */
#include "game/lottery/LotteryController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/lottery/LotteryRules.hpp"
#include "game/lottery/LotterySlotController.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& o, bool visible) {
    if (ef::GameObject* g = o.Get()) g->SetActive(visible);
}

}  // namespace

int LotteryController::Occasion() {
    return GameConfig::CurrentLevel();
}

void LotteryController::Awake() {
    // Done once, before any draw: the rows that come back have at least four entries and no empty
    // value list, which OpenBox relies on when it indexes them.
    listItemLotteryConfigs = LotteryRules::Checked(
        std::move(listItemLotteryConfigs), "LotteryController on \"" + gameObject().name + "\"");
    if (ef::ui::Button* b = closeButton.Get())
        b->onClick.AddListener([self = ef::Ref<LotteryController>(this)] {
            if (LotteryController* c = self.Get()) c->CloseButtonClick();
        });
    for (size_t i = 0; i < listLottery.size(); ++i) {
        LotterySlotController* slot = listLottery[i].Get();
        if (!slot) continue;
        const ef::Ref<LotteryController> self(this);
        const ef::Ref<LotterySlotController> box(slot);
        // The listeners keep Refs and resolve them at the click, so a null controller or slot
        // makes the click do nothing. The index counts from 1 and only reaches the log.
        if (ef::ui::Button* free = slot->freeOpenButton.Get())
            free->onClick.AddListener([self, box, index = static_cast<int>(i) + 1] {
                if (LotteryController* c = self.Get()) c->FreeOpenBoxClick(box.Get(), index);
            });
        if (ef::ui::Button* video = slot->openButton.Get())
            video->onClick.AddListener([self, box] {
                if (LotteryController* c = self.Get()) c->OpenBoxClick(box.Get());
            });
    }
}

void LotteryController::OnEnable() {
    CheckListIDSkinBestPrizeAvailable();
    CheckBestPrizeFrame();
    // Hides the button from the first moment of the showing. Init restarts the countdown, so at
    // normal time scale the button returns about 4 s after the popup appears: 1 s of delay plus 3
    // s.
    HideCloseButtonFor(kCloseHiddenSeconds);
    // Until Init, no box can be opened.
    for (const auto& ref : listLottery)
        if (LotterySlotController* slot = ref.Get()) {
            if (ef::ui::Button* b = slot->freeOpenButton.Get()) b->gameObject().SetActive(false);
            if (ef::ui::Button* b = slot->openButton.Get()) b->gameObject().SetActive(false);
        }
    init_ = Invoke([this] { Init(); }, kInitDelay);
}

// Stopping init_ keeps a popup closed within its first second from resetting its boxes later.
// Clearing videoPending_ lets the next showing request a video even if the last request never
// reported back.
void LotteryController::OnDisable() {
    StopRoutine(init_);
    StopRoutine(sounds_);
    StopRoutine(close_);
    videoPending_ = false;
}

void LotteryController::Init() {
    StopRoutine(sounds_);
    // The count towards a guaranteed best prize belongs to one showing and starts again here; the
    // count of all boxes opened is stored by LotteryRules.
    currentOpenRewardTurn = 0;
    HideCloseButtonFor(kCloseHiddenSeconds);
    sounds_ = StartRoutine(AppearSounds());
    // The flag means the free box is already used, hence the negation. It is read from the store,
    // so reopening the popup on the same level offers only video boxes.
    isUseFreeOpenButton = !LotteryRules::FreeBoxLeft(Occasion());
    for (const auto& ref : listLottery) {
        LotterySlotController* slot = ref.Get();
        if (!slot) continue;
        slot->EnableAnimation();
        // CloseBox has to run before ChangeButton: it clears isOpen, which ChangeButton reads, and
        // shows the free button, which ChangeButton hides again.
        slot->CloseBox();
        if (isUseFreeOpenButton) slot->ChangeButton();
    }
}

// Plays one sound per list entry, including entries whose slot is null, so four entries take 4 x
// 0.25 = 1 s. Init stops a running sequence before starting another, which keeps two from
// overlapping.
ef::Routine LotteryController::AppearSounds() {
    for (size_t i = 0; i < listLottery.size(); ++i) {
        CoreServices::Get().PlaySound(kAppearSound);
        co_await ef::WaitRealSeconds(kAppearInterval);
    }
}

void LotteryController::HideCloseButtonFor(float seconds) {
    ef::ui::Button* b = closeButton.Get();
    if (!b) return;
    b->gameObject().SetActive(false);
    // Drops the earlier countdown; otherwise the one from OnEnable would show the button before
    // the one from Init has run out.
    StopRoutine(close_);
    close_ = InvokeRealtime(
        [ref = ef::Ref<ef::ui::Button>(b)] {
            if (ef::ui::Button* button = ref.Get()) button->gameObject().SetActive(true);
        },
        seconds);
}

void LotteryController::FreeOpenBoxClick(LotterySlotController* slot, int index) {
    // Ignores a box that is already open and any further free click once the free box of this
    // showing is used.
    if (!slot || slot->isOpen || isUseFreeOpenButton) return;
    ef::log::Infof("index:{}", index);
    isUseFreeOpenButton = true;
    // Set before SetStatusBox, which gives every box that is not open its video button; this box
    // would otherwise get one too.
    slot->isOpen = true;
    SetStatusBox();
    SetOpenBoxReward(slot, false);
}

void LotteryController::OpenBoxClick(LotterySlotController* slot) {
    // One video at a time: while a request is pending, clicks on the other boxes are ignored as
    // well.
    if (!slot || slot->isOpen || videoPending_) return;
    videoPending_ = true;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::OpenBoxLottery);
    API::ShowRewardOrFail([self = ef::Ref<LotteryController>(this),
                           box = ef::Ref<LotterySlotController>(slot)](bool success) {
        LotteryController* c = self.Get();
        // Cleared on success and on failure alike, so a cancelled video leaves the box closed and
        // ready for another try.
        if (c) c->videoPending_ = false;
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::OpenBoxLottery);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::OpenBoxLottery);
        LotterySlotController* s = box.Get();
        // Time has passed since the click, so the popup, the slot and its closed state are checked
        // again; a box opened meanwhile is not paid a second time.
        if (c && s && !s->isOpen) {
            s->isOpen = true;
            c->SetOpenBoxReward(s, true);
        }
    });
}

void LotteryController::SetStatusBox() {
    for (const auto& ref : listLottery)
        if (LotterySlotController* slot = ref.Get()) slot->ChangeButton();
}

void LotteryController::SetOpenBoxReward(LotterySlotController* slot, bool skinIsReward) {
    // skinIsReward is true for a video box and is passed on as byVideo. A video box carries no
    // occasion, so the stored free-box level stays as it was.
    const std::optional<int> freeOccasion =
        skinIsReward ? std::nullopt : std::optional<int>(Occasion());
    const LotteryPrize prize =
        LotteryRules::OpenBox(listItemLotteryConfigs, skinIsReward, currentOpenRewardTurn,
                              idSkinBestPrize, freeOccasion, random_);
    slot->OpenBox(prize.type, prize.value);
    // The won skin is now owned, so the candidates are rebuilt first and the frame then moves to
    // another one, or to the question mark.
    if (prize.type == LotteryItemType::SKIN) {
        EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
        CheckListIDSkinBestPrizeAvailable();
        CheckBestPrizeFrame();
    }
    EventDispatcher::PostEvent(EventID::UpdateCoin, this);
    EventDispatcher::PostEvent(EventID::UpdateMagnetTime, this);
}

void LotteryController::CheckListIDSkinBestPrizeAvailable() {
    listIdSkinBestPrizeAvailable = LotteryRules::AvailableBestPrizes();
}

void LotteryController::CheckBestPrizeFrame() {
    const auto& available = listIdSkinBestPrizeAvailable;
    // With no candidate the id becomes -1 and the method returns early, since the draw below needs
    // at least one element: size() - 1 would wrap around for an empty list.
    const bool none = available.empty();
    Show(bestPrizeFrameQuestionMark, none);
    Show(bestPrizeFrameMaskCharacter, !none);
    if (none) {
        idSkinBestPrize = -1;
        return;
    }
    // A skin that is still unowned stays on show, so reopening the popup does not change it.
    // Otherwise one is drawn with inclusive bounds, 0 to 2 for three candidates.
    if (std::find(available.begin(), available.end(), idSkinBestPrize) == available.end())
        idSkinBestPrize =
            available[std::uniform_int_distribution<size_t>(0, available.size() - 1)(random_)];
    DressBestPrize();
}

void LotteryController::DressBestPrize() {
    auto dress = [&](const ef::Ref<ef::ui::SkeletonImage>& ref, std::string_view nameChar) {
        ef::ui::SkeletonImage* s = ref.Get();
        // The popup wakes before its children: the preview may not have loaded its data yet.
        if (s && !s->data()) s->Load(s->skeletonName);
        if (!s || !s->data()) return;
        // When no skin can be composed, the preview keeps the one it has.
        if (auto composed =
                MixSkinManager::ComposeSkin(*s->data(), nameChar, idSkinBestPrize, 0, false))
            s->SetSkin(*composed);
    };
    dress(playerFire, "boy");
    dress(playerIce, "girl");
}

void LotteryController::CloseButtonClick() {
    CoreServices::Get().PlaySound(kClickSound);
    if (MainMenuManager* home = MainMenuManager::Live()) home->SetHomeData();
    UIManager* ui =
        gameObject().scene() ? gameObject().scene()->FindObjectOfType<UIManager>(true) : nullptr;
    // As the current page, the popup hands over to the home page through the UIManager; without a
    // manager, or when another page is current, it just deactivates its own object.
    if (ui && ui->GetCurrentPage() == kPage)
        ui->ShowPage(kHomePage);
    else
        gameObject().SetActive(false);
}

void LotteryController::VisitFields(ef::FieldVisitor& v) {
    v.Field("listLottery", listLottery);
    v.RecordList(
        "listItemLotteryConfigs", listItemLotteryConfigs.size(),
        [&](size_t n) { listItemLotteryConfigs.resize(n); },
        [&](ef::FieldVisitor& r, size_t i) { listItemLotteryConfigs[i].VisitFields(r); });
    v.Field("bestPrizeFrame", bestPrizeFrame);
    v.Field("bestPrizeFrameMaskCharacter", bestPrizeFrameMaskCharacter);
    v.Field("bestPrizeFrameQuestionMark", bestPrizeFrameQuestionMark);
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("closeButton", closeButton);
}

}  // namespace ef::game
