#pragma once
// SkeletonSystem: advances every enabled skeleton (world and interface) once per frame in
// LateFrame, after LateUpdate, on scaled time (unscaled for those that ask). The application
// owns one:
//   ef::SkeletonSystem skeletons;
//   runtime.AddSystem(&skeletons, ef::SkeletonSystem::kOrder);
// Callbacks run inside LateFrame and may create, enable, disable or destroy skeletons; those
// created meanwhile advance from the next frame.
#include <vector>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

class SkeletonSystem : public EngineSystem {
  public:
    // After the TweenSystem (100) and the AnimationSystem (200), so tweens and clips driving a
    // skeleton's object have moved it before it poses.
    static constexpr int kOrder = 210;
    void LateFrame(float dt, float unscaledDt) override;

  private:
    std::vector<ObjectId> scratch_;
};

// Registers Skeleton2D and ui::SkeletonImage with the scene-file loader. Call once at start-up.
void RegisterSkeletonComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
