// The frame of a level lit by light beams: each beam bounces between two rows of mirrors and
// ends on a receiver, 11 hit points in all (the most a beam takes in a frame), every frame one
// physics step (1/60 s). BM_BeamsFrame/N is the frame with N beams; BM_BeamsFrame/0 the same
// mirrors and receivers without beams, so the difference is what the tracing costs. Frames per
// second are reported as "frames/s" (target: at least 20,000 on one core for a level's beams).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/BeamReceiverGate.hpp"
#include "game/elements/LightBeam.hpp"

namespace {

using namespace ef;
using namespace ef::game;

constexpr float kFrame = 1.0f / 60;  // seconds
constexpr float kRowGap = 3;         // world units between a beam's two rows of mirrors

GameObject* Box(Scene& s, Vec2 at, Vec2 size, const char* tag, float degrees = 0) {
    GameObject* o = s.CreateGameObject(tag);
    o->tag = tag;
    o->layer = 10;
    o->transform().SetPosition({at.x, at.y, 0});
    o->transform().SetRotation(degrees);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

// Beam `i` runs in its own lane, 8 world units tall, zig-zagging up and down through five
// columns of two mirrors (10 hit points) onto a receiver: the 11th.
void Lane(Scene& s, int i, bool withBeam) {
    const float y = 8.0f * i;
    for (int k = 0; k < 5; ++k) {
        const float x = 2 + 3.0f * k, tilt = k % 2 == 0 ? -45.0f : 45.0f;
        Box(s, {x, y}, {0.2f, 1.6f}, "guong", tilt);
        Box(s, {x, y + kRowGap}, {0.2f, 1.6f}, "guong", tilt);
    }
    Box(s, {40, y + kRowGap}, {0.5f, 2}, "pos")->AddComponent<BeamReceiverGate>();
    if (!withBeam) return;
    GameObject* o = s.CreateGameObject("Beam");
    o->transform().SetPosition({0, y, 0});
    o->AddComponent<LineRenderer>();
    o->AddComponent<LightBeam>()->direction = {1, 0};
}

void BM_BeamsFrame(benchmark::State& state) {
    log::SetConsoleEnabled(false);
    const int beams = int(state.range(0));
    auto rt = std::make_unique<Runtime>();
    auto physics = std::make_unique<PhysicsSystem>(*rt);
    rt->scenes().Register(0, "Beams", [beams](Scene& s) {
        for (int i = 0; i < 8; ++i) Lane(s, i, i < beams);
        return Status{};
    });
    if (Status st = rt->scenes().LoadSceneImmediate(0); !st) {
        state.SkipWithError(st.error().c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) rt->Frame(kFrame);
    int64_t frames = 0;
    for (auto _ : state) {
        rt->Frame(kFrame);
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    const auto* beam = rt->scenes().activeScene()->FindObjectOfType<LightBeam>();
    if (beam) state.counters["hit points"] = beam->currentReflections;
    rt->scenes().UnloadAll();
}

BENCHMARK(BM_BeamsFrame)->Arg(0)->Arg(1)->Arg(4)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
