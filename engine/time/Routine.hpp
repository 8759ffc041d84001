#pragma once
// Routines: C++20 coroutines that a component owns and the frame loop resumes.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);             // scaled game time; frozen at time scale 0
//       co_await WaitRealSeconds(1.0f);         // real time; runs at time scale 0
//       co_await WaitUntil([&] { return done; });
//       co_await NextFrame();
//       co_await NextFixedStep();               // after the next physics step
//       co_await OtherRoutine();                // runs a child routine to its end
//   }
//   component->StartRoutine(Blink());
//
// A routine runs at once until its first wait. It resumes in a later frame (frame waits, after
// Update) or a later fixed step (NextFixedStep) than the one it waited in, never in the same
// one. Routines end with their object's deactivation or destruction, or by StopRoutine. An
// exception escaping a routine is logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace ef {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct NextFrame {};
struct NextFixedStep {};

class RoutineScheduler;

class Routine {
  public:
    enum class Wait { None, NextFrame, NextFixedStep, ScaledTime, RealTime, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;
        uint64_t suspendedAt = 0;  // frame or fixed-step count when it suspended
        std::function<bool()> predicate;
        RoutineHandle child;
        RoutineScheduler* scheduler = nullptr;
        uint64_t ownerSlot = 0;  // packed ObjectId of the owner
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(NextFixedStep);
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace ef
