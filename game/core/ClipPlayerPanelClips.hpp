#pragma once
// ClipPlayerPanelClips: lets a panel play the named clips of the ef::ClipPlayer on its object
// (clips authored as animation files), sampled by the panel on real time.
#include "engine/scene/Component.hpp"
#include "game/core/PanelClips.hpp"

namespace ef::game {

class ClipPlayerPanelClips : public ef::Component, public PanelClips {
    EF_COMPONENT(ClipPlayerPanelClips)
  public:
    bool Has(std::string_view clip) const override;
    float Length(std::string_view clip) const override;
    void Sample(std::string_view clip, float time) override;
};

}  // namespace ef::game
