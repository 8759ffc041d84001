#pragma once
// CoinItem: a coin of the level. A character touching it collects it: "Diamon", the animator
// state "coinCollect" (whose clip ends with the event "CoinCollected", which removes the coin),
// medium haptic feedback and GameManager.CollectCoin(GameConfig::coinValue).
//
// A magnet's pull zone (a trigger tagged "Magnet", child of a character) touching the coin
// draws it: from then on the coin moves towards that character's position + `offset` by at
// most kMagnetStep world units per frame (frames, not seconds: the pull does not follow the
// time scale), and it is collected when it arrives within kArriveDistance — not by the touch
// of a character on the way. A coin is drawn at most once and collected at most once.
//
// The animator is the one on the coin's object; `animationFile` (content-relative) gives it its
// controller when it has none. Without a "coinCollect" state the coin goes at once.
#include <string>
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Animator;
}

namespace ef::game {

class CoinItem final : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(CoinItem)
  public:
    static constexpr float kMagnetStep = 0.15f;     // world units per frame
    static constexpr float kArriveDistance = 0.1f;  // world units
    static constexpr const char* kCollectState = "coinCollect";
    static constexpr const char* kCollectedEvent = "CoinCollected";
    static constexpr const char* kCollectSound = "Diamon";
    static constexpr const char* kMagnetTag = "Magnet";

    ef::Ref<ef::Animator> animator;                // its own, taken at creation
    bool isMove = false;                           // being drawn by the magnet
    ef::Ref<ef::GameObject> targetMove;            // the character drawing it
    ef::Vec3 offset{0, 0.2f, 0};                   // aim point above the character's origin
    std::string animationFile = "anim/coin.json";  // layout

    // Collected (by touch or on arrival); the collect animation may still be playing.
    bool collected() const { return collected_; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void OnAnimationEvent(std::string_view name) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Collect();

    bool collected_ = false;
    bool drawn_ = false;  // a magnet has taken it once
};

}  // namespace ef::game
