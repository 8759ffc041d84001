// example_content: the fixture level (content/levels/fixture_001.tmj) built by the level builder
// and played: tiles drawn with the theme's art, terrain paths, boxes that fall and collide, and
// a trigger that logs what enters it. The camera fits the whole map.
//
//   example_content                       a 1280x720 window until closed
//   example_content --frames 120          120 frames of 1/60 s, then exit
//   example_content --headless --frames 90 --screenshot out.png
//                                         no window; frame 90 drawn in software to out.png
//   --level FILE                          another map
//   --material NAME                       force a terrain material onto every terrain path
//                                         ("theme1" ... "theme4"), as a level theme would
//   --content DIR                         another content folder
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/ContentComponents.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/TerrainPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace ef;

// Puts a camera on the level that shows the whole map, with a margin of half a unit.
class FitMapCamera : public Component {
    EF_COMPONENT(FitMapCamera)
  public:
    void LateUpdate() override {
        auto* camera = gameObject().GetComponent<Camera>();
        auto* map = gameObject().scene()->FindObjectOfType<LevelMap>();
        if (!camera || !map) return;
        const Rect b = map->bounds();
        const float halfHeight = b.height * 0.5f + 0.5f;
        const float halfWidth = b.width * 0.5f + 0.5f;
        camera->orthographicSize = std::max(halfHeight, halfWidth / camera->aspect());
        transform().SetPosition({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0});
    }
};

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string content;
    std::string level;
    std::string material;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (i + 1 < argc && (a == "--frames" || a == "--screenshot" || a == "--content" ||
                             a == "--level" || a == "--material")) {
            const char* v = argv[++i];
            if (a == "--frames") o.frames = std::atoi(v);
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--content") o.content = v;
            if (a == "--level") o.level = v;
            if (a == "--material") o.material = v;
            continue;
        }
        std::fprintf(
            stderr,
            "usage: example_content [--headless] [--frames N] [--screenshot FILE] [--level FILE] "
            "[--material NAME] [--content DIR]\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 1;
    if (!opt.content.empty()) paths::SetContentRoot(opt.content);
    const std::filesystem::path level = opt.level.empty() ? paths::Content("levels/fixture_001.tmj")
                                                          : std::filesystem::path(opt.level);

    RegisterRenderComponents();
    RegisterContentComponents();
    if (Status s = LayerMask::LoadNames(paths::Content("physics/layers.json").string()); !s)
        log::Warningf("Layer names not loaded: {}", s.error());

    Runtime rt;
    PhysicsSystem physics(rt);
    std::unique_ptr<Display> display;
    if (!opt.headless) {
        std::string why;
        if (Display::Available(&why)) {
            auto opened = Display::Open();
            if (opened)
                display = opened.take();
            else
                why = opened.error();
        }
        if (!display) log::Warningf("No window ({}); running headless", why);
    }
    if (!display && opt.frames < 0) opt.frames = 120;
    auto render = display ? RenderSystem::CreateForDisplay(*display)
                          : RenderSystem::CreateHeadless(1280, 720, !opt.screenshot.empty());
    if (!render) {
        log::Errorf("No renderer: {}", render.error());
        return 1;
    }
    if (display) rt.AddSystem(display.get(), Display::kSystemOrder);
    rt.AddSystem(render->get(), RenderSystem::kSystemOrder);

    rt.scenes().Register(0, "ContentExample", [&](Scene& s) -> Status {
        if (Status built = BuildLevelScene(level, s); !built) return built;
        GameObject* cam = s.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0.55f, 0.78f, 0.92f, 1};
        cam->AddComponent<FitMapCamera>();
        return {};
    });
    if (Status loaded = rt.scenes().LoadSceneImmediate(0); !loaded) {
        log::Errorf("Level not built: {}", loaded.error());
        return 1;
    }
    if (!opt.material.empty())
        for (TerrainPath* path : rt.scenes().FindObjectsOfType<TerrainPath>())
            if (!path->SetMaterial(opt.material)) return 1;
    if (!opt.screenshot.empty())
        (*render)->RequestScreenshot(opt.screenshot, uint64_t(opt.frames > 0 ? opt.frames : 1));

    if (opt.frames >= 0) {
        rt.RunFrames(opt.frames);  // fixed 1/60 s frames: the same pictures on every run
    } else {
        auto last = std::chrono::steady_clock::now();
        while (!rt.quitRequested()) {
            const auto now = std::chrono::steady_clock::now();
            rt.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
    }
    for (GameObject* box : rt.scenes().FindGameObjectsWithTag("box")) {
        const Vec3 p = box->transform().position();
        log::Infof("{} at ({:.2f}, {:.2f})", box->name, p.x, p.y);
    }
    rt.RemoveSystem(render->get());
    if (display) rt.RemoveSystem(display.get());
    return 0;
}
