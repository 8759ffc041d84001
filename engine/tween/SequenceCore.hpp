#pragma once
// SequenceCore: tweens and callbacks placed on one timeline (seconds from the sequence's start).
// Each nested tween runs its own delay, loops and callbacks as the sequence's time passes over
// it; a nested tween whose target is destroyed ends silently and the rest plays on. Sequences
// loop by restarting (nested tweens rewind to the values they started from); Yoyo and
// Incremental loops and eases do not apply to a whole sequence.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace ef {

class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // Places a tween (or a callback) at `time` seconds from the sequence's start.
    void Insert(double time, std::unique_ptr<TweenCore> tween);
    void InsertCallback(double time, std::function<void()> callback);
    // Start of the last item placed by Append (Join places the next one there too).
    double lastStart = 0;
    // The end of the timeline, where Append places the next item.
    double end = 0;

  protected:
    void Begin() override;
    void Seek(double prev, double time, bool forward) override;
    void NextCycle() override;
    void RewindValues() override;

  private:
    struct Item {
        double start = 0;
        double span = 0;
        std::unique_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items_;
    bool includeStart_ = true;  // callbacks exactly at the cycle's start still fire
};

}  // namespace ef
