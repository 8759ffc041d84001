// example_physics: crates tumble down a tilted plank onto the ground and into a pool of water.
// The pool is a trigger: it lights up while something is in it and prints who comes and goes.
// Every second the example prints where the crates are and what a ray straight down meets.
//
//   example_physics                     a 1280x720 window until closed (headless without one)
//   example_physics --headless --frames N [--screenshot FILE]
//                                       N frames of 1/60 s without a window
#include <cstdio>
#include <string>
#include <vector>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

using namespace ef;

namespace {

constexpr int kCrates = 8;
constexpr float kReportEvery = 1.0f;  // seconds
constexpr Vec2 kRayOrigin{4, 5};      // world units; the ray points straight down
constexpr Color kWater{1, 1, 1, 0.7f};
constexpr Color kWaterInUse{0.6f, 1, 0.7f, 0.8f};

// The pool: counts what is inside, tints the water while anything is, and says who came and went.
class Pool : public Component {
    EF_COMPONENT(Pool)
  public:
    void OnTriggerEnter2D(Collider2D& other) override {
        ++inside_;
        Say("falls into", other);
        Tint();
    }
    void OnTriggerExit2D(Collider2D& other) override {
        --inside_;
        Say("leaves", other);
        Tint();
    }

  private:
    void Say(const char* what, Collider2D& other) const {
        std::printf("t=%.2fs  %s %s the pool (%d inside)\n", Time::SinceStart(),
                    other.gameObject().name.c_str(), what, inside_);
    }
    void Tint() {
        if (auto* sr = gameObject().GetComponent<SpriteRenderer>())
            sr->color = inside_ > 0 ? kWaterInUse : kWater;
    }
    int inside_ = 0;
};

// Casts a ray down every frame and draws it to what it meets; prints the crates and the ray's hit
// every kReportEvery seconds of game time.
class Report : public Component {
    EF_COMPONENT(Report)
  public:
    std::vector<Ref<GameObject>> crates;
    Ref<LineRenderer> ray;
    void Update() override {
        const RaycastHit2D hit = Physics2D::Raycast(kRayOrigin, {0, -1});
        const Vec2 end = hit ? hit.point : Vec2{kRayOrigin.x, -5};
        const std::string met = hit ? hit.collider->gameObject().name : std::string();
        if (ray) ray->SetPositions({Vec3{kRayOrigin.x, kRayOrigin.y, 0}, Vec3{end.x, end.y, 0}});
        next_ -= Time::DeltaTime();
        if (next_ > 0) return;
        next_ += kReportEvery;
        std::printf("t=%.2fs ", Time::SinceStart());
        for (const Ref<GameObject>& c : crates) {
            if (!c) continue;
            const Vec3 p = c->transform().position();
            std::printf(" %s(%.2f, %.2f)", c->name.c_str(), p.x, p.y);
        }
        if (!met.empty()) std::printf("  the ray meets %s at y=%.2f", met.c_str(), end.y);
        std::printf("\n");
    }

  private:
    float next_ = 0;
};

GameObject* AddCrate(Scene& s, const std::string& name, Vec2 at, float degrees) {
    SpriteRenderer* sr =
        examples::AddSprite(s, name.c_str(), "art/engine/examples/crate", {at.x, at.y, 0}, 1);
    GameObject& o = sr->gameObject();
    o.transform().SetRotation(degrees);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();  // 1 x 1, the crate art's size
    return &o;
}

Status Build(Scene& s) {
    examples::AddCamera(s, {0, 0, -10}, 5, {0.16f, 0.2f, 0.3f, 1});

    // Ground: its top at y = -3.5.
    SpriteRenderer* ground =
        examples::AddSprite(s, "Ground", "art/engine/examples/ground", {0, -4.25f, 0}, 0, "Ground");
    ground->drawMode = SpriteDrawMode::Tiled;
    ground->size = {18, 1.5f};
    ground->gameObject().AddComponent<BoxCollider2D>()->SetSize({18, 1.5f});

    // A plank tilted down to the right, steep enough for crates to slide; the object's scale
    // stretches its collider with the art. A wall at the right end keeps crates in view.
    SpriteRenderer* plank =
        examples::AddSprite(s, "Plank", "art/engine/examples/crate", {-3, -0.5f, 0}, 0);
    plank->transform().SetLocalScale({5, 0.3f, 1});
    plank->transform().SetRotation(-25);
    plank->gameObject().AddComponent<BoxCollider2D>();
    SpriteRenderer* wall =
        examples::AddSprite(s, "Wall", "art/engine/examples/crate", {8.5f, -1.5f, 0}, 0);
    wall->transform().SetLocalScale({0.5f, 4, 1});
    wall->gameObject().AddComponent<BoxCollider2D>();

    // The pool: water art 2 x 0.5 scaled twice, sitting on the ground, and a trigger its size.
    SpriteRenderer* water =
        examples::AddSprite(s, "Pool", "art/engine/examples/water", {4.5f, -3.0f, 0}, 2);
    water->transform().SetLocalScale({2, 2, 1});
    water->color = kWater;
    auto* zone = water->gameObject().AddComponent<BoxCollider2D>();
    zone->SetSize({2, 0.5f});
    zone->SetTrigger(true);
    water->gameObject().AddComponent<Pool>();

    auto* report = s.CreateGameObject("Report")->AddComponent<Report>();
    auto* ray = report->gameObject().AddComponent<LineRenderer>();
    ray->SetWidth(0.04f);
    ray->SetColor({1, 0.9f, 0.3f, 1});
    report->ray = ray;
    for (int i = 0; i < kCrates; ++i) {
        // Half land on the plank and slide off towards the pool; half drop straight in.
        const bool onPlank = i % 2 == 0;
        const Vec2 at = onPlank ? Vec2{-4.5f + 0.4f * i, 2.0f + 1.1f * i}
                                : Vec2{3.6f + 0.3f * i, 1.0f + 1.1f * i};
        report->crates.push_back(AddCrate(s, "Crate" + std::to_string(i), at, 10.0f * i));
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_physics");
    if (!options) return 2;
    examples::ExampleHost host;
    PhysicsSystem physics(host.runtime());  // before the scene loads
    if (Status st = host.Start(*options, "Physics", Build); !st) {
        std::fprintf(stderr, "example_physics: %s\n", st.error().c_str());
        return 1;
    }
    return host.Run();
}
