#pragma once
// Keeps every running routine and resumes it when its wait is over. Owned by the runtime; one
// per process at a time. Owners are opaque keys (the component's packed object id): the scene
// layer stops an owner's routines when it is deactivated or destroyed.
#include <cstdint>
#include <vector>

#include "engine/time/Routine.hpp"

namespace ef {

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current();

    // Runs the routine until its first wait; the handle stays valid (and reads as finished)
    // if it ends at once.
    RoutineHandle Start(uint64_t owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(uint64_t owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;
    size_t RunningCount(uint64_t owner) const;

    // Called by the frame loop.
    void ResumeFrameWaits();      // after Update
    void ResumeFixedStepWaits();  // after each physics step and its contact handlers
    void Clear();                 // destroys every routine frame

  private:
    struct Entry {
        uint64_t id;
        uint64_t owner;
        Routine::Handle h;
        bool dead = false;
        bool running = false;
    };
    friend struct Routine::promise_type;
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    void ResumeEntry(size_t index);
    bool Ready(const Routine::promise_type& p, bool fixedPhase) const;
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace ef
