// example_camera2d: the camera follows a runner across a strip of ground inside numeric
// boundaries (the view never shows past the posts at x = -2 and x = 22), with a dead-zone
// window, a "SmallExplosion" shake at one second and, two thirds of the way, the exit
// transition that darkens the screen and reports its end. The run repeats.
//
//   example_camera2d [--headless] [--frames N] [--screenshot FILE]
#include <cmath>
#include <cstdio>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/camera2d/CameraShake2D.hpp"
#include "engine/camera2d/CameraTransition2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

using namespace ef;

namespace {

constexpr float kLeft = -2, kRight = 22;
constexpr int kLapFrames = 360;

CameraTransition2D* gTransition = nullptr;

// Runs right at 4 units/s with a hop, and drives the shake and the exit transition.
class Runner : public Component {
    EF_COMPONENT(Runner)
  public:
    Ref<GameObject> camera;
    void Update() override {
        const int f = int(Time::FrameCount() % kLapFrames);
        const float t = f / 60.0f;
        const float hop = f > 90 && f < 130 ? 1.5f * std::sin((f - 90) / 40.0f * kPi) : 0.0f;
        transform().SetPosition({kLeft + 1 + 3.5f * t, -1.5f + hop, 0});
        if (!camera) return;
        if (f == 60) {
            std::printf("frame %3llu  shake SmallExplosion\n",
                        (unsigned long long)Time::FrameCount());
            camera->GetComponent<CameraShake2D>()->Shake("SmallExplosion");
        }
        if (f == 240) {
            std::printf("frame %3llu  exit transition starts\n",
                        (unsigned long long)Time::FrameCount());
            camera->GetComponent<CameraTransition2D>()->TransitionExit();
        }
        if (f == 0 && Time::FrameCount() > 0) {
            // A new lap: uncover the screen again.
            GameObject::Destroy(camera->GetComponent<CameraTransition2D>());
            AddTransition(*camera);
        }
        if (f % 30 == 0) {
            const Vec3 c = camera->transform().position();
            std::printf("frame %3llu  runner x=%6.2f  camera (%6.3f, %6.3f)  cover %.2f\n",
                        (unsigned long long)Time::FrameCount(), transform().position().x, c.x, c.y,
                        gTransition ? gTransition->progress() : 0.0f);
        }
    }
    static void AddTransition(GameObject& camera) {
        gTransition = camera.AddComponent<CameraTransition2D>();
        gTransition->onExitTransitionEnded = [] {
            std::printf("frame %3llu  exit transition ended\n",
                        (unsigned long long)Time::FrameCount());
        };
    }
};

Status Build(Scene& s) {
    GameObject* camera = examples::AddCamera(s, {0, 0, -10}, 3, {0.45f, 0.7f, 0.9f, 1});
    for (float x = kLeft - 4; x < kRight + 4; x += 1)
        examples::AddSprite(s, "Ground", "art/engine/examples/ground", {x + 0.5f, -2.75f, 0}, 0,
                            "Ground");
    for (float x : {kLeft, kRight}) {
        SpriteRenderer* post =
            examples::AddSprite(s, "Post", "art/engine/examples/marker", {x, -1.5f, 0}, 1);
        post->transform().SetLocalScale({0.3f, 2, 1});
    }
    for (float x = 2; x < kRight; x += 5)
        examples::AddSprite(s, "Crate", "art/engine/examples/crate", {x, -1.75f, 0}, 1);
    SpriteRenderer* runner =
        examples::AddSprite(s, "Runner", "art/engine/examples/ember", {kLeft + 1, -1.5f, 0}, 5);

    auto* follower = camera->AddComponent<CameraFollower2D>();
    follower->AddTarget(&runner->gameObject());
    follower->orthoSize = 3;
    follower->aspect = 16.0f / 9.0f;
    follower->useLeftBoundary = follower->useRightBoundary = true;
    follower->leftBoundary = kLeft;
    follower->rightBoundary = kRight;
    camera->AddComponent<CameraWindow2D>()->size = {1, 1};
    camera->AddComponent<CameraShake2D>();
    Runner::AddTransition(*camera);
    runner->gameObject().AddComponent<Runner>()->camera = camera;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_camera2d");
    if (!options) return 2;
    examples::ExampleHost host;
    if (Status st = host.Start(*options, "Camera", Build); !st) {
        std::fprintf(stderr, "example_camera2d: %s\n", st.error().c_str());
        return 1;
    }
    // The exit transition's cover, drawn over the world.
    host.render()->AddOverlayPass([](DrawList& dl) {
        if (gTransition && gTransition->progress() > 0)
            dl.DrawRect({0, 0, dl.width(), dl.height()}, Color{0, 0, 0, gTransition->progress()});
    });
    return host.Run();
}
