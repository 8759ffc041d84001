// A camera following a running player inside numeric boundaries, with a dead-zone window, an
// explosion shake and, at the end, the exit transition. Prints positions and progress.
// Headless; `--frames N`.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/camera2d/CameraShake2D.hpp"
#include "engine/camera2d/CameraTransition2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

int main(int argc, char** argv) {
    int frames = 180;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[++i]);

    ef::Runtime rt;
    rt.scenes().Register(0, "Example", [](ef::Scene&) { return ef::Status{}; });
    if (!rt.scenes().LoadSceneImmediate(0)) return 1;
    ef::Scene& scene = *rt.scenes().activeScene();
    ef::GameObject* player = scene.CreateGameObject("Player");
    ef::GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->transform().SetPosition({0, 0, -10});

    auto* follower = camera->AddComponent<ef::CameraFollower2D>();
    follower->AddTarget(player);
    follower->orthoSize = 3;
    follower->aspect = 16.0f / 9.0f;
    follower->useLeftBoundary = follower->useRightBoundary = true;
    follower->leftBoundary = -2;
    follower->rightBoundary = 12;
    camera->AddComponent<ef::CameraWindow2D>()->size = {1, 1};
    auto* shake = camera->AddComponent<ef::CameraShake2D>();
    auto* transition = camera->AddComponent<ef::CameraTransition2D>();
    transition->onExitTransitionEnded = [] {
        std::printf("frame %3llu  exit transition ended\n",
                    (unsigned long long)ef::Time::FrameCount());
    };

    const float halfWidth = follower->ViewHalfExtents().x;
    for (int f = 1; f <= frames; ++f) {
        const float t = f / 60.0f;
        player->transform().SetPosition({4 * t, t < 1 ? t : 1.0f, 0});  // runs right at 4 units/s
        if (f == 30) {
            std::printf("frame %3d  shake SmallExplosion\n", f);
            shake->Shake("SmallExplosion");
        }
        if (f == frames - 40) {
            std::printf("frame %3d  exit transition starts\n", f);
            transition->TransitionExit();
        }
        rt.RunFrames(1);
        if (f % 10 == 0) {
            const ef::Vec3 c = camera->transform().position();
            std::printf(
                "frame %3d  player x=%6.2f  camera (%6.3f, %6.3f)  view right edge %6.2f  cover "
                "%.2f\n",
                f, player->transform().position().x, c.x, c.y, c.x + halfWidth,
                transition->progress());
        }
    }
    return 0;
}
