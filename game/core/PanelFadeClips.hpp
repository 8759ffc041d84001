#pragma once
// PanelFadeClips: a simple built-in clip player for panels. Each clip blends a scale and an
// alpha from one pose to another over its length (linear); sampling sets the object's local
// scale, remembers the alpha for drawing and hands both to `onPose` when set.
//   clips = {{"PanelIn", 0.3f, {0.8f, 0}, {1, 1}}, {"PanelOut", 0.2f, {1, 1}, {0.8f, 0}}};
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/core/PanelClips.hpp"

namespace ef::game {

class PanelFadeClips : public ef::Component, public PanelClips {
    EF_COMPONENT(PanelFadeClips)
  public:
    struct Pose {
        float scale = 1;  // uniform local scale
        float alpha = 1;  // 0 transparent .. 1 opaque
    };
    struct Clip {
        std::string name;
        float length = 0;  // seconds
        Pose from;
        Pose to;
    };

    std::vector<Clip> clips;
    std::function<void(const Pose&)> onPose;

    bool Has(std::string_view clip) const override { return Find(clip) != nullptr; }
    float Length(std::string_view clip) const override;
    void Sample(std::string_view clip, float time) override;

    const Pose& pose() const { return pose_; }
    // The clip and time sampled last (tests and debugging).
    const std::string& lastClip() const { return lastClip_; }
    float lastTime() const { return lastTime_; }

  private:
    const Clip* Find(std::string_view clip) const;

    Pose pose_;
    std::string lastClip_;
    float lastTime_ = 0;
};

}  // namespace ef::game
