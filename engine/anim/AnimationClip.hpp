#pragma once
// AnimationClip: keyframed curves and timed events, played by an Animator state or a ClipPlayer.
//
// A curve drives one property of one object below the animated object: `path` is the child
// path relative to it ("" the object itself, "Mask/Left" its child Mask's child Left) and
// `property` is either built in:
//   localPosition.x / .y / .z   world units, relative to the parent
//   localScale.x / .y / localScale (x and y together)
//   localRotation               degrees, counter-clockwise
//   active                      the object's active flag (bool keys)
// or a key of the AnimatedProperty registry ("SpriteRenderer.color.a", "Image.sprite").
//
// A keyframe's interpolation shapes the segment from it to the next key: Constant holds its
// value, Linear blends straight, Smooth eases in and out (3s^2 - 2s^3). Before the first key
// the first value holds, after the last key the last one. Bool and text curves are always
// constant. Times are seconds from the clip's start.
//
// Clips are immutable once shared (std::shared_ptr<const AnimationClip>).
#include <string>
#include <string_view>
#include <vector>

namespace ef {

enum class Interpolation { Constant, Linear, Smooth };
enum class CurveKind { Float, Bool, Text };

// Which clock an Animator or ClipPlayer advances on.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct Keyframe {
    float time = 0;    // seconds
    float value = 0;   // Float and Bool (0 / 1) curves
    std::string text;  // Text curves (a sprite name)
    Interpolation interpolation = Interpolation::Linear;
};

struct AnimationCurve {
    std::string path;
    std::string property;
    CurveKind kind = CurveKind::Float;
    std::vector<Keyframe> keys;  // ascending time

    float Evaluate(float time) const;
    // The text of the key in force at `time` (empty when there are no keys).
    const std::string& EvaluateText(float time) const;
};

struct AnimationEvent {
    float time = 0;  // seconds
    std::string name;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time

    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool loops = false)
        : name(std::move(clipName)), length(seconds), loop(loops) {}

    // Builders for clips made in code; keys and events are kept sorted by time.
    AnimationClip& AddCurve(std::string path, std::string property, std::vector<Keyframe> keys);
    AnimationClip& AddBoolCurve(std::string path, std::string property,
                                const std::vector<std::pair<float, bool>>& keys);
    AnimationClip& AddTextCurve(std::string path, std::string property,
                                std::vector<std::pair<float, std::string>> keys);
    AnimationClip& AddEvent(float time, std::string name);

    // Where the pose is taken from after `elapsed` seconds of play: wrapped for looping clips,
    // clamped to [0, length] otherwise.
    float SampleTime(double elapsed) const;

    // Events the play head passes moving from `from` to `to` seconds of play (unwrapped; every
    // cycle of a looping clip counts). An event exactly at `from` counts only with includeFrom;
    // one exactly at `to` always counts.
    void CollectEvents(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;
};

}  // namespace ef
