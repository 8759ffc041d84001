#pragma once
// ClipBinding: one clip's curves resolved against one animated object, so that applying a pose
// each frame costs no path or name lookups. Curves whose object or property cannot be found are
// reported once, when binding, and skipped afterwards. Targets are held by id: a target
// destroyed later is skipped silently.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/scene/Object.hpp"

namespace ef {

class GameObject;

class ClipBinding {
  public:
    ClipBinding() = default;
    // `owner` names the animating component in warnings ("Animator on 'Door'").
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                std::string_view owner);

    const AnimationClip* clip() const { return clip_.get(); }
    // Applies the pose at `time` seconds into the clip (already wrapped or clamped).
    void Apply(float time) const;

    // The object at a child path below root ("" is root itself), or nullptr.
    static GameObject* Resolve(GameObject& root, std::string_view path);

  private:
    struct Bound {
        const AnimationCurve* curve;
        ObjectId target;  // the GameObject or the Component the setter writes to
        std::function<void(Object&, const AnimationCurve&, float)> apply;
    };
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Bound> bound_;
};

}  // namespace ef
