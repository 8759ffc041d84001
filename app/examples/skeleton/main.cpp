// example_skeleton: the skeletal runtime in a level and on the interface. Two walkers from
// content/skeletons/test/walker.skel.json pace the ground, each dressed in a skin composed of
// parts ("Char/B1" + "Weapon/S1", "Char/G1"). At each end of the path a walker jumps once, then
// walks on (a queued animation); the footstep events are counted and every so often the girl
// winces on a second track over her walk. A portrait of the boy idles in the top-left corner
// of the canvas on real time.
//
//   example_skeleton [--headless] [--frames N] [--screenshot FILE] [--screenshot-frame N]
#include <cmath>
#include <cstdio>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace ef;

namespace {

// Walks its skeleton between two x positions, turning and jumping at each end.
class Pacer : public Component {
    EF_COMPONENT(Pacer)
  public:
    float minX = -3, maxX = 3;  // world units
    float speed = 1.1f;         // world units per second
    float direction = 1;
    int steps = 0;

    void Start() override {
        skeleton_ = gameObject().GetComponent<Skeleton2D>();
        if (!skeleton_) return;
        skeleton_->onEvent = [this](SkeletonTrack&, std::string_view e) {
            if (e == "step") ++steps;
        };
        skeleton_->onComplete = [this](SkeletonTrack& t) {
            if (t.animation == "jump")
                std::printf("frame %3llu  %s landed\n", Frame(), name().c_str());
        };
        Walk();
    }

    void Update() override {
        if (!skeleton_) return;
        SkeletonTrack* now = skeleton_->GetCurrent(0);
        const bool jumping = now && now->animation == "jump";
        Vec3 p = transform().position();
        if (!jumping) p.x += direction * speed * Time::DeltaTime();
        if ((p.x > maxX && direction > 0) || (p.x < minX && direction < 0)) {
            direction = -direction;
            skeleton_->flipX = direction < 0;
            // Jump on the spot, then walk on once it has landed.
            skeleton_->SetAnimation(0, "jump", false);
            skeleton_->AddAnimation(0, "walk", true);
            std::printf("frame %3llu  %s turns at x=%+.2f after %d steps\n", Frame(),
                        name().c_str(), p.x, steps);
        }
        transform().SetPosition(p);
    }

  private:
    static unsigned long long Frame() { return (unsigned long long)Time::FrameCount(); }
    void Walk() { skeleton_->SetAnimation(0, "walk", true); }
    Skeleton2D* skeleton_ = nullptr;
};

// Plays a one-shot on a track above the walk every `period` seconds.
class Wince : public Component {
    EF_COMPONENT(Wince)
  public:
    float period = 2.5f;  // seconds
    void Update() override {
        timer_ += Time::DeltaTime();
        if (timer_ < period) return;
        timer_ = 0;
        if (auto* sk = gameObject().GetComponent<Skeleton2D>()) {
            SkeletonTrack* t = sk->SetAnimation(1, "hurt", false);
            if (t) t->onComplete = [sk](SkeletonTrack&) { sk->ClearTrack(1); };
        }
    }

  private:
    float timer_ = 0;
};

Skeleton2D* AddWalker(Scene& s, const char* name, const char* skin, float x, float speed) {
    GameObject* go = s.CreateGameObject(name);
    go->transform().SetPosition({x, -1.5f, 0});
    auto* sk = go->AddComponent<Skeleton2D>();
    sk->initialSkin = skin;
    sk->defaultMix = 0.1f;  // seconds: walk and jump blend instead of popping
    sk->sortingOrder = 2;
    sk->Load("test/walker");
    auto* pacer = go->AddComponent<Pacer>();
    pacer->speed = speed;
    return sk;
}

void AddPortrait(Scene& s) {
    GameObject* go = s.CreateGameObject("Canvas");
    auto* root = go->AddComponent<ui::RectTransform>();
    go->AddComponent<ui::Canvas>();
    go->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1;
    ui::RectTransform* frame = ui::RectTransform::Create("PortraitFrame", root);
    frame->Place({0, 0}, {260, 300}, {40, 740}, {0, 0});
    auto* back = frame->gameObject().AddComponent<ui::Image>();
    back->color = {0, 0, 0, 0.45f};
    back->raycastTarget = false;
    ui::RectTransform* inner = ui::RectTransform::Create("Portrait", frame);
    inner->Place({0, 0}, {260, 260}, {0, 20}, {0, 0});
    auto* portrait = inner->gameObject().AddComponent<ui::SkeletonImage>();
    portrait->initialSkin = "Char/B2+Weapon/S1";
    portrait->initialAnimation = "idle";
    portrait->raycastTarget = false;
    portrait->Load("test/walker");
}

Status BuildScene(Scene& s) {
    examples::AddCamera(s, {0, 0, -10}, 2.4f, {0.12f, 0.15f, 0.22f, 1});
    examples::AddSprite(s, "Ground", "art/engine/examples/ground", {0, -1.75f, 0}, 0, "Ground")
        ->transform()
        .SetLocalScale({9, 1, 1});
    AddWalker(s, "Boy", "Char/B1+Weapon/S1", -2, 1.1f);
    Skeleton2D* girl = AddWalker(s, "Girl", "Char/G1", 1, 0.8f);
    girl->gameObject().AddComponent<Wince>();
    girl->sortingOrder = 1;  // the boy walks in front of her
    AddPortrait(s);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_skeleton");
    if (!options) return 2;
    examples::ExampleHost host;
    Status started = host.Start(*options, "Skeleton", BuildScene);
    if (!started) {
        std::fprintf(stderr, "%s\n", started.error().c_str());
        return 1;
    }
    return host.Run();
}
