#pragma once
// AdPrompt: the ad prompt popup as the pick-ups see it. The popup (AdsMessagePanel) offers an
// item for a rewarded video, asks for the video itself, and runs `onReward` once it has been
// watched (a failed video keeps the popup open; the pick-up hears nothing). The level canvas
// carries the popup (game/level/AdsMessagePanel); a scene without one has no prompt, and the
// pick-ups then ask for the video directly. A popup is an AdPrompt component in the loaded
// scenes.
#include <cstdint>
#include <functional>

#include "engine/scene/Component.hpp"

namespace ef::game {

// What the ad prompt popup offers.
enum class AdPromptItemType : int32_t { Skin = 0, Heart = 1, Magnet = 2 };

class AdPrompt : public ef::Component {
  public:
    // `id` is a skin number, else 0.
    virtual void ShowAds(AdPromptItemType type, int id, std::function<void()> onReward) = 0;
};

}  // namespace ef::game
