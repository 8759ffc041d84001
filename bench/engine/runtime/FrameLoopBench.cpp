// One frame of the loop with 1,000 active components that do nothing: the fixed cost the
// engine adds to every frame before any game logic runs (target: under 50 µs, release build).
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.hpp"

namespace {

struct Idle : ef::Component {
    EF_COMPONENT(Idle)
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ef::Runtime rt;
    rt.scenes().Register(0, "Bench", [count](ef::Scene& s) {
        // A shallow hierarchy like a level's: groups of ten under a parent.
        ef::GameObject* group = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0) group = s.CreateGameObject("Group");
            s.CreateGameObject("Idle", &group->transform())->AddComponent<Idle>();
        }
        return ef::Status{};
    });
    (void)rt.scenes().LoadSceneImmediate(0);
    rt.RunFrames(2);
    for (auto _ : state) rt.Frame(1.0 / 60.0);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
