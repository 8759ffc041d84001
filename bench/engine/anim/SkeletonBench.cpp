// Per-frame cost of the level's two animated characters: advance (events, pose, world
// transforms) and draw into a DrawList, as SkeletonSystem and the render system do each frame.
//   BM_TwoCharacters/walker      the 9-bone test skeleton (content/skeletons/test/walker)
//   BM_TwoCharacters/character   a character-sized stand-in: 32 bones, 28 slots, every bone
//                                rotated and moved by a looping animation with bezier keys,
//                                an attachment key and events
//   BM_TwoCharactersUpdateOnly/* the same without drawing
// The backend takes the batched triangles and draws nothing, so the figure is ours alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"

namespace {

using namespace ef;

class DiscardBackend final : public RenderBackend {
  public:
    const char* name() const override { return "discard"; }
    bool drawsPixels() const override { return true; }
    int outputWidth() const override { return 1280; }
    int outputHeight() const override { return 720; }
    void BeginFrame(Color) override {}
    void SetClip(const IntRect*) override {}
    void DrawTriangles(const Texture*, const Vertex*, int, const int*, int indexCount) override {
        triangles += indexCount / 3;
    }
    bool ReadPixels(Image&) override { return false; }
    void Present() override {}
    long triangles = 0;
};

// A skeleton the size of a game character: a spine of 4, a head, two arms of 4 and two legs of
// 4 bones, plus extras (hair, cape, weapon); one solid attachment per slot.
std::string CharacterJson() {
    std::string bones = R"({ "name": "root" }, { "name": "hip", "parent": "root", "y": 0.5 })";
    std::string slots, skin, keys;
    std::string parent = "hip";
    int n = 0;
    auto bone = [&](const std::string& name, const std::string& from, float x, float y) {
        bones += fmt::format(R"(, {{ "name": "{}", "parent": "{}", "x": {}, "y": {} }})", name,
                             from, x, y);
        if (n < 28) {
            slots += fmt::format(R"({}{{ "name": "s{}", "bone": "{}", "attachment": "a" }})",
                                 n ? ", " : "", n, name);
            skin +=
                fmt::format(R"({}"s{}": {{ "a": {{ "y": 0.05, "width": 0.1, "height": 0.12 }} }})",
                            n ? ", " : "", n);
        }
        keys += fmt::format(
            R"({}"{}": {{ "rotate": [ {{ "time": 0, "angle": -10, "curve": [0.4, 0, 0.6, 1] }}, {{ "time": 0.4, "angle": 10, "curve": [0.4, 0, 0.6, 1] }}, {{ "time": 0.8, "angle": -10 }} ],
                "translate": [ {{ "time": 0, "curve": "smooth" }}, {{ "time": 0.4, "y": 0.02, "curve": "smooth" }}, {{ "time": 0.8 }} ] }})",
            n ? ", " : "", name);
        ++n;
    };
    const char* limbs[] = {"spine", "armL", "armR", "legL", "legR", "hair", "cape"};
    for (const char* limb : limbs) {
        std::string from = "hip";
        for (int i = 0; i < 4 && n < 30; ++i) {
            const std::string name = fmt::format("{}{}", limb, i);
            bone(name, from, 0.02f, 0.1f);
            from = name;
        }
    }
    while (n < 30) bone(fmt::format("extra{}", n), "hip", 0.1f, 0.1f);
    return fmt::format(R"({{ "height": 1.5, "bones": [ {} ], "slots": [ {} ],
        "skins": {{ "default": {{ {} }} }},
        "animations": {{ "walk": {{ "duration": 0.8, "bones": {{ {} }},
            "slots": {{ "s0": {{ "attachment": [ {{ "time": 0.5, "name": null }}, {{ "time": 0.6, "name": "a" }} ] }} }},
            "events": [ {{ "time": 0.2, "name": "step" }}, {{ "time": 0.6, "name": "step" }} ] }} }} }})",
                       bones, slots, skin, keys);
}

struct Level {
    Runtime rt;
    DiscardBackend backend;
    DrawList drawList{backend};
    Camera* camera = nullptr;
    Skeleton2D* characters[2] = {};
    int events = 0;

    // kind 0: the test walker; 1: a synthetic character-sized skeleton; 2: the game's own boy
    // and girl in a shop skin, running.
    explicit Level(int kind) {
        const bool character = kind == 1;
        log::SetConsoleEnabled(false);
        rt.scenes().Register(0, "Bench", [](Scene&) { return Status{}; });
        (void)rt.scenes().LoadSceneImmediate(0);
        Scene& s = *rt.scenes().activeScene();
        GameObject* cam = s.CreateGameObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        std::shared_ptr<const SkeletonData> data;
        if (character) {
            auto parsed = SkeletonData::Parse("character", CharacterJson());
            if (!parsed) {
                fmt::print(stderr, "{}\n", parsed.error());
                std::abort();
            }
            data = parsed.value();
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* go = s.CreateGameObject(i ? "Girl" : "Boy");
            go->transform().SetPosition({i ? 1.5f : -1.5f, -2, 0});
            Skeleton2D* sk = go->AddComponent<Skeleton2D>();
            if (kind == 2) {
                sk->initialSkin = i ? "Char/G7" : "Char/B7";
                if (!sk->Load(i ? "girl" : "boy")) std::abort();
            } else if (character) {
                sk->player().SetData(data);
            } else {
                sk->initialSkin = i ? "Char/G1+Weapon/S1" : "Char/B1+Weapon/S1";
                if (!sk->Load("test/walker")) std::abort();
            }
            sk->onEvent = [this](SkeletonTrack&, std::string_view) { ++events; };
            sk->SetAnimation(0, kind == 2 ? (i ? "girl_run" : "boy_run") : "walk", true)
                ->timeScale = i ? 1.1f : 1.0f;
            characters[i] = sk;
        }
    }

    void Frame(bool draw) {
        for (Skeleton2D* sk : characters) sk->Tick(1.0f / 60.0f);
        if (!draw) return;
        const RenderContext ctx{drawList, *camera};
        for (Skeleton2D* sk : characters) sk->Draw(ctx);
        drawList.Flush();
    }
};

void Run(benchmark::State& state, bool draw) {
    Level level(int(state.range(0)));
    for (auto _ : state) level.Frame(draw);
    state.counters["triangles/frame"] =
        benchmark::Counter(double(level.backend.triangles) / double(state.iterations()));
    state.counters["events"] = double(level.events);
    static const char* const kLabels[] = {"walker", "character", "boy and girl"};
    state.SetLabel(kLabels[state.range(0)]);
}

void BM_TwoCharacters(benchmark::State& state) {
    Run(state, true);
}
void BM_TwoCharactersUpdateOnly(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_TwoCharacters)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoCharactersUpdateOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
