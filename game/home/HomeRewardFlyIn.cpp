/*
 * Animates rewards from the popup into the top bar's counters while the store already holds the
 * full amount. ShowCredited adds the amount to pending_, opens the popup and starts one routine
 * per reward; each landing takes its share off pending_ and posts an update, so Shown climbs to
 * the stored value. Several rewards may run at once: clickCount counts the running sequences, and
 * the one that brings it to 0 schedules the hiding of the popup. Icon callbacks hold Refs, since a
 * flight can outlast the component or the icon.
 */
#include "game/home/HomeRewardFlyIn.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/HomeLayout.hpp"

namespace ef::game {
namespace {

float Stored(FlyingItemType type) {
    switch (type) {
        case FlyingItemType::Coin:
            return GameConfig::Gold();
        case FlyingItemType::Heart:
            return GameConfig::Heart();
        case FlyingItemType::Magnet:
            return GameConfig::MagnetTime();
    }
    return 0;
}

void Store(FlyingItemType type, float value) {
    switch (type) {
        case FlyingItemType::Coin:
            GameConfig::SetGold(value);
            break;
        case FlyingItemType::Heart:
            GameConfig::SetHeart(value);
            break;
        case FlyingItemType::Magnet:
            GameConfig::SetMagnetTime(value);
            break;
    }
}

// Coins and hearts share UpdateCoin; only the magnet time has its own event.
void PostUpdate(FlyingItemType type) {
    EventDispatcher::PostEvent(
        type == FlyingItemType::Magnet ? EventID::UpdateMagnetTime : EventID::UpdateCoin, nullptr);
}

}  // namespace

// With 100 coins stored and 25 added, the store holds 125 and Pending is 25, so this still gives
// 100 until icons land. Without a live fly-in nothing is held back and the stored amount is
// returned.
float HomeRewardFlyIn::Shown(FlyingItemType type) {
    const HomeRewardFlyIn* flyIn = Live();
    return Stored(type) - static_cast<float>(flyIn ? flyIn->Pending(type) : 0);
}

void HomeRewardFlyIn::Awake() {
    if (!CheckInstance()) return;
    home::SetActive(content, false);
    for (const auto& icon : coinsEffect) home::SetActive(icon, false);
}

void HomeRewardFlyIn::ShowFlying(FlyingItemType type, int count) {
    if (count <= 0) {
        log::Warningf("Home fly-in: nothing to add ({} of type {}); no fly-in", count,
                      static_cast<int>(type));
        return;
    }
    // Credited now; the icons below only bring the read-out up to it.
    Store(type, Stored(type) + static_cast<float>(count));
    ShowCredited(type, count);
}

void HomeRewardFlyIn::ShowCredited(FlyingItemType type, int count) {
    if (count <= 0) return;
    // Must precede the update event: listeners that read Shown would otherwise jump to the full
    // amount before any icon has flown.
    pending_[Index(type)] += count;
    PostUpdate(type);

    ++clickCount;
    // A hide still waiting from an earlier reward would close the popup in the middle of this one.
    StopRoutine(hideRoutine_);
    hideRoutine_ = {};
    const bool magnet = type == FlyingItemType::Magnet;
    home::SetText(itemCountText, "+" + std::to_string(count) + (magnet ? "s" : ""));
    const size_t sprite = type == FlyingItemType::Coin ? 0 : type == FlyingItemType::Heart ? 1 : 2;
    // With fewer sprites in the layout than the item needs, the image keeps the one it has.
    if (ui::Image* image = itemImage.Get(); image && sprite < itemSprites.size())
        image->sprite = itemSprites[sprite];
    home::SetActive(content, true);
    switch (type) {
        case FlyingItemType::Coin:
            StartRoutine(Coins(count));
            break;
        case FlyingItemType::Heart:
            StartRoutine(Hearts(count));
            break;
        case FlyingItemType::Magnet:
            if (GameObject* counter = magnetTarget.Get()) {
                if (Transform* parent = counter->transform().parent()) {
                    // The flag is only ever set here, never cleared, so a second magnet reward
                    // that finds the counter already opened by the first does not forget that it
                    // was hidden before.
                    if (!parent->gameObject().activeSelf()) magnetCounterWasHidden_ = true;
                    parent->gameObject().SetActive(true);
                }
            }
            StartRoutine(Magnet(count));
            break;
    }
}

// Releases one icon's share to the read-out. The clamp keeps Pending from going negative, which
// would make Shown exceed the stored amount.
void HomeRewardFlyIn::Land(FlyingItemType type, int amount) {
    int& pending = pending_[Index(type)];
    pending = std::max(0, pending - amount);
    CoreServices::Get().PlaySound(kLandSound);
    PostUpdate(type);
}

void HomeRewardFlyIn::Fly(GameObject& icon, GameObject* target, std::function<void()> onLanded) {
    if (GameObject* from = content.Get())
        icon.transform().SetPosition(from->transform().position());
    // With no counter to fly to, the landing runs at once, inside this call, so the share is still
    // released.
    if (!target) {
        onLanded();
        return;
    }
    Tween::MoveTo(icon.transform(), target->transform().position(), kFlightSeconds)
        .SetEase(Ease::InOutBounce)
        .OnComplete(std::move(onLanded));
}

GameObject* HomeRewardFlyIn::SpawnIcon(const std::string& prefab) {
    SceneFileOptions options;
    options.prefabRoot = paths::Content("prefabs");
    // The icon becomes a sibling of the popup rather than its child, so hiding the popup does not
    // hide an icon still in flight.
    Transform* parent = content.Get() ? content->transform().parent() : &transform();
    Result<GameObject*> icon = InstantiatePrefab(prefab, *gameObject().scene(), options, parent);
    if (!icon) {
        log::Errorf("Home fly-in: the icon prefab {} did not load: {}", prefab, icon.error());
        return nullptr;
    }
    return *icon;
}

Routine HomeRewardFlyIn::Coins(int count) {
    co_await WaitSeconds{kStartDelay};
    const int icons = static_cast<int>(coinsEffect.size());
    if (icons == 0) {
        Land(FlyingItemType::Coin, count);
    } else {
        // Equal shares; the last icon also brings the remainder, so the read-out ends on the
        // stored amount.
        const int share = count / icons;
        for (int i = 0; i < icons; ++i) {
            const int amount = i == icons - 1 ? count - share * (icons - 1) : share;
            GameObject* icon = coinsEffect[static_cast<size_t>(i)].Get();
            if (!icon) {
                // A missing icon still lands its share, or that part would stay held back from the
                // counter.
                Land(FlyingItemType::Coin, amount);
                continue;
            }
            icon->SetActive(true);
            CoreServices::Get().PlaySound(kLandSound);
            const Ref<HomeRewardFlyIn> self(this);
            const Ref<GameObject> iconRef(icon);
            Fly(*icon, coinTarget.Get(), [self, iconRef, amount] {
                HomeRewardFlyIn* f = self.Get();
                GameObject* landed = iconRef.Get();
                // The icon is hidden before the check on the component, so it does not stay on
                // screen when the component has gone.
                if (landed) landed->SetActive(false);
                if (!f) return;
                f->Land(FlyingItemType::Coin, amount);
                if (landed && f->content.Get())
                    landed->transform().SetPosition(f->content->transform().position());
            });
            co_await WaitSeconds{kCoinInterval};
        }
        // The last icon took off one coin interval ago, so a full flight time from here lets it
        // land before the sequence ends.
        co_await WaitSeconds{kFlightSeconds};
    }
    EndSequence(false);
}

// One icon per heart, each worth 1. Three hearts take off at 0.5, 0.8 and 1.1 seconds, and the
// sequence ends at 1.9.
Routine HomeRewardFlyIn::Hearts(int count) {
    co_await WaitSeconds{kStartDelay};
    for (int i = 0; i < count; ++i) {
        GameObject* icon = SpawnIcon(heartFlying);
        CoreServices::Get().PlaySound(kLandSound);
        const Ref<HomeRewardFlyIn> self(this);
        const Ref<GameObject> iconRef(icon);
        auto landed = [self, iconRef] {
            if (GameObject* g = iconRef.Get()) GameObject::Destroy(g);
            if (HomeRewardFlyIn* f = self.Get()) f->Land(FlyingItemType::Heart, 1);
        };
        if (icon)
            Fly(*icon, heartTarget.Get(), landed);
        else
            landed();
        co_await WaitSeconds{kHeartInterval};
    }
    co_await WaitSeconds{kFlightSeconds};
    EndSequence(false);
}

// A single icon carries the whole time, so the counter rises in one step when it lands.
Routine HomeRewardFlyIn::Magnet(int seconds) {
    co_await WaitSeconds{kStartDelay};
    GameObject* icon = SpawnIcon(magnetFlying);
    CoreServices::Get().PlaySound(kLandSound);
    const Ref<HomeRewardFlyIn> self(this);
    const Ref<GameObject> iconRef(icon);
    auto landed = [self, iconRef, seconds] {
        if (GameObject* g = iconRef.Get()) GameObject::Destroy(g);
        if (HomeRewardFlyIn* f = self.Get()) f->Land(FlyingItemType::Magnet, seconds);
    };
    if (icon)
        Fly(*icon, magnetTarget.Get(), landed);
    else
        landed();
    co_await WaitSeconds{kFlightSeconds + kMagnetInterval};
    EndSequence(true);
}

void HomeRewardFlyIn::EndSequence(bool magnet) {
    clickCount = std::max(0, clickCount - 1);
    // With two sequences running, the first to end lowers the count to 1 and stops here; the
    // second reaches 0 and starts the hide.
    if (clickCount > 0) return;  // the later sequence hides the popup
    hideRoutine_ = StartRoutine(HidePopupLater(magnet));
}

Routine HomeRewardFlyIn::HidePopupLater(bool magnet) {
    co_await WaitSeconds{kPopupHideDelay};
    home::SetActive(content, false);
    if (!magnet || !magnetCounterWasHidden_) co_return;
    co_await WaitSeconds{kMagnetCounterHideDelay};
    // Cleared only after the wait: a reward arriving during it stops this routine, and the flag
    // must survive for the next magnet sequence to hide the counter.
    magnetCounterWasHidden_ = false;
    if (GameObject* counter = magnetTarget.Get())
        if (Transform* parent = counter->transform().parent())
            parent->gameObject().SetActive(false);
}

void HomeRewardFlyIn::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("itemImage", itemImage);
    v.Field("itemCountText", itemCountText);
    v.Field("itemSprites", itemSprites);
    v.Field("coinsEffect", coinsEffect);
    v.Field("heartFlying", heartFlying);
    v.Field("magnetFlying", magnetFlying);
    v.Field("coinTarget", coinTarget);
    v.Field("heartTarget", heartTarget);
    v.Field("magnetTarget", magnetTarget);
    v.Field("clickCount", clickCount);
}

}  // namespace ef::game
