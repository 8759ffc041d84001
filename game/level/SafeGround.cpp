/*
 * Remembers where a character stood and picks a place to put it back. Note collects feet
 * positions; Find tests them against the level as it is at the time of the call, so a place that
 * was good when noted can be refused later. A place passes when level solid ground carries the
 * body and everything deadly is at least the margin away.
 */
#include "game/level/SafeGround.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/LevelElements.hpp"

namespace ef::game {
namespace {

bool IsDeadly(const ef::Collider2D& c, const std::vector<std::string_view>& deadlyTags) {
    const std::string& tag = c.gameObject().tag;
    return std::find(deadlyTags.begin(), deadlyTags.end(), tag) != deadlyTags.end();
}

// Solid ground of the ground layers right under `x` at the feet's height.
bool GroundUnder(float x, float feetY, int groundMask,
                 const std::vector<std::string_view>& deadlyTags) {
    // Starts slightly above the feet so that ground a little higher than them is still hit from
    // outside.
    const ef::Vec2 from{x, feetY + SafeGround::kLevelTolerance};
    const float depth = SafeGround::kLevelTolerance + SafeGround::kProbeDepth;
    for (const ef::RaycastHit2D& hit :
         ef::Physics2D::RaycastAll(from, {0, -1}, depth, groundMask)) {
        // Triggers carry nobody; deadly ones are left to HazardDistance.
        if (hit.collider->isTrigger()) continue;
        if (IsDeadly(*hit.collider, deadlyTags)) return false;
        return std::fabs(hit.point.y - feetY) <= SafeGround::kLevelTolerance;
    }
    return false;
}

}  // namespace

void SafeGround::Note(ef::Vec2 feet) {
    // Set once until Clear, so the first place survives as a last resort after the history has
    // dropped it.
    if (!first_) first_ = feet;
    if (!history_.empty() && (history_.back() - feet).Length() < kSpacing) {
        history_.back() = feet;  // the newest place it stood, not the first of a standstill
        return;
    }
    history_.push_back(feet);
    if (history_.size() > kHistory) history_.pop_front();
}

void SafeGround::Clear() {
    history_.clear();
    first_.reset();
}

std::optional<ef::Vec2> SafeGround::Find(const BodyShape& body, int groundMask,
                                         const std::vector<std::string_view>& deadlyTags,
                                         float margin) const {
    // Newest first, so the character loses as little way as possible.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (IsSafe(*it, body, groundMask, deadlyTags, margin)) return *it;
    if (first_ && IsSafe(*first_, body, groundMask, deadlyTags, margin)) return first_;
    return std::nullopt;
}

bool SafeGround::IsSafe(ef::Vec2 feet, const BodyShape& body, int groundMask,
                        const std::vector<std::string_view>& deadlyTags, float margin) {
    const float half = body.width * 0.5f;
    // Both edges and the middle must be carried: a body 1 wide at x 5 is probed at 4.5, 5 and 5.5.
    for (float x : {feet.x - half, feet.x, feet.x + half})
        if (!GroundUnder(x, feet.y, groundMask, deadlyTags)) return false;
    // The margin is also the search reach, and HazardDistance returns the reach when nothing is
    // nearer, so the comparison must accept equality.
    return HazardDistance(feet, body, deadlyTags, margin) >= margin;
}

ef::Rect SafeGround::BodyRect(ef::Vec2 feet, const BodyShape& body) {
    return {feet.x - body.width * 0.5f, feet.y, body.width, body.height};
}

// An axis on which the rectangles overlap adds 0, so touching or overlapping gives 0. Unit squares
// at (0,0) and (4,5) are 3 and 4 apart, giving 5.
float SafeGround::Gap(const ef::Rect& a, const ef::Rect& b) {
    const float dx = std::max({0.0f, a.x - (b.x + b.width), b.x - (a.x + a.width)});
    const float dy = std::max({0.0f, a.y - (b.y + b.height), b.y - (a.y + a.height)});
    return std::sqrt(dx * dx + dy * dy);
}

float SafeGround::HazardDistance(ef::Vec2 feet, const BodyShape& body,
                                 const std::vector<std::string_view>& deadlyTags, float reach) {
    const ef::Rect self = BodyRect(feet, body);
    // Caps the result: a hazard in a corner of the search area, farther than reach, changes
    // nothing.
    float nearest = reach;
    const ef::Vec2 a{self.x - reach, self.y - reach};
    const ef::Vec2 b{self.x + self.width + reach, self.y + self.height + reach};
    for (ef::Collider2D* c : ef::Physics2D::OverlapAreaAll(a, b))
        if (c->enabled() && IsDeadly(*c, deadlyTags))
            nearest = std::min(nearest, Gap(self, c->bounds()));
    // A saw far along its track now comes back: measure to everywhere it goes.
    if (LevelElements::Installed())
        for (const HazardReach& h : LevelElements::Get().MovingHazards())
            // Where a moving or timed hazard can be counts whether it is out now or not.
            if (h.collider && IsDeadly(*h.collider, deadlyTags))
                nearest = std::min(nearest, Gap(self, h.region));
    return nearest;
}

}  // namespace ef::game
