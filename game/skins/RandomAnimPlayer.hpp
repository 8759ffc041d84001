#pragma once
// RandomAnimPlayer: the idle showcase of a pair of preview characters. Each character on its own
// loops its idle animation for `timeIdle` seconds (scaled game time), then plays one win
// animation picked at random `countPlayerAnim` times in a row, then idles again, and so on.
// With `isPlayAnimRandomOnStart` it starts with the win animations. Disabling it stops both
// characters where they are (the shop's selection celebration takes them over meanwhile).
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

class RandomAnimPlayer final : public ef::Component {
    EF_COMPONENT(RandomAnimPlayer)
  public:
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    int countPlayerAnim = 3;
    float timeIdle = 3;  // seconds, scaled
    bool isPlayAnimRandomOnStart = false;
    std::vector<std::string> boyAnim, girlAnim;
    std::string boyAnimIdle = "boy_idle";
    std::string GirlAnimIdle = "girl_idle";
    int timeBoy = 3, timeGirl = 3;  // plays of the current win animation left
    std::string animNameBoy = "boy_win_3";
    std::string animNameGirl = "girl_win_3";

    RandomAnimPlayer();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    // One character's showcase, for as long as the component is enabled.
    static ef::Routine Showcase(ef::Ref<RandomAnimPlayer> self, bool boy);
    ef::RoutineHandle boyRoutine_, girlRoutine_;
};

}  // namespace ef::game
