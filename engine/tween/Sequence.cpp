/*
 * Builds a timeline through a handle. Each call first goes through Open, which yields the core
 * only while it is alive and not started, so calls on a finished sequence do nothing. Place then
 * moves a tween out of the TweenManager and into the sequence, which owns it from there on.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceCore.hpp"

namespace ef {

SequenceCore* Sequence::Open(const char* what) const {
    auto* seq = dynamic_cast<SequenceCore*>(Core());
    if (!seq) return nullptr;  // finished or killed: an inert handle
    if (seq->started()) {
        log::Warningf("Sequence.{} after the sequence started; build it in the frame it is created",
                      what);
        return nullptr;
    }
    return seq;
}

void Sequence::Place(double time, const Tweener& tween, bool append) {
    SequenceCore* seq = Open(append ? "Append" : "Insert");
    if (!seq) return;
    // A sequence cannot be taken out of the manager and put inside itself.
    if (tween.id() == id_) return;
    TweenCore* core = TweenManager::Instance().Find(tween.id());
    if (!core) {
        log::Warning(
            "A tween that is not running (finished, killed or nested already) was put in a "
            "sequence; ignored");
        return;
    }
    if (core->started()) {
        log::Warning(
            "A tween that has already started was put in a sequence; it keeps running on its own");
        return;
    }
    // Only Append moves this mark, so several Joins in a row all start together. If end is 1,
    // appending a 2 s tween starts it at 1 and moves end to 3; a Join then starts at 1, the next
    // Append at 3.
    if (append) seq->lastStart = time;
    seq->Insert(time, TweenManager::Instance().Take(tween.id()));
}

Sequence& Sequence::Append(const Tweener& tween) {
    if (SequenceCore* seq = Open("Append")) Place(seq->end, tween, true);
    return *this;
}

Sequence& Sequence::Join(const Tweener& tween) {
    if (SequenceCore* seq = Open("Join")) Place(seq->lastStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tweener& tween) {
    Place(time, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A negative interval counts as 0, so the end never moves back.
    if (SequenceCore* seq = Open("AppendInterval")) seq->end += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* seq = Open("AppendCallback")) seq->InsertCallback(seq->end, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (SequenceCore* seq = Open("InsertCallback")) seq->InsertCallback(time, std::move(fn));
    return *this;
}

}  // namespace ef
