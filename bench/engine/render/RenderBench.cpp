// Frames per second of a busy level: 2,000 world sprites (four SVG sprites sharing an atlas,
// spread over the view, some rotated) plus 200 rectangles standing in for interface elements.
//   BM_Frame/Null       headless, nothing drawn (level proofs, tests): culling, sorting, visibility
//   BM_Frame/Software   headless software surface (screenshots)
//   BM_Frame/Window     the SDL renderer in a window, vsync off (needs a display: run under
//                       xvfb-run on a server)
// The "fps" counter is frames per second of wall-clock time.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace ef;

constexpr int kSprites = 2000;
constexpr int kInterfaceRects = 200;

enum Mode { kNull, kSoftware, kWindow };

Status BuildScene(Scene& s) {
    GameObject* cam = s.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    const char* art[] = {"art/engine/examples/crate", "art/engine/examples/ember",
                         "art/engine/examples/frost", "art/engine/examples/marker"};
    uint32_t rng = 12345;
    auto next = [&] {
        rng = rng * 1664525u + 1013904223u;
        return float(rng >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kSprites; ++i) {
        GameObject* go = s.CreateGameObject("Sprite");
        go->transform().SetPosition({next() * 17 - 8.5f, next() * 9.5f - 4.75f, 0});
        if (i % 4 == 0) go->transform().SetLocalRotation(next() * 360);
        go->transform().SetLocalScale({0.6f, 0.6f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteLibrary::Load(art[i % 4]);
        sr->sortingOrder = i % 7;
    }
    return {};
}

void DrawInterface(DrawList& dl) {
    for (int i = 0; i < kInterfaceRects; ++i) {
        const float x = float(i % 20) * 62 + 20, y = float(i / 20) * 66 + 20;
        dl.DrawRect({x, y, 50, 30}, {0.1f, 0.1f, 0.1f, 0.5f});
    }
}

void BM_Frame(benchmark::State& state) {
    const Mode mode = Mode(state.range(0));
    log::SetConsoleLevel(log::Level::Warning);
    Runtime rt;
    std::unique_ptr<Display> display;
    if (mode == kWindow) {
        std::string why;
        if (!Display::Available(&why)) {
            state.SkipWithError(("no display: " + why).c_str());
            return;
        }
        auto opened = Display::Open();
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        display = opened.take();
        rt.AddSystem(display.get(), Display::kSystemOrder);
    }
    auto render = mode == kWindow ? RenderSystem::CreateForDisplay(*display, /*vsync=*/false)
                                  : RenderSystem::CreateHeadless(1280, 720, mode == kSoftware);
    if (!render) {
        state.SkipWithError(render.error().c_str());
        return;
    }
    rt.AddSystem(render->get(), RenderSystem::kSystemOrder);
    (*render)->AddOverlayPass(DrawInterface);
    rt.scenes().Register(0, "Bench", BuildScene);
    if (!rt.scenes().LoadSceneImmediate(0).ok()) {
        state.SkipWithError("scene not built");
        return;
    }
    rt.RunFrames(2);  // textures uploaded, glyphs and atlases warm
    for (auto _ : state) rt.Frame(1.0 / 60.0);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = (*render)->stats().batches;
    state.counters["visible"] = (*render)->stats().visibleRenderers;
    rt.RemoveSystem(render->get());
    if (display) rt.RemoveSystem(display.get());
}

BENCHMARK(BM_Frame)
    ->Arg(kNull)
    ->Arg(kSoftware)
    ->Arg(kWindow)
    ->ArgName("mode")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
