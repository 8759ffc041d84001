/*
 * Each routine is a suspended coroutine held in entries_. When it awaits something, an
 * await_transform overload notes in its promise what it waits for and at which frame or fixed step
 * it stopped. The two Resume passes ask Ready to compare those notes with the clocks, and
 * ResumeEntry runs the routine on to its next wait. Stop and StopAll mark entries dead, and
 * Compact frees them once passDepth_ is back to zero, so indices stay valid while a pass or a
 * routine is running.
 */
#include "engine/time/RoutineScheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {
RoutineScheduler* gCurrent = nullptr;
// Clocks are doubles summed from float steps; this keeps "3 s at 60 fps" at exactly 180 frames.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// The exception is rethrown here just to sort it by type and goes no further, so the pass that
// resumed the routine carries on with the others. ResumeEntry sees the failed flag and marks the
// entry dead.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log::Errorf("A routine failed and was stopped: {}", e.what());
    } catch (...) {
        log::Error("A routine failed with an unknown error and was stopped");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = Wait::ScaledTime;
    // An absolute deadline: a 3 s wait begun at 10 s ends in the first later frame where the clock
    // reaches 13 s, less the epsilon.
    until = Time::SinceStart() + w.seconds;
    suspendedAt = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = Wait::RealTime;
    until = Time::RealSinceStart() + w.seconds;
    suspendedAt = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    predicate = std::move(w.predicate);
    suspendedAt = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    suspendedAt = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFixedStep) {
    wait = Wait::NextFixedStep;
    // Counted in fixed steps, not frames, because Ready compares it with FixedStepCount().
    suspendedAt = Time::FixedStepCount();
    return {};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    if (!scheduler) return {true};
    // Start runs the child at once up to its first wait, so it may be over already and the parent
    // then records no wait. The child gets the parent's owner, which lets StopAll reach both.
    child = scheduler->Start(ownerSlot, std::move(childRoutine));
    if (!scheduler->IsRunning(child)) return {true};
    wait = Wait::Child;
    suspendedAt = Time::FrameCount();
    return {false};
}

RoutineScheduler::RoutineScheduler() {
    gCurrent = this;
}
RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed while gCurrent is still set, so destructors of their locals can still
    // call Current().
    Clear();
    if (gCurrent == this) gCurrent = nullptr;
}
RoutineScheduler* RoutineScheduler::Current() {
    return gCurrent;
}

RoutineHandle RoutineScheduler::Start(uint64_t owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Both must be set before the first resume, since awaiting a child reads them.
    h.promise().scheduler = this;
    h.promise().ownerSlot = owner;
    const uint64_t id = nextId_++;
    entries_.push_back({id, owner, h});
    ResumeEntry(entries_.size() - 1);
    return {id};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) {
        if (!e->dead && e->h.promise().wait == Routine::Wait::Child) Stop(e->h.promise().child);
        e->dead = true;
    }
    // During a pass or a resume the entry stays in place, as erasing it would shift indices still
    // in use; the end of the outermost pass removes it.
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(uint64_t owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.dead = true;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = FindEntry(handle.id);
    return e && !e->dead;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}
size_t RoutineScheduler::RunningCount(uint64_t owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && e.owner == owner;
    }));
}

void RoutineScheduler::ResumeEntry(size_t index) {
    // entries_ may grow while the routine runs (it can start others), so re-index after.
    ++passDepth_;
    // Passes skip a running entry and Compact keeps it even when dead, so a routine that stops
    // itself lives on until it next suspends.
    entries_[index].running = true;
    Routine::Handle h = entries_[index].h;
    h.promise().wait = Routine::Wait::None;
    h.resume();
    Entry& e = entries_[index];
    e.running = false;
    // The flag is set but not cleared here, so a stop made during resume() still holds.
    if (h.done() || h.promise().failed) e.dead = true;
    --passDepth_;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, bool fixedPhase) const {
    using W = Routine::Wait;
    if (fixedPhase) return p.wait == W::NextFixedStep && Time::FixedStepCount() > p.suspendedAt;
    if (p.wait == W::NextFixedStep || p.wait == W::None) return false;
    // Keeps a routine from resuming twice in one frame: even a wait of 0 seconds lasts until the
    // next frame.
    if (Time::FrameCount() <= p.suspendedAt) return false;
    switch (p.wait) {
        case W::NextFrame:
            return true;
        case W::ScaledTime:
            return Time::SinceStart() + kTimeEpsilon >= p.until;
        case W::RealTime:
            return Time::RealSinceStart() + kTimeEpsilon >= p.until;
        case W::Until:
            return !p.predicate || p.predicate();
        case W::Child:
            // A child erased by Compact also counts as finished. Children sit after their parent
            // in entries_, so when one ends during a frame pass the parent goes on in the next.
            return !IsRunning(p.child);
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    // Routines started during the pass land beyond n; Start has already run them to their first
    // wait.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || entries_[i].running) continue;
        if (Ready(entries_[i].h.promise(), false)) ResumeEntry(i);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ++passDepth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || entries_[i].running) continue;
        if (Ready(entries_[i].h.promise(), true)) ResumeEntry(i);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Destroying a frame runs destructors of its locals, which may stop other routines; collect
    // first, then destroy.
    std::vector<Routine::Handle> doomed;
    // remove_if keeps the order of the survivors, so routines go on resuming in the order they
    // were started.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        if (e.dead && !e.running) {
            doomed.push_back(e.h);
            return true;
        }
        return false;
    });
    entries_.erase(it, entries_.end());
    // With the depth raised, a Stop from a destructor marks its entry and does not re-enter
    // Compact; a later Compact collects it.
    ++passDepth_;
    for (auto h : doomed) h.destroy();
    --passDepth_;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.dead = true;
    for (auto& e : entries_) e.running = false;
    Compact();
}

}  // namespace ef
