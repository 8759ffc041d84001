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
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/content/ContentComponents.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/TerrainPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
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

}  // namespace

int main(int argc, char** argv) {
    auto options =
        examples::ParseExampleArgs(argc, argv, "example_content", {"--level", "--material"});
    if (!options) return 1;
    if (!options->content.empty()) paths::SetContentRoot(options->content);
    const auto own = [&](const char* flag) {
        auto it = options->own.find(flag);
        return it != options->own.end() ? it->second : std::string();
    };
    const std::string levelFlag = own("--level"), material = own("--material");
    const std::filesystem::path level = levelFlag.empty() ? paths::Content("levels/fixture_001.tmj")
                                                          : std::filesystem::path(levelFlag);

    RegisterContentComponents();
    if (Status s = LayerMask::LoadNames(paths::Content("physics/layers.json").string()); !s)
        log::Warningf("Layer names not loaded: {}", s.error());

    examples::ExampleHost host;
    PhysicsSystem physics(host.runtime());  // before the scene loads
    Status started = host.Start(*options, "ContentExample", [&](Scene& s) -> Status {
        if (Status built = BuildLevelScene(level, s); !built) return built;
        GameObject* cam = examples::AddCamera(s, {0, 0, -10}, 5, {0.55f, 0.78f, 0.92f, 1});
        cam->AddComponent<FitMapCamera>();
        return {};
    });
    if (!started) {
        log::Errorf("example_content: {}", started.error());
        return 1;
    }
    if (!material.empty())
        for (TerrainPath* path : host.runtime().scenes().FindObjectsOfType<TerrainPath>())
            if (!path->SetMaterial(material)) return 1;
    const int code = host.Run();
    for (GameObject* box : host.runtime().scenes().FindGameObjectsWithTag("box")) {
        const Vec3 p = box->transform().position();
        log::Infof("{} at ({:.2f}, {:.2f})", box->name, p.x, p.y);
    }
    return code;
}
