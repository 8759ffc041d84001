#include "game/dailies/SpinManager.hpp"

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr int kLastMilestone = 20;  // spins; the progress bar is full there
constexpr const char* kCoinIcon = "art/ui/hud/icon_coin";
constexpr const char* kHeartIcon = "art/ui/hud/icon_heart";
constexpr const char* kSkinIcon = "art/ui/hud/skin_gift";

void Show(const ef::Ref<ef::GameObject>& o, bool on) {
    if (ef::GameObject* g = o.Get()) g->SetActive(on);
}

template <typename Handler>
void BindObject(const ef::Ref<ef::GameObject>& o, SpinManager* self, Handler handler) {
    ef::GameObject* g = o.Get();
    ef::ui::Button* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([ref = ef::Ref<SpinManager>(self), handler] {
        if (SpinManager* c = ref.Get()) handler(*c);
    });
}

std::string PrizeText(const SpinRules::Prize& p) {
    if (p.skin >= 0) return "新皮肤!!!";
    if (p.hearts > 0) return fmt::format("{} 生命!", p.hearts);
    return fmt::format("{} 金币!", p.coins);
}

}  // namespace

void SpinManager::Start() {
    const AppInfo& remote = API::RecordOf(&API::ApiInfor);
    wheel_ =
        SpinRules::Checked({remote.listTypeSpin, remote.listValueSpin, remote.listPercentageSpin});
    BindObject(btnSpin, this, [](SpinManager& s) { s.StartSpin(false); });
    BindObject(btnSpinAds, this, [](SpinManager& s) { s.StartSpin(true); });
    BindObject(x2Btn, this, [](SpinManager& s) { s.ClickBtnX2Reward(); });
    BindObject(nothanksBtn, this, [](SpinManager& s) { s.ClickBtnGetReward(); });
    for (size_t i = 0; i < listItemSpin.size() && i < wheel_.values.size(); ++i) {
        ef::ui::Text* t = listItemSpin[i].Get();
        if (!t) continue;
        const SpinRules::Prize p = SpinRules::PrizeOf(wheel_, static_cast<int>(i));
        t->text = p.skin >= 0 ? std::string("皮肤") : fmt::format("+{}", wheel_.values[i]);
        if (i < listIconSpin.size()) {
            if (ef::ui::Image* icon = listIconSpin[i].Get()) {
                icon->sprite = p.skin >= 0 ? kSkinIcon : p.hearts > 0 ? kHeartIcon : kCoinIcon;
            }
        }
    }
    Show(RewardPanel, false);
    // A prize drawn by a turn that never finished is paid now.
    if (SpinRules::PendingSlot()) ShowReward();
    ShowButtons();
}

void SpinManager::ShowButtons() {
    const ef::EpochSeconds left = SpinRules::SecondsToFreeSpin(ef::WallClock::UtcNow());
    const bool busy = isStarted || SpinRules::PendingSlot().has_value();
    Show(btnSpin, left == 0 && !busy);
    Show(btnSpinAds, left > 0 && !busy);
    Show(timeObject, left > 0);
    if (ef::ui::Text* t = timePackOfferText.Get()) t->text = SpinRules::CountdownText(left);
    if (ef::ui::Text* t = progressText.Get()) {
        t->text =
            fmt::format("{}/{}", std::min(GameConfig::CountSpin(), kLastMilestone), kLastMilestone);
    }
}

void SpinManager::StartSpin(bool ads) {
    if (isStarted || SpinRules::PendingSlot()) return;
    if (!ads) {
        Spin(true);
        return;
    }
    API::ShowRewardOrFail([self = ef::Ref<SpinManager>(this)](bool success) {
        if (SpinManager* s = self.Get(); s && success) s->Spin(false);
    });
}

void SpinManager::Spin(bool free) {
    static std::mt19937 random{std::random_device{}()};
    const int r = std::uniform_int_distribution<int>(0, 99)(random);
    const int slot = SpinRules::SlotFor(wheel_, r);
    if (!SpinRules::StartTurn(wheel_, slot, free, ef::WallClock::UtcNow())) return;
    ef::log::Infof("Index:{}", slot);
    // Strictly inside the slot: at its first degree the pointer would sit on the line
    // between two slots, showing one prize and paying the other.
    const int a = static_cast<int>(kSlotDegrees) * slot +
                  std::uniform_int_distribution<int>(1, static_cast<int>(kSlotDegrees) - 1)(random);
    finalAngle = StopAngle(a);
    currentLerpRotationTime = 0;
    isStarted = true;
    ShowButtons();
}

void SpinManager::Update() {
    if (!isStarted) {
        ShowButtons();
        return;
    }
    currentLerpRotationTime =
        std::min(kTurnSeconds, currentLerpRotationTime + ef::Time::DeltaTime());
    const float u = Smootherstep(currentLerpRotationTime / kTurnSeconds);
    const float angle = startAngle + (finalAngle - startAngle) * u;
    if (ef::ui::RectTransform* c = Circle.Get()) c->transform().SetLocalRotation(angle);
    if (currentLerpRotationTime < kTurnSeconds) return;
    isStarted = false;
    startAngle = std::fmod(finalAngle, 360.0f);
    ShowReward();
}

void SpinManager::ShowReward() {
    const auto slot = SpinRules::PendingSlot();
    if (!slot) return;
    const SpinRules::Prize p = SpinRules::PrizeOf(wheel_, *slot);
    if (ef::ui::Text* t = txtReward.Get()) t->text = PrizeText(p);
    Show(RewardPanel, true);
    Show(x2Btn, p.doublable);
}

void SpinManager::Collect(int multiplier) {
    const auto paid = SpinRules::PayPending(wheel_, multiplier);
    Show(RewardPanel, false);
    if (paid) EventDispatcher::PostEvent(EventID::UpdateCoin, this);
    ShowButtons();
}

void SpinManager::ClickBtnGetReward() {
    Collect(1);
}

void SpinManager::ClickBtnX2Reward() {
    API::ShowRewardOrFail([self = ef::Ref<SpinManager>(this)](bool success) {
        // A failed video keeps the panel: the prize can still be collected plain.
        if (SpinManager* s = self.Get(); s && success) s->Collect(2);
    });
}

void SpinManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("Circle", Circle);
    v.Field("btnSpin", btnSpin);
    v.Field("btnSpinAds", btnSpinAds);
    v.Field("timeObject", timeObject);
    v.Field("timePackOfferText", timePackOfferText);
    v.Field("listItemSpin", listItemSpin);
    v.Field("listIconSpin", listIconSpin);
    v.Field("RewardPanel", RewardPanel);
    v.Field("txtReward", txtReward);
    v.Field("x2Btn", x2Btn);
    v.Field("nothanksBtn", nothanksBtn);
    v.Field("progressText", progressText);
}

}  // namespace ef::game
