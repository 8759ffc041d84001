#include "game/level/HazardProbe.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/LevelElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr std::array<std::string_view, 3> kHazardTags = {"watter", "Fire", "black"};
constexpr std::string_view kBoxTag = "box";

const char* Who(bool isFire) {
    return isFire ? "fire" : "ice";
}

ef::Vec2 Feet(const PlayerController& c) {
    return c.transform().position().xy();
}

// A box between the body and the hazard, at the body's height: walking on would push it into
// the hazard first, and one that a touch sets off (a bomb) would be gone before the kill.
bool BoxOnTheWay(const ef::Rect& body, const ef::Rect& hazard) {
    const float centre = hazard.x + hazard.width * 0.5f;
    const float from = body.x + body.width * 0.5f;
    const ef::Vec2 a{std::min(from, centre), body.y + 0.05f};
    const ef::Vec2 b{std::max(from, centre), body.y + body.height};
    for (const ef::Collider2D* c : ef::Physics2D::OverlapAreaAll(a, b))
        if (c->enabled() && !c->isTrigger() && c->gameObject().tag == kBoxTag) return true;
    return false;
}

// Standing and in the player's hands: not dead, not in its door (where the win follows at once).
bool Ready(const PlayerController& c) {
    return !c.isDead && c.m_Grounded && c.canMove && !c.isWin && !c.isDoor;
}

}  // namespace

void HazardProbe::FindHazards(ef::Scene& scene) {
    found_ = true;
    std::vector<ef::Collider2D*> colliders;
    scene.FindObjectsOfType(colliders, true);
    for (ef::Collider2D* c : colliders) {
        const std::string& tag = c->gameObject().tag;
        if (std::find(kHazardTags.begin(), kHazardTags.end(), tag) == kHazardTags.end()) continue;
        hazards_.emplace_back(c);
        names_.push_back(fmt::format("{} ({})", c->gameObject().name, tag));
    }
}

PlayerController* HazardProbe::Character(bool isFire) const {
    ef::Ref<PlayerController>& c = characters_[isFire ? 0 : 1];
    if (!c) c = PlayerController::Find(isFire);
    return c.Get();
}

void HazardProbe::NotePasses(ef::Scene& scene, std::vector<HazardPass>& passes) {
    if (!found_) FindHazards(scene);
    for (bool isFire : {true, false}) {
        const PlayerController* c = Character(isFire);
        if (!c || !Ready(*c)) continue;
        const std::vector<std::string_view> deadly = c->DeadlyTags();
        const ef::Rect body = SafeGround::BodyRect(Feet(*c), c->Body());
        for (size_t i = 0; i < hazards_.size(); ++i) {
            const ef::Collider2D* h = hazards_[i].Get();
            // A hazard not in play yet (the water a snow block melts into) kills nobody; the tag
            // is checked before the bounds, which cost more.
            if (!h || !h->isActiveAndEnabled() ||
                std::find(deadly.begin(), deadly.end(), h->gameObject().tag) == deadly.end() ||
                SafeGround::Gap(body, h->bounds()) > kPassDistance)
                continue;
            HazardPass pass{isFire, static_cast<int>(i), names_[i]};
            if (std::find(passes.begin(), passes.end(), pass) == passes.end())
                passes.push_back(std::move(pass));
        }
    }
}

HazardProbe::Control HazardProbe::Kill(ef::Scene& scene, const HazardKill& kill, bool steered,
                                       int deaths, float dt, std::optional<std::string>& verdict) {
    if (!found_) FindHazards(scene);
    PlayerController* c = Character(kill.isFire);
    const size_t index = static_cast<size_t>(kill.hazard);
    if (!c || index >= hazards_.size()) {
        verdict = fmt::format("no {} character or no hazard {} to kill it at", Who(kill.isFire),
                              kill.hazard);
        return {true, 0, false};
    }
    const std::string where = fmt::format("{} killed at {}", Who(kill.isFire), names_[index]);
    const ef::Collider2D* h = hazards_[index].Get();
    if (!killed_) {
        if (!h) {
            verdict = fmt::format("{}: the hazard is gone", where);
            return {true, 0, false};
        }
        const ef::Rect at = h->bounds();
        if (!reached_) {
            // From the ground, as a player walks into it: a run-in from a jump would come back
            // where the jump took off, which says little about the revive point.
            // As for a pass, the hazard must be in play: the water a snow block melts into is
            // not there to walk into before the melt.
            if (!Ready(*c) || !h->isActiveAndEnabled() ||
                SafeGround::Gap(SafeGround::BodyRect(Feet(*c), c->Body()), at) > kPassDistance)
                return {};
            reached_ = true;
            boxOnTheWay_ = BoxOnTheWay(SafeGround::BodyRect(Feet(*c), c->Body()), at);
            if (GameConfig::Heart() < 1) GameConfig::SetHeart(1);
        }
        if (c->isDead) {
            killed_ = true;
        } else {
            sinceReached_ += dt;
            const float centre = at.x + at.width * 0.5f;
            const float x = Feet(*c).x;
            const std::optional<ef::Vec3> door = LevelElements::Get().DoorVictoryPos(kill.isFire);
            const bool doorOnTheWay = c->hasKey && door && (door->x - x) * (centre - door->x) > 0;
            if (sinceReached_ > kRunInSeconds || doorOnTheWay || boxOnTheWay_) {
                // Something stops it short of the hazard (a wall, a ledge), its way there goes
                // through its door with its key, which would end the level, or it would push a
                // box into the hazard ahead of itself (as a player who climbs over the box
                // would not): put it in.
                const ef::Vec2 inside{at.x + at.width * 0.5f, at.y + at.height * 0.5f};
                if (ef::Rigidbody2D* body = c->m_Body2D.Get()) body->SetPosition(inside);
                c->transform().SetPosition({inside.x, inside.y, 0});
            }
            return {true, centre > x ? 1.0f : -1.0f, !steered};
        }
    }
    sinceKill_ += dt;
    if (deaths > 1) {
        verdict = fmt::format("{}: died again after its revive", where);
        return {true, 0, false};
    }
    if (c->isDead) {
        if (sinceKill_ > kReviveWait)
            verdict = fmt::format("{}: not revived within {:.0f} s", where, kReviveWait);
        return {true, 0, false};
    }
    sinceRevive_ = sinceRevive_.value_or(0) + dt;
    if (*sinceRevive_ < kObserveSeconds) return {true, 0, false};
    const ef::Vec2 feet = Feet(*c);
    const BodyShape body = c->Body();
    const float margin = body.width;
    const float gap = SafeGround::HazardDistance(feet, body, c->DeadlyTags(), margin);
    if (!c->m_Grounded)
        verdict = fmt::format("{}: not standing {:.0f} s after its revive at ({:.2f}, {:.2f})",
                              where, kObserveSeconds, feet.x, feet.y);
    else if (gap < margin)
        verdict = fmt::format("{}: revived at ({:.2f}, {:.2f}), {:.2f} from a deadly hazard", where,
                              feet.x, feet.y, gap);
    else
        verdict = std::string();
    return {true, 0, false};
}

}  // namespace ef::game
