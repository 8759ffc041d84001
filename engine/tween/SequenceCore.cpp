/*
 * Holds the items of a timeline and plays them as its time moves. Insert and InsertCallback
 * collect items and stretch the end, Begin fixes the duration and sorts, and Seek then advances
 * the tweens and fires the callbacks that the step passes over. NextCycle readies everything for
 * another run.
 */
#include "engine/tween/SequenceCore.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace ef {

void SequenceCore::Insert(double time, std::unique_ptr<TweenCore> tween) {
    if (!tween) return;
    // Both corrections come before TotalDuration() is read, so the span is that of the tween as it
    // will play here.
    if (tween->loops < 0) {
        log::Warning("A tween that loops forever was put in a sequence; it plays once there");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        log::Warning(
            "A speed-based tween was put in a sequence; its speed is taken as a duration in "
            "seconds");
        tween->speedBased = false;
    }
    Item item;
    item.start = std::max(0.0, time);
    item.span = tween->TotalDuration();
    item.tween = std::move(tween);
    end = std::max(end, item.start + item.span);
    items_.push_back(std::move(item));
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    Item item;
    item.start = std::max(0.0, time);
    item.callback = std::move(callback);
    end = std::max(end, item.start);
    items_.push_back(std::move(item));
}

void SequenceCore::Begin() {
    if (loopType != LoopType::Restart) {
        log::Warning("Sequences only loop by restarting; the loop type was changed to Restart");
        loopType = LoopType::Restart;
    }
    speedBased = false;
    duration = float(end);
    // Stable, so items with equal starts keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    includeStart_ = true;
}

void SequenceCore::Seek(double prev, double time, bool) {
    const bool includeStart = includeStart_;
    includeStart_ = false;
    const bool cycleEnd = time >= duration;
    for (Item& item : items_) {
        // A callback or nested tween may have killed the sequence during this very step.
        if (killed) return;
        if (item.done || time < item.start) continue;
        if (item.callback) {
            // The strict comparison fires a callback once as time crosses it. One at 0 would be
            // missed when prev is 0 too, so the first step of a cycle includes its start.
            if (item.start > prev || (includeStart && item.start == prev)) {
                item.done = true;
                item.callback();
            }
            continue;
        }
        // Gives the tween only the time after its start: a step from 0.4 to 0.6 advances one that
        // starts at 0.5 by 0.1.
        const double from = std::max(prev, item.start);
        item.done = item.tween->Advance(time - from);
        // Sums of steps fall a hair short of a nested tween's end; the timeline's word counts.
        if (!item.done && (cycleEnd || time >= item.start + item.span)) {
            item.tween->Complete();
            item.done = true;
        }
    }
}

void SequenceCore::NextCycle() {
    // Last placed first, so that earlier tweens on the same property win the start value.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->done = false;
        if (it->tween) it->tween->Rewind();
    }
    includeStart_ = true;
}

void SequenceCore::RewindValues() {
    NextCycle();
}

}  // namespace ef
