#pragma once
// RandomAnim: idle variation of one preview skeleton. It plays `anim` once at a time; when the
// plays left reach 0 it switches "idle" to "idle2" for 2 plays, or "idle2" back to "idle" for 3
// to 5 plays (drawn uniformly).
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

class RandomAnim final : public ef::Component {
    EF_COMPONENT(RandomAnim)
  public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kIdle2 = "idle2";

    ef::Ref<ef::ui::SkeletonImage> ske;
    std::string anim = kIdle;
    int countPlayAnim = 3;
    bool isChangeAnim = false;

    // The switch made when the plays left reach 0 (and the animation the next play uses).
    void NextAnimation();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    static ef::Routine Play(ef::Ref<RandomAnim> self);
    ef::RoutineHandle routine_;
};

}  // namespace ef::game
