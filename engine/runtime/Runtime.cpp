/*
 * Drives components and systems through each frame in a set order and publishes its time through
 * the static Time clocks. Step advances those clocks, spends scaled time on fixed steps, then runs
 * updates, routines, late updates and drawing, and lets the scenes do their end-of-frame work
 * last. Component loops walk a flat copy of the loaded scenes' component lists, so handlers may
 * add components meanwhile. Pending Starts run before each fixed step and before Update, and the
 * update loops skip a component that has not started.
 */
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    if (gCurrent)
        log::Error("A second Runtime was created while one is running; the newest one wins");
    gCurrent = this;
    Time::Reset();
    if (options_.fixedDeltaTime > 0)
        Time::fixedDeltaTime_ = options_.fixedDeltaTime;
    else
        log::Errorf("Runtime: a fixed step of {} s cannot run; keeping {} s",
                    options_.fixedDeltaTime, Time::fixedDeltaTime_);
}

// Scenes go first, while the scheduler still exists, because components being destroyed stop their
// routines. A newer runtime that has taken over as current is left in place.
Runtime::~Runtime() {
    scenes_.UnloadAll();
    routines_.Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() {
    return gCurrent;
}

void Runtime::AddSystem(EngineSystem* system, int order) {
    // upper_bound lands behind equal orders: adding order 0 to 0, 0, 5 inserts at index 2.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(it, {system, order});
}

void Runtime::RemoveSystem(EngineSystem* system) {
    std::erase_if(systems_, [&](const SystemEntry& e) { return e.system == system; });
}

void Runtime::Snapshot(std::vector<Component*>& out) {
    out.clear();
    for (Scene* s : scenes_.loadedScenes()) {
        const auto& comps = s->components();
        out.insert(out.end(), comps.begin(), comps.end());
    }
}

// Returns at once unless a component may have become ready or a scene was loaded since the last
// empty scan. Otherwise it scans repeatedly, up to eight times, taking a new snapshot each time.
void Runtime::RunPendingStarts() {
    if (!Component::startsMaybePending_ && scenes_.loadCount() == loadsAtLastStartScan_) return;
    // A Start may enable or create further components; they start in the same pass.
    for (int guard = 0; guard < 8; ++guard) {
        Snapshot(scratch_);
        bool any = false;
        for (Component* c : scratch_) {
            if (c->started() || !c->awoken() || !c->isActiveAndEnabled()) continue;
            any = true;
            c->RunStart();
        }
        // Only a pass that finds nothing settles both marks. If all eight passes find work, the
        // marks stay as they are and the next call scans again, so an endless chain of Starts
        // cannot hang the frame.
        if (!any) {
            Component::startsMaybePending_ = false;
            loadsAtLastStartScan_ = scenes_.loadCount();
            break;
        }
    }
}

void Runtime::RunFixedStep() {
    RunPendingStarts();
    Time::inFixedStep_ = true;
    Snapshot(scratch_);
    for (Component* c : scratch_)
        if (c->started() && c->isActiveAndEnabled()) c->FixedUpdate();
    // Iterates over a copy, so a system may add or remove systems from FixedStep without
    // invalidating the loop.
    for (auto& s : std::vector<SystemEntry>(systems_)) s.system->FixedStep(Time::fixedDeltaTime_);
    Time::inFixedStep_ = false;
    ++Time::fixedStepCount_;
    routines_.ResumeFixedStepWaits();
}

namespace {
double SecondsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}
}  // namespace

void Runtime::Step(double realElapsed, bool draw, float alpha) {
    const auto began = std::chrono::steady_clock::now();
    // The phases called from Step share this one copy: a system added midway joins them next
    // frame, and one removed midway is still called, so it must outlive the frame.
    const auto systems = systems_;
    for (auto& s : systems) s.system->BeginFrame();

    const float frameDt =
        static_cast<float>(std::clamp(realElapsed, 0.0, double(Time::maximumDeltaTime_)));
    const float scaledDt = paused_ ? 0.0f : frameDt * Time::timeScale_;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = frameDt;
    Time::deltaTime_ = scaledDt;
    Time::realTime_ += frameDt;
    Time::time_ += scaledDt;

    // The remainder carries over. With 0.02 s steps and frames of 1/60 s, the first frame runs no
    // step and the next five run one each, which brings the sum back to about zero.
    fixedAccumulator_ += scaledDt;
    // The tiny tolerance keeps 0.02 s steps from being lost to float rounding of the sums.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime_) {
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        RunFixedStep();
    }

    RunPendingStarts();
    Snapshot(scratch_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Component* c = scratch_[i];
        if (c->started() && c->isActiveAndEnabled()) c->Update();
    }
    routines_.ResumeFrameWaits();
    // Components created in Update or by a routine show up here unstarted, so they are skipped
    // until a later RunPendingStarts reaches them.
    Snapshot(scratch_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Component* c = scratch_[i];
        if (c->started() && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (auto& s : systems) s.system->LateFrame(scaledDt, frameDt);
    cost_.updateSeconds = SecondsSince(began);
    cost_.drawSeconds = 0;
    if (draw) {
        const auto drawing = std::chrono::steady_clock::now();
        for (auto& s : systems) s.system->Render(std::clamp(alpha, 0.0f, 1.0f));
        // Noted before EndOfFrame, so a load there makes the counts differ and Redraw holds back
        // until the next drawn frame.
        loadsAtLastDraw_ = scenes_.loadCount();
        cost_.drawSeconds = SecondsSince(drawing);
    }
    scenes_.EndOfFrame();
    for (auto& s : systems) s.system->EndFrame();
}

void Runtime::Redraw(float alpha) {
    cost_ = {};
    if (scenes_.loadCount() != loadsAtLastDraw_) return;
    const auto drawing = std::chrono::steady_clock::now();
    for (auto& s : std::vector<SystemEntry>(systems_))
        s.system->Render(std::clamp(alpha, 0.0f, 1.0f));
    cost_.drawSeconds = SecondsSince(drawing);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(options_.headlessFrameTime);
}

void Runtime::NotifyApplicationFocus(bool focused) {
    // A local list, because scratch_ may be in use by a Step loop if a handler or system causes
    // this call.
    std::vector<Component*> list;
    Snapshot(list);
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Runtime::NotifyApplicationPause(bool paused) {
    std::vector<Component*> list;
    Snapshot(list);
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

}  // namespace ef
