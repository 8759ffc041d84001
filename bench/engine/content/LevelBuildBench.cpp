// Loading and building a large level: a 100 x 40 tile map (a full background layer, a ground
// layer with a stepped floor, walls and forty floating platforms, a decoration layer) with 200
// objects (120 dynamic boxes, 40 triggers, 20 spawn points, 10 terrain polygons, 10 anchors),
// from its JSON file to a loaded scene whose bodies are in the physics world, ready for its
// first frame. Target: under 20 ms (release).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentComponents.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kWidth = 100, kHeight = 40, kTile = 64;

json Object(int id, const std::string& name, const std::string& type, double x, double y, double w,
            double h) {
    return {{"id", id},   {"name", name}, {"type", type},  {"x", x},         {"y", y},
            {"width", w}, {"height", h},  {"rotation", 0}, {"visible", true}};
}

json TileLayer(int id, const std::string& name, const std::vector<int>& data) {
    return {{"type", "tilelayer"}, {"id", id},    {"name", name}, {"width", kWidth},
            {"height", kHeight},   {"x", 0},      {"y", 0},       {"opacity", 1},
            {"visible", true},     {"data", data}};
}

// The level file, written once next to the benchmark's temporary folder.
fs::path WriteLevel(const fs::path& dir) {
    std::vector<int> background(size_t(kWidth * kHeight)), ground(size_t(kWidth * kHeight), 0),
        decor(size_t(kWidth * kHeight), 0);
    auto at = [](int x, int y) { return size_t(y * kWidth + x); };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) background[at(x, y)] = 9 + (x + y) % 2;
    for (int x = 0; x < kWidth; ++x) {
        const int floor = kHeight - 3 - (x / 20);  // a step every 20 columns
        for (int y = floor; y < kHeight; ++y) ground[at(x, y)] = y == floor ? 1 : 2;
        if (x % 7 == 3) decor[at(x, floor - 1)] = 8 + x % 4;
    }
    for (int y = 0; y < kHeight; ++y) ground[at(0, y)] = ground[at(kWidth - 1, y)] = 5;
    for (int p = 0; p < 40; ++p) {
        const int px = 3 + (p * 13) % 90, py = 6 + (p * 7) % 22;
        for (int x = px; x < px + 4; ++x) ground[at(x, py)] = 6;
    }

    json objects = json::array();
    int id = 1;
    for (int i = 0; i < 120; ++i)
        objects.push_back(Object(id++, "Box " + std::to_string(i), "DynamicBox",
                                 128.0 + (i * 47) % 6000, 64.0 + (i * 29) % 1200, 64, 64));
    for (int i = 0; i < 40; ++i)
        objects.push_back(
            Object(id++, "Zone " + std::to_string(i), "Trigger", 100.0 + i * 150, 1500, 128, 96));
    for (int i = 0; i < 20; ++i) {
        json o =
            Object(id++, "Spawn " + std::to_string(i), "SpawnPoint", 200.0 + i * 300, 1800, 0, 0);
        o["point"] = true;
        o["properties"] =
            json::array({{{"name", "id"}, {"type", "string"}, {"value", std::to_string(i)}}});
        objects.push_back(o);
    }
    for (int i = 0; i < 10; ++i) {
        json o = Object(id++, "Hill " + std::to_string(i), "Terrain", 300.0 + i * 600, 2200, 0, 0);
        o["polygon"] = json::array({{{"x", 0}, {"y", 0}},
                                    {{"x", 96}, {"y", -80}},
                                    {{"x", 192}, {"y", -96}},
                                    {{"x", 288}, {"y", -40}},
                                    {{"x", 320}, {"y", 0}}});
        objects.push_back(o);
    }
    for (int i = 0; i < 10; ++i) {
        json o = Object(id++, "Anchor " + std::to_string(i), "", 50.0 + i * 600, 300, 0, 0);
        o["point"] = true;
        objects.push_back(o);
    }

    const fs::path tileset = ef::paths::Content("levels/tilesets/theme1.tsj");
    json map = {
        {"type", "map"},
        {"version", "1.8"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"infinite", false},
        {"width", kWidth},
        {"height", kHeight},
        {"tilewidth", kTile},
        {"tileheight", kTile},
        {"nextlayerid", 5},
        {"nextobjectid", id},
        {"tilesets", json::array({{{"firstgid", 1}, {"source", fs::absolute(tileset).string()}}})},
        {"layers", json::array({TileLayer(1, "Background", background),
                                TileLayer(2, "Ground", ground),
                                TileLayer(3, "Decor", decor),
                                {{"type", "objectgroup"},
                                 {"id", 4},
                                 {"name", "Objects"},
                                 {"opacity", 1},
                                 {"visible", true},
                                 {"x", 0},
                                 {"y", 0},
                                 {"objects", objects}}})}};
    const fs::path file = dir / "big_level.tmj";
    std::ofstream(file) << map.dump();
    return file;
}

// The level in a temporary folder for the life of the program.
struct TempLevel {
    fs::path dir = fs::temp_directory_path() / ("ef_bench_content_" + std::to_string(::getpid()));
    fs::path file;
    TempLevel() {
        fs::create_directories(dir);
        file = WriteLevel(dir);
    }
    ~TempLevel() { fs::remove_all(dir); }
};

void BM_LoadAndBuildLevel(benchmark::State& state) {
    static const TempLevel level;
    static const bool registered = (ef::RegisterContentComponents(), true);
    (void)registered;
    // Through the scene manager with physics, as the game loads a level: the time includes
    // Awake / OnEnable and every body and collider entering the physics world.
    ef::Runtime runtime;
    ef::PhysicsSystem physics(runtime);
    runtime.scenes().Register(0, "Big", ef::LevelSceneBuilder(level.file));
    size_t objects = 0;
    for (auto _ : state) {
        ef::Status s = runtime.scenes().LoadSceneImmediate(0);
        if (!s) {
            state.SkipWithError(s.error().c_str());
            break;
        }
        state.PauseTiming();
        objects = runtime.scenes().activeScene()->objectCount();
        runtime.scenes().UnloadAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadAndBuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
