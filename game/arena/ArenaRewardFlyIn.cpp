/*
 * Shows coins flying to a counter, in the world and in the interface, from two pools of inactive
 * objects filled in Awake. A launch takes a coin from the front of its queue, a tween moves it,
 * and the tween's completion hides it and puts it back at the end. Interface coins are also
 * counted while they fly, and a routine waits for that count to reach zero before it closes the
 * popup and runs the caller's callback. Gold changes only at the start of a payment, so the pools
 * and tweens have no say in the amount.
 */
#include "game/arena/ArenaRewardFlyIn.hpp"

#include <fmt/format.h>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

namespace {

constexpr float kWorldCoinScale = 0.45f;  // world units across
constexpr ef::Vec2 kUiCoinSize{70, 70};   // canvas units

// The rect's x and y are a corner: {10, 20} with size {40, 60} gives {30, 50}.
ef::Vec2 CentreOf(const ef::ui::RectTransform& rt) {
    const ef::Rect r = rt.rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void ArenaRewardFlyIn::Awake() {
    // When this answers false both pools stay empty, and no coin is drawn by this object.
    if (!CheckInstance()) return;
    ef::Scene* scene = gameObject().scene();
    if (!scene) return;
    for (int i = 0; i < maxCoins; ++i) {
        ef::GameObject* coin = scene->CreateGameObject("WorldCoin");
        coin->transform().SetParent(&transform(), false);
        coin->transform().SetLocalScale({kWorldCoinScale, kWorldCoinScale, 1});
        auto* sprite = coin->AddComponent<ef::SpriteRenderer>();
        sprite->spriteName = kCoinSprite;
        sprite->sortingLayerName = "UI";
        coin->SetActive(false);
        coinsQueue.emplace_back(coin);
    }
    // Without a layer there is no interface pool; ShowItemAdd still pays and calls back, only
    // without icons.
    if (ef::ui::RectTransform* layer = uiCoinLayer.Get()) {
        for (int i = 0; i < maxCoins; ++i) {
            ef::ui::RectTransform* rt = ef::ui::RectTransform::Create("UiCoin", layer);
            // ShowItemAdd writes centres taken from rect() straight into anchoredPosition, so the
            // coins need this {0, 0} anchor at the layer's origin corner.
            rt->Place({0, 0}, kUiCoinSize);
            auto* image = rt->gameObject().AddComponent<ef::ui::Image>();
            image->sprite = kCoinSprite;
            // A flying icon must not catch clicks meant for what lies under it.
            image->raycastTarget = false;
            rt->gameObject().SetActive(false);
            coinsUIQueue.emplace_back(&rt->gameObject());
        }
    }
}

void ArenaRewardFlyIn::AddCoins(ef::Vec3 position, int amount) {
    ef::GameObject* toObject = target.Get();
    ef::Transform* to = toObject ? &toObject->transform() : nullptr;
    for (int i = 0; i < amount && !coinsQueue.empty(); ++i) {
        ef::Ref<ef::GameObject> ref = coinsQueue.front();
        coinsQueue.pop_front();
        ef::GameObject* coin = ref.Get();
        // A coin whose object is gone is not put back, so the pool shrinks by one and this round
        // draws one fewer.
        if (!coin) continue;
        // Maps the draw onto -spread to +spread: 0 gives -spread, 500 gives 0, 750 gives half of
        // spread.
        const float dx = spread * (2 * float(ArenaRandom(0, 1000)) / 1000 - 1);
        const ef::Vec3 start{position.x + dx, position.y + 0.5f, position.z};
        coin->transform().SetPosition(start);
        coin->SetActive(true);
        // With the default 0.5 and 0.9 seconds, a draw of 500 gives a flight of 0.7 seconds.
        const float flight = minAnimDuration + (maxAnimDuration - minAnimDuration) *
                                                   float(ArenaRandom(0, 1000)) / 1000;
        // Read once at launch, so a target that moves later is not followed. Without a target the
        // coin drops and returns to its start.
        const ef::Vec3 end = to ? to->position() : start;
        auto seq = ef::Tween::NewSequence();
        seq.Append(ef::Tween::MoveTo(coin->transform(), {start.x, start.y - kDropDistance, start.z},
                                     kDropSeconds)
                       .SetEase(ef::Ease::InOutBounce));
        seq.Append(ef::Tween::MoveTo(coin->transform(), end, flight).SetEase(easeType));
        // The tween may finish after the scene's objects are gone, so the callback holds Refs and
        // checks them instead of keeping pointers.
        seq.OnComplete([self = ef::Ref<ArenaRewardFlyIn>(this), ref] {
            if (ef::GameObject* c = ref.Get()) c->SetActive(false);
            CoreServices::Get().PlaySound("Diamon");
            if (ArenaRewardFlyIn* m = self.Get()) m->coinsQueue.push_back(ref);
        });
    }
}

void ArenaRewardFlyIn::ShowItemAdd(FlyingItemType type, int amountItem, int value,
                                   std::function<void()> callBack) {
    // `value` is the money and `amountItem` only the number of icons; neither is derived from the
    // other.
    if (type == FlyingItemType::Coin && value > 0) {
        GameConfig::SetGold(GameConfig::Gold() + float(value));
        PostEvent(this, EventID::UpdateCoin);
    }
    if (ef::ui::Text* t = itemCountText.Get()) t->text = fmt::format("+{}", value);
    if (ef::GameObject* popup = rewardCoinPopup.Get()) popup->SetActive(true);
    ef::ui::RectTransform* from = itemImage.Get();
    ef::ui::RectTransform* to = mainCoinBarTarget.Get();
    if (type == FlyingItemType::Coin && from && to) {
        const ef::Vec2 a = CentreOf(*from), b = CentreOf(*to);
        for (int i = 1; i <= amountItem && !coinsUIQueue.empty(); ++i) {
            ef::Ref<ef::GameObject> ref = coinsUIQueue.front();
            coinsUIQueue.pop_front();
            ef::GameObject* coin = ref.Get();
            if (!coin) continue;
            auto* rt = coin->GetComponent<ef::ui::RectTransform>();
            rt->anchoredPosition = a;
            coin->SetActive(true);
            // Counted at launch, before the delay, so WaitForLanding also waits for icons that
            // have not started moving.
            ++inFlight_;
            // Icon 1 starts after 0.1 seconds and lands at 0.6; icon 10 starts after 1 second and
            // lands at 1.5.
            ef::Tween::AnchorMoveTo(*rt, b, kUiFlightSeconds)
                .SetDelay(float(i) * kUiLaunchInterval)
                .SetEase(easeType)
                .OnComplete([self = ef::Ref<ArenaRewardFlyIn>(this), ref] {
                    if (ef::GameObject* c = ref.Get()) c->SetActive(false);
                    CoreServices::Get().PlaySound("Diamon");
                    if (ArenaRewardFlyIn* m = self.Get()) {
                        m->coinsUIQueue.push_back(ref);
                        --m->inFlight_;
                    }
                });
        }
    }
    // One wait runs at a time. A new payment replaces it, and the new wait covers the icons of
    // both, since inFlight_ counts them together.
    StopRoutine(popup_);
    popup_ = StartRoutine(WaitForLanding(std::move(callBack)));
}

// The callback is taken by value because the routine outlives the call that started it. With no
// icon in flight the condition already holds at the first test.
ef::Routine ArenaRewardFlyIn::WaitForLanding(std::function<void()> callBack) {
    co_await ef::WaitUntil{[this] { return inFlight_ <= 0; }};
    if (ef::GameObject* popup = rewardCoinPopup.Get()) popup->SetActive(false);
    if (callBack) callBack();
}

// easeType is not listed, so it keeps its default unless code sets it.
void ArenaRewardFlyIn::VisitFields(ef::FieldVisitor& v) {
    v.Field("maxCoins", maxCoins);
    v.Field("target", target);
    v.Field("uiCoinLayer", uiCoinLayer);
    v.Field("mainCoinBarTarget", mainCoinBarTarget);
    v.Field("rewardCoinPopup", rewardCoinPopup);
    v.Field("itemImage", itemImage);
    v.Field("itemCountText", itemCountText);
    v.Field("minAnimDuration", minAnimDuration);
    v.Field("maxAnimDuration", maxAnimDuration);
    v.Field("spread", spread);
}

}  // namespace ef::game
