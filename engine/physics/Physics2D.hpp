#pragma once
// Physics2D: the static facade over the active scene's physics world (queries, gravity) and the
// settings every world shares (layer collision matrix, triggers in queries). Without a
// PhysicsSystem or an active scene, queries find nothing.
//
// Queries see the world as of the last physics step: colliders enabled or changed since are
// there, but transforms moved since are not, until the next step or SyncTransforms().
// Rays and segments never report a collider they start inside. Triggers are reported unless
// SetQueriesHitTriggers(false). Layer masks: a bit per layer (LayerMask::GetMask).
#include <limits>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace ef {

class Collider2D;

class Physics2D {
  public:
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();  // m/s^2; (0, -9.81) by default
    static void SetGravity(Vec2 gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();

    // The first collider along the ray (direction need not be unit; distance in metres).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
    // Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kInfinity,
                                                int layerMask = kAllLayers);
    // The first collider along the segment from start to end.
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kAllLayers);

    // Overlaps: the single forms answer the collider made first, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     int layerMask = kAllLayers);
    // A box of `size` centred on `center`, turned by angleDegrees.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                  int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  int layerMask = kAllLayers);
    // The axis-aligned rectangle with opposite corners a and b.
    static Collider2D* OverlapArea(Vec2 a, Vec2 b, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vec2 a, Vec2 b, int layerMask = kAllLayers);
    // Colliders the segment touches or lies inside (unlike Linecast, a shape around the start
    // counts): the ground check of a character's feet.
    static Collider2D* OverlapSegment(Vec2 a, Vec2 b, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapSegmentAll(Vec2 a, Vec2 b, int layerMask = kAllLayers);
};

}  // namespace ef
