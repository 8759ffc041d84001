#pragma once
// ExtendingChain: a chain hanging from its object that extends (or, with `xichlen`, retracts)
// while the level's chains move. One flag, `len`, moves every chain of the level: the chain's
// head (ExtendingChainHead) clears it when it meets a stop ("pos") and sets it when the stop
// leaves it; each chain clears it when it starts.
// While moving, each frame at 60 frames per second (scaled by the frame time) the sprite `sr`
// grows by 0.01 world units and the capsule `col` by 0.02 (shrinks, retracting), both hanging
// down from the object (the sprite is drawn by a child, which is kept centred under it); at 5 the
// sprite stops with the capsule at 8.2, at 0.35 with the capsule at 1, and the chains stop. The
// head `dauxich`, when set, is kept at the sprite's lower end.
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class ExtendingChain final : public ef::Component {
    EF_COMPONENT(ExtendingChain)
  public:
    static constexpr float kFramesPerSecond = 60;  // the rate the growth steps are authored at
    static constexpr float kSpriteStep = 0.01f;    // world units per frame
    static constexpr float kColliderStep = 0.02f;  // world units per frame
    static constexpr float kLongest = 5, kLongestCollider = 8.2f;
    static constexpr float kShortest = 0.35f, kShortestCollider = 1;

    ef::Ref<ef::SpriteRenderer> sr;
    ef::Ref<ef::CapsuleCollider2D> col;
    ef::Ref<ef::GameObject> dauxich;  // optional: the head, kept at the end
    bool xichlen = false;             // this chain retracts

    static bool len;  // the level's chains are moving
    static void ResetStatics() { len = false; }

    float length() const;  // the sprite's height, world units

    void Awake() override;
    void Start() override;
    void Update() override;
    // Layout fields: sr, col, dauxich, xichlen.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void SetLengths(float sprite, float collider);
};

}  // namespace ef::game
