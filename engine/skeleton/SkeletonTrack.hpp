#pragma once
// SkeletonTrack: one animation playing on one track of a skeleton. Higher tracks apply over
// lower ones (a track only touches the bones and slots its animation keys).
#include <functional>
#include <string>
#include <string_view>

namespace ef {

struct SkeletonAnimation;

struct SkeletonTrack {
    std::string animation;
    bool loop = false;
    float timeScale = 1;    // this track only, times the skeleton's timeScale
    float trackTime = 0;    // seconds since it started (grows past the duration when looping)
    float duration = 0;     // seconds of one pass of the animation
    float mixDuration = 0;  // seconds of cross-fade from the previous animation
    float delay = 0;        // seconds left before a queued track starts (AddAnimation)
    std::function<void(SkeletonTrack&)> onComplete;  // each loop end, or the end
    std::function<void(SkeletonTrack&, std::string_view event)> onEvent;  // named keyframe events

    // Time within the animation (seconds): wraps when looping, holds the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return !loop && trackTime >= duration; }

    // Engine bookkeeping.
    const SkeletonAnimation* data = nullptr;
    float mixTime = 0;  // seconds into the cross-fade
};

}  // namespace ef
