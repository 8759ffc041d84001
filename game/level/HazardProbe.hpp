#pragma once
// HazardProbe: the level checker's test of revives, run inside a SolutionPlayer's run.
//
// Every run notes which hazards each character passes: the colliders tagged with what kills it
// (its deadly element or "black", in the scene's order) that it stands within kPassDistance of
// (a couple of seconds' walk) at some moment while the player steers it (not in its door). A run
// given a kill (SolutionRun::kill) plays the solution until that character first stands that near
// that hazard; then, as a player who misjudges it, runs it into the hazard (steering it first if
// the other one was steered) until it dies there (put straight in when a box stands between them,
// which the run-in would push into the hazard first), and from then on gives no input: the
// character must come back (by a heart, which the probe supplies if the save has none) and,
// kObserveSeconds later, still be alive, stand on ground and be at least its width away from
// everything that kills it. The verdict ends the run.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.hpp"

namespace ef {
class Collider2D;
class Scene;
}  // namespace ef

namespace ef::game {

class PlayerController;

// A character near a hazard during a run.
struct HazardPass {
    bool isFire = true;
    int hazard = 0;    // index in the scene's hazard list
    std::string name;  // the hazard object's name and tag, for messages
    bool operator==(const HazardPass&) const = default;
};

struct HazardKill {
    bool isFire = true;
    int hazard = 0;
};

class HazardProbe {
  public:
    static constexpr float kPassDistance = 6.0f;    // world units from the hazard's bounds
    static constexpr float kRunInSeconds = 4.0f;    // to reach the hazard, then it is put in
    static constexpr float kReviveWait = 5.0f;      // seconds of game time for the revive
    static constexpr float kObserveSeconds = 2.0f;  // alive and standing this long after it

    // Hazards of the scene, found once on the first call.
    void NotePasses(ef::Scene& scene, std::vector<HazardPass>& passes);
    // What the probe does with the controls this frame.
    struct Control {
        bool active = false;   // false: the solution plays on
        float horizontal = 0;  // the "Horizontal" axis while active
        bool swap = false;     // steer the other character first
    };
    // With a kill to make. `verdict` is set when the probe is over: empty when the revive was
    // sound, else what went wrong.
    Control Kill(ef::Scene& scene, const HazardKill& kill, bool steered, int deaths, float dt,
                 std::optional<std::string>& verdict);

  private:
    void FindHazards(ef::Scene& scene);
    PlayerController* Character(bool isFire) const;

    bool found_ = false;
    // The two characters, found once (a search of the scene each frame costs more than the
    // level's own frame): fire, then ice.
    mutable std::array<ef::Ref<PlayerController>, 2> characters_;
    std::vector<ef::Ref<ef::Collider2D>> hazards_;
    std::vector<std::string> names_;
    bool reached_ = false;      // the character came near; running it in
    bool boxOnTheWay_ = false;  // a box stood between them then: put in at once
    float sinceReached_ = 0;
    bool killed_ = false;
    float sinceKill_ = 0;
    std::optional<float> sinceRevive_;
};

}  // namespace ef::game
