#pragma once
// PanelClips: what a UIPanel needs of its clip player. The panel drives the clip by hand (it
// owns the play position and advances it on real time), so the player only has to know its
// clips' lengths and apply the pose of a clip at a time. A component implementing this
// interface on the panel's own object is the panel's clip player.
#include <string_view>

namespace ef::game {

class PanelClips {
  public:
    virtual ~PanelClips() = default;
    virtual bool Has(std::string_view clip) const = 0;
    // Seconds; 0 for an unknown clip.
    virtual float Length(std::string_view clip) const = 0;
    // Applies the clip's pose at `time` (seconds from its start, clamped to the clip).
    virtual void Sample(std::string_view clip, float time) = 0;
};

}  // namespace ef::game
