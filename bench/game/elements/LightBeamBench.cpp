// The frame of a level lit by light beams: each beam bounces between two rows of mirrors and
// ends on a receiver, 11 hit points in all (the most a beam takes in a frame), every frame one
// physics step (1/60 s). BM_BeamsFrame/N is the frame with N beams; BM_BeamsFrame/0 the same
// mirrors and receivers without beams, so the difference is what the tracing costs. Frames per
// second are reported as "frames/s" (target: at least 20,000 on one core for a level's beams).
//
// BM_LevelFrame/<map> steps the cold levels with the most going on (30: the pond's beam, thin
// ice, snow and the snowman; 37: the lever's mirror and the snowman) and the light and ice
// showcase (five beams, both receivers, three mirrors): the map built by the level builder from
// the shipped prefabs, its physics and clips stepping, every beam tracing every frame. The
// characters are left out of the map (their controllers, the level flow and the interface are
// the game's frame, measured by bench_levels): what is left is what the elements cost.
// BM_LevelBuild/<map> is the map's build into a scene (target: under 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/GameComponents.hpp"
#include "game/elements/BeamReceiverGate.hpp"
#include "game/elements/LightBeam.hpp"
#include "game/elements/SingleSegmentLightBeam.hpp"
#include "game/elements/TwoSegmentLightBeam.hpp"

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

const char* const kMaps[] = {"level_030", "level_037", "showcase_light_ice"};

// The shipped map without its characters, written where the benchmark can build it from.
std::filesystem::path MapWithoutCharacters(const std::string& name) {
    const std::filesystem::path from =
        std::filesystem::path(EF_BENCH_CONTENT_DIR) / "levels" / (name + ".tmj");
    nlohmann::json map = nlohmann::json::parse(std::ifstream(from));
    for (auto& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        auto& objects = layer["objects"];
        for (auto it = objects.begin(); it != objects.end();)
            it = (*it)["type"].get<std::string>().rfind("characters/", 0) == 0 ? objects.erase(it)
                                                                               : it + 1;
    }
    for (auto& tileset : map["tilesets"])
        tileset["source"] = (from.parent_path() / tileset["source"].get<std::string>()).string();
    const std::filesystem::path to =
        std::filesystem::temp_directory_path() / ("ef-bench-" + name + ".tmj");
    std::ofstream(to) << map.dump();
    return to;
}

struct LevelRig {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    std::unique_ptr<PhysicsSystem> physics = std::make_unique<PhysicsSystem>(*rt);
    AnimationSystem animation;
    std::filesystem::path map;

    explicit LevelRig(const std::string& name) : map(MapWithoutCharacters(name)) {
        log::SetConsoleEnabled(false);
        paths::SetContentRoot(EF_BENCH_CONTENT_DIR);
        static const bool registered = [] {
            RegisterGameComponents();
            return true;
        }();
        (void)registered;
        rt->AddSystem(&animation, AnimationSystem::kOrder);
        LevelBuildOptions options;
        options.prefabRoot = paths::Content("prefabs");
        options.prefabFolders = {"elements", "", "engine"};
        rt->scenes().Register(0, "Level", LevelSceneBuilder(map, options));
    }
    ~LevelRig() {
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
        std::filesystem::remove(map);
    }
};

int CountBeams(Scene& s) {
    std::vector<LightBeam*> reflecting;
    std::vector<LightBeamWithoutReceivers*> free;
    std::vector<SingleSegmentLightBeam*> single;
    std::vector<TwoSegmentLightBeam*> bent;
    s.FindObjectsOfType(reflecting);
    s.FindObjectsOfType(free);
    s.FindObjectsOfType(single);
    s.FindObjectsOfType(bent);
    return int(reflecting.size() + free.size() + single.size() + bent.size());
}

void BM_LevelFrame(benchmark::State& state) {
    LevelRig rig(kMaps[state.range(0)]);
    if (Status st = rig.rt->scenes().LoadSceneImmediate(0); !st) {
        state.SkipWithError(st.error().c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) rig.rt->Frame(kFrame);
    int64_t frames = 0;
    for (auto _ : state) {
        rig.rt->Frame(kFrame);
        ++frames;
    }
    state.SetLabel(kMaps[state.range(0)]);
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["beams"] = CountBeams(*rig.rt->scenes().activeScene());
}

void BM_LevelBuild(benchmark::State& state) {
    LevelRig rig(kMaps[state.range(0)]);
    for (auto _ : state) {
        if (Status st = rig.rt->scenes().LoadSceneImmediate(0); !st) {
            state.SkipWithError(st.error().c_str());
            return;
        }
        state.PauseTiming();
        rig.rt->scenes().UnloadAll();
        state.ResumeTiming();
    }
    state.SetLabel(kMaps[state.range(0)]);
}

BENCHMARK(BM_LevelFrame)->DenseRange(0, 2);
BENCHMARK(BM_LevelBuild)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
