#pragma once
// SafeGround: where a character without a checkpoint comes back after a death. It remembers the
// character's last standing positions (feet, world units) and, at the revive, takes the newest
// one that is still safe now:
//   - ground under the whole body: the feet's left edge, middle and right edge each stand on a
//     solid (non-trigger) collider of the ground layers, at the feet's height;
//   - away from what kills it: no collider tagged with a deadly tag within `margin` (at least
//     the body's width) of the body, to either side, below or above; for a moving hazard
//     (LevelElements::MovingHazards) of anywhere along its track, since it comes back.
// The history is re-checked at the revive because the world moves: a platform that carried the
// character may have gone, a gate may have closed. Standing still in one place adds nothing, so
// the history reaches back along the path (kHistory positions at least kSpacing apart).
// Without any safe remembered position the first one ever noted (where the level put the
// character) is used when it is still safe, else nothing is found and the caller falls back.
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace ef::game {

struct BodyShape {
    float width = 0.5f;   // world units
    float height = 1.1f;  // feet to head, world units
};

class SafeGround {
  public:
    static constexpr size_t kHistory = 128;
    static constexpr float kSpacing = 0.2f;  // world units between two remembered positions
    // How far below the feet a probe looks for ground, and how much higher or lower than the
    // feet that ground may be (a gentle slope, the contact skin).
    static constexpr float kProbeDepth = 0.3f;
    static constexpr float kLevelTolerance = 0.15f;

    // A position where the character stood this physics step.
    void Note(ef::Vec2 feet);
    void Clear();
    size_t size() const { return history_.size(); }

    // The newest remembered position that is safe now for `body` (see above).
    std::optional<ef::Vec2> Find(const BodyShape& body, int groundMask,
                                 const std::vector<std::string_view>& deadlyTags,
                                 float margin) const;

    // Whether a body with its feet at `feet` stands safely there now.
    static bool IsSafe(ef::Vec2 feet, const BodyShape& body, int groundMask,
                       const std::vector<std::string_view>& deadlyTags, float margin);
    // The distance from the body at `feet` to the nearest collider with a deadly tag within
    // `reach`; reach itself when there is none.
    // The rectangle of a body with its feet at `feet`.
    static ef::Rect BodyRect(ef::Vec2 feet, const BodyShape& body);
    // Gap between two rectangles (0 when they touch or overlap), world units.
    static float Gap(const ef::Rect& a, const ef::Rect& b);
    static float HazardDistance(ef::Vec2 feet, const BodyShape& body,
                                const std::vector<std::string_view>& deadlyTags, float reach);

  private:
    std::deque<ef::Vec2> history_;  // newest last
    std::optional<ef::Vec2> first_;
};

}  // namespace ef::game
