#include "engine/skeleton/SkeletonTrack.hpp"

#include <algorithm>
#include <cmath>

namespace ef {

float SkeletonTrack::AnimationTime() const {
    if (duration <= 0) return 0;
    if (!loop) return std::clamp(trackTime, 0.0f, duration);
    const float t = std::fmod(std::max(trackTime, 0.0f), duration);
    // The last frame of a pass shows the end pose, not the start of the next one.
    return (t == 0 && trackTime > 0) ? duration : t;
}

}  // namespace ef
