/*
 * Works out, for a given play time, what value or text a curve has and which events were passed.
 * The Add functions keep keys and events in ascending time, and the binary searches and the early
 * break in CollectEvents rely on that order. SampleTime folds play time into one cycle to pick the
 * pose, while CollectEvents takes unfolded times so that it can tell the cycles apart.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace ef {
namespace {

// More cycles than this in one step only replays the same events again and again.
constexpr int kMaxEventCyclesPerStep = 1000;

void SortKeys(std::vector<Keyframe>& keys) {
    // The stable sort keeps keys of equal time in the order given, which makes a jump possible:
    // with 0 at t 0, 2 and then 5 at t 1, and 6 at t 2, the curve climbs towards 2 and reads 5
    // from t 1 on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Index of the last key at or before `time` (0 when time is before the first key).
size_t KeyAt(const std::vector<Keyframe>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // NaN passes neither bound below and would make KeyAt point at the last key.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const size_t i = KeyAt(keys, time);
    // With sorted keys time is below the last key here, so a next key exists; keys is public, and
    // this keeps an unsorted list from being read past its end.
    if (i + 1 >= keys.size()) return keys.back().value;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (kind != CurveKind::Float || a.interpolation == Interpolation::Constant) return a.value;
    const float span = b.time - a.time;
    // From 0 at t 1 to 10 at t 3, time 1.5 gives s 0.25: Linear returns 2.5, Smooth turns s into
    // 0.15625 and returns 1.5625.
    float s = span > 0 ? (time - a.time) / span : 1.0f;
    if (a.interpolation == Interpolation::Smooth) s = s * s * (3.0f - 2.0f * s);
    return a.value + (b.value - a.value) * s;
}

const std::string& AnimationCurve::EvaluateText(float time) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kEmpty;
    if (keys.empty()) return kEmpty;
    if (!(time > keys.front().time)) return keys.front().text;
    return keys[std::min(KeyAt(keys, time), keys.size() - 1)].text;
}

AnimationClip& AnimationClip::AddCurve(std::string path, std::string property,
                                       std::vector<Keyframe> keys) {
    SortKeys(keys);
    curves.push_back({std::move(path), std::move(property), CurveKind::Float, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddBoolCurve(std::string path, std::string property,
                                           const std::vector<std::pair<float, bool>>& keys) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    for (const auto& [t, v] : keys) k.push_back({t, v ? 1.0f : 0.0f, {}, Interpolation::Constant});
    SortKeys(k);
    curves.push_back({std::move(path), std::move(property), CurveKind::Bool, std::move(k)});
    return *this;
}

AnimationClip& AnimationClip::AddTextCurve(
    std::string path, std::string property,
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the texts are moved out of it
    std::vector<std::pair<float, std::string>> keys) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    for (auto& [t, v] : keys) k.push_back({t, 0, std::move(v), Interpolation::Constant});
    SortKeys(k);
    curves.push_back({std::move(path), std::move(property), CurveKind::Text, std::move(k)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    // The upper bound lies after events of equal time, so those fire in the order they were added.
    events.insert(it, {time, std::move(eventName)});
    return *this;
}

float AnimationClip::SampleTime(double elapsed) const {
    if (!(length > 0) || !std::isfinite(length)) return 0;
    if (!(elapsed > 0) || !std::isfinite(elapsed)) return 0;
    if (!loop) return float(std::min(elapsed, double(length)));
    // For a length of 2, elapsed 5 samples 1, and elapsed 4 samples 0: a full cycle shows the
    // start pose, not the end pose.
    return float(std::fmod(elapsed, double(length)));
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || to < from) return;
    auto collect = [&](double lo, double hi, bool loInclusive) {
        for (const AnimationEvent& e : events) {
            if (e.time > hi) break;
            if (e.time > lo || (loInclusive && e.time == lo)) out.push_back(&e);
        }
    };
    if (!loop || length <= 0) {
        const double end = std::max(0.0, double(length));
        // A play head already past the end, or resting on it without includeFrom, has nothing left
        // to pass, so a finished clip does not repeat its last event.
        if (from > end || (from == end && !includeFrom)) return;
        collect(from, std::min(to, end), includeFrom);
        return;
    }
    const double len = length;
    const double firstCycle = std::floor(from / len);
    const double lastCycle = std::min(std::floor(to / len), firstCycle + kMaxEventCyclesPerStep);
    // With length 2, moving from 1.5 to 4.5 covers cycles 0 to 2: after 1.5 up to 2, then 0 to 2,
    // then 0 to 0.5, each measured from its own cycle's start.
    for (double c = firstCycle; c <= lastCycle; c += 1) {
        const double base = c * len;
        const bool first = c == firstCycle;
        // Later cycles were entered by crossing their start, so an event at 0 belongs to them.
        collect(first ? from - base : 0.0, std::min(to - base, len), first ? includeFrom : true);
    }
}

}  // namespace ef
