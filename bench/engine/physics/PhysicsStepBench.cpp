// One physics step of a level-sized world through our wrapper (sync, effectors, simulate, write
// back, contact dispatch) against the same bodies stepped in a bare b2World.
// The world: a 100 x 40 tile room whose solid cells (walls, ceiling, a stepped floor, pillars and
// twelve floating ledges) are merged into rectangles as the level builder does, one
// BoxCollider2D each on one terrain object (bare: one static body with a box fixture each); two
// capsule characters walking back and forth; 30 boxes in stacks; 50 trigger pickups along the
// floor, which the characters walk through; three chain bridges of eight hinged planks hanging
// in a shallow V between their pinned ends, as the bridge prefab lays them. Target: ours
// within 1.3x of bare (release build).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using ef::Vec2;

constexpr float kStep = 0.02f;      // seconds
constexpr int kSettleSteps = 200;   // before timing: boxes land, characters start walking
constexpr float kWalkSpeed = 4.0f;  // m/s
constexpr int kStepsPerTurn = 100;  // characters turn every 2 s
constexpr int kColumns = 100, kRows = 40;

struct Rect {
    Vec2 center, size;  // metres
};

struct Level {
    std::vector<Rect> terrain;       // merged solid tiles
    std::vector<Vec2> boxes;         // 1 x 1 m
    std::vector<Vec2> triggers;      // 0.5 x 0.5 m
    std::array<Vec2, 2> characters;  // capsules 0.8 x 1.6 m
    std::vector<Vec2> bridges;       // left ends of kPlanks planks of 0.5 x 0.16 m
};

constexpr int kPlanks = 8;
constexpr float kPlankLength = 0.5f;  // m
constexpr float kPlankTilt = 0.21f;   // radians each half of the V leans

// Centre, turn and left end of plank i of a bridge whose left end is at `b`.
struct PlankPose {
    Vec2 center;
    float angle;  // radians
    Vec2 left;
};
PlankPose PlankAt(Vec2 b, int i) {
    const float dx = kPlankLength * std::cos(kPlankTilt), dy = kPlankLength * std::sin(kPlankTilt);
    const bool down = i < kPlanks / 2;
    const float depth = down ? i : kPlanks - i;  // ends of the V above plank i's left end
    const Vec2 left{b.x + i * dx, b.y - depth * dy};
    const Vec2 center{left.x + dx * 0.5f, left.y + (down ? -dy : dy) * 0.5f};
    return {center, down ? -kPlankTilt : kPlankTilt, left};
}

int FloorHeight(int column) {  // solid rows from the bottom
    int h = 2;
    if (column >= 30 && column < 40) h += 1;
    if (column >= 60 && column < 64) h += 2;
    return h;
}

// Row 0 is the bottom row.
std::vector<uint8_t> SolidCells() {
    std::vector<uint8_t> solid(kColumns * kRows, 0);
    auto set = [&](int x, int y) { solid[y * kColumns + x] = 1; };
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < FloorHeight(x); ++y) set(x, y);
        set(x, kRows - 1);
    }
    for (int y = 0; y < kRows; ++y) set(0, y), set(kColumns - 1, y);
    for (int k = 0; k < 12; ++k)  // ledges, five tiles wide
        for (int x = 5 + k * 8; x < 10 + k * 8; ++x) set(x, 10 + (k % 3) * 6);
    for (int x : {20, 21, 45, 46})  // two pillars
        for (int y = 2; y < 6; ++y) set(x, y);
    return solid;
}

// The widest run first, grown upwards while the rows above match: what the level builder does.
std::vector<Rect> MergeCells(std::vector<uint8_t> solid) {
    std::vector<Rect> out;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            if (!solid[y * kColumns + x]) continue;
            int w = 1;
            while (x + w < kColumns && solid[y * kColumns + x + w]) ++w;
            int h = 1;
            for (bool grow = true; grow && y + h < kRows; h += grow) {
                for (int i = 0; i < w && grow; ++i) grow = solid[(y + h) * kColumns + x + i];
            }
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) solid[(y + j) * kColumns + x + i] = 0;
            out.push_back({{x + w * 0.5f, y + h * 0.5f}, {float(w), float(h)}});
        }
    return out;
}

Level MakeLevel() {
    Level l;
    l.terrain = MergeCells(SolidCells());
    for (int i = 0; i < 30; ++i) {
        const float x = 70.5f + (i % 10) * 2.5f;
        l.boxes.push_back({x, FloorHeight(int(x)) + 0.5f + (i / 10) * 1.05f});
    }
    for (int i = 0; i < 50; ++i) {  // at the characters' chest height, left of the boxes
        const float x = 2.5f + i * 1.3f;
        l.triggers.push_back({x, FloorHeight(int(x)) + 1.2f});
    }
    l.characters = {Vec2{10, 3.0f}, Vec2{50, 3.0f}};
    l.bridges = {Vec2{15, 12}, Vec2{25, 14}, Vec2{45, 12}};
    return l;
}

float Walk(int step, int who) {
    const bool right = ((step / kStepsPerTurn) + who) % 2 == 0;
    return right ? kWalkSpeed : -kWalkSpeed;
}

// --- Our wrapper ------------------------------------------------------------------------------

// What a character controller listens to (its body of work is the game's, not measured here).
struct Feet : ef::Component {
    EF_COMPONENT(Feet)
    int touching = 0;
    void OnCollisionStay2D(const ef::Collision2D&) override { ++touching; }
    void OnTriggerEnter2D(ef::Collider2D&) override { ++touching; }
};

// What a coin listens to.
struct Coin : ef::Component {
    EF_COMPONENT(Coin)
    int picked = 0;
    void OnTriggerEnter2D(ef::Collider2D&) override { ++picked; }
};

struct OurWorld {
    ef::Runtime runtime;
    ef::PhysicsSystem physics{runtime};
    std::array<ef::Rigidbody2D*, 2> characters{};
    ef::PhysicsWorld2D* world = nullptr;
    int step = 0;

    explicit OurWorld(const Level& l) {
        runtime.scenes().Register(0, "Level", [&](ef::Scene& s) {
            ef::GameObject* terrain = s.CreateGameObject("TileCollision");
            terrain->tag = "Ground";
            terrain->layer = 10;
            for (const Rect& r : l.terrain) {
                auto* box = terrain->AddComponent<ef::BoxCollider2D>();
                box->SetSize(r.size);
                box->SetOffset(r.center);
            }
            for (Vec2 b : l.boxes) {
                ef::GameObject* o = s.CreateGameObject("Box");
                o->transform().SetPosition({b.x, b.y, 0});
                o->AddComponent<ef::Rigidbody2D>();
                o->AddComponent<ef::BoxCollider2D>();
            }
            for (Vec2 t : l.triggers) {
                ef::GameObject* o = s.CreateGameObject("Pickup");
                o->transform().SetPosition({t.x, t.y, 0});
                auto* c = o->AddComponent<ef::BoxCollider2D>();
                c->SetSize({0.5f, 0.5f});
                c->SetTrigger(true);
                o->AddComponent<Coin>();
            }
            for (int i = 0; i < 2; ++i) {
                ef::GameObject* o = s.CreateGameObject("Character");
                o->transform().SetPosition({l.characters[i].x, l.characters[i].y, 0});
                characters[i] = o->AddComponent<ef::Rigidbody2D>();
                characters[i]->SetFreezeRotation(true);
                o->AddComponent<ef::CapsuleCollider2D>()->SetSize({0.8f, 1.6f});
                o->AddComponent<Feet>();
            }
            for (Vec2 b : l.bridges) {
                ef::Rigidbody2D* previous = nullptr;
                for (int i = 0; i < kPlanks; ++i) {
                    ef::GameObject* o = s.CreateGameObject("Plank");
                    const PlankPose p = PlankAt(b, i);
                    o->transform().SetPosition({p.center.x, p.center.y, 0});
                    o->transform().SetRotation(p.angle * ef::kRad2Deg);
                    auto* body = o->AddComponent<ef::Rigidbody2D>();
                    o->AddComponent<ef::BoxCollider2D>()->SetSize({kPlankLength, 0.16f});
                    auto* hinge = o->AddComponent<ef::HingeJoint2D>();
                    hinge->anchor = {-kPlankLength * 0.5f, 0};
                    hinge->connectedBody = previous;
                    if (i == kPlanks - 1)
                        o->AddComponent<ef::HingeJoint2D>()->anchor = {kPlankLength * 0.5f, 0};
                    previous = body;
                }
            }
            return ef::Status{};
        });
        (void)runtime.scenes().LoadSceneImmediate(0);
        world = physics.ActiveWorld();
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        for (int i = 0; i < 2; ++i)
            characters[i]->SetVelocity({Walk(step, i), characters[i]->velocity().y});
        world->Step(kStep);
        ++step;
    }
};

// --- Bare Box2D -------------------------------------------------------------------------------

struct BareWorld {
    b2World world{{0, -9.81f}};
    std::array<b2Body*, 2> characters{};
    int step = 0;

    static void UnitMass(b2Body* b) {
        b2MassData md;
        b->GetMassData(&md);
        md.I *= 1.0f / md.mass;
        md.mass = 1.0f;
        b->SetMassData(&md);
    }

    explicit BareWorld(const Level& l) {
        b2BodyDef sd;
        b2Body* ground = world.CreateBody(&sd);
        for (const Rect& r : l.terrain) {
            b2PolygonShape box;
            box.SetAsBox(r.size.x * 0.5f, r.size.y * 0.5f, {r.center.x, r.center.y}, 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            ground->CreateFixture(&fd);
        }
        for (Vec2 b : l.boxes) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = {b.x, b.y};
            d.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            UnitMass(body);
        }
        for (Vec2 t : l.triggers) {
            sd.position = {t.x, t.y};
            b2Body* body = world.CreateBody(&sd);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.isSensor = true;
            body->CreateFixture(&fd);
        }
        for (int i = 0; i < 2; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = {l.characters[i].x, l.characters[i].y};
            d.fixedRotation = true;
            d.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape middle;
            middle.SetAsBox(0.4f, 0.4f);
            b2CircleShape top, bottom;
            top.m_radius = bottom.m_radius = 0.4f;
            top.m_p = {0, 0.4f};
            bottom.m_p = {0, -0.4f};
            for (const b2Shape* s :
                 {static_cast<const b2Shape*>(&middle), static_cast<const b2Shape*>(&top),
                  static_cast<const b2Shape*>(&bottom)}) {
                b2FixtureDef fd;
                fd.shape = s;
                fd.density = 1;
                fd.friction = 0.4f;
                body->CreateFixture(&fd);
            }
            UnitMass(body);
            characters[i] = body;
        }
        for (Vec2 b : l.bridges) {
            b2Body* previous = ground;
            for (int i = 0; i < kPlanks; ++i) {
                b2BodyDef d;
                d.type = b2_dynamicBody;
                const PlankPose p = PlankAt(b, i);
                d.position = {p.center.x, p.center.y};
                d.angle = p.angle;
                d.angularDamping = 0.05f;
                b2Body* body = world.CreateBody(&d);
                b2PolygonShape plank;
                plank.SetAsBox(kPlankLength * 0.5f, 0.08f);
                b2FixtureDef fd;
                fd.shape = &plank;
                fd.density = 1;
                fd.friction = 0.4f;
                body->CreateFixture(&fd);
                UnitMass(body);
                b2RevoluteJointDef jd;
                jd.Initialize(previous, body, {p.left.x, p.left.y});
                world.CreateJoint(&jd);
                if (i == kPlanks - 1) {
                    const Vec2 end = PlankAt(b, kPlanks).left;
                    jd.Initialize(ground, body, {end.x, end.y});
                    world.CreateJoint(&jd);
                }
                previous = body;
            }
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        for (int i = 0; i < 2; ++i)
            characters[i]->SetLinearVelocity({Walk(step, i), characters[i]->GetLinearVelocity().y});
        world.Step(kStep, 8, 3);
        ++step;
    }
};

const Level& TheLevel() {
    static const Level level = MakeLevel();
    return level;
}

void BM_StepOurWrapper(benchmark::State& state) {
    OurWorld w(TheLevel());
    for (auto _ : state) w.Step();
    state.counters["bodies"] = double(w.world->bodyCount());
    state.counters["colliders"] = double(w.world->colliderCount());
}
BENCHMARK(BM_StepOurWrapper)->Unit(benchmark::kMicrosecond);

// The same with the phases timed (a clock read each, so slower overall): where the time goes.
void BM_StepOurWrapperPhases(benchmark::State& state) {
    OurWorld w(TheLevel());
    w.world->SetProfiling(true);
    ef::PhysicsProfile sum;
    for (auto _ : state) {
        w.Step();
        const ef::PhysicsProfile& p = w.world->profile();
        sum.sync += p.sync;
        sum.effectors += p.effectors;
        sum.simulate += p.simulate;
        sum.writeBack += p.writeBack;
        sum.dispatch += p.dispatch;
    }
    const double us = 1000.0 / double(state.iterations());  // ms per step -> us per step
    state.counters["sync_us"] = sum.sync * us;
    state.counters["simulate_us"] = sum.simulate * us;
    state.counters["writeBack_us"] = sum.writeBack * us;
    state.counters["dispatch_us"] = sum.dispatch * us;
}
BENCHMARK(BM_StepOurWrapperPhases)->Unit(benchmark::kMicrosecond);

void BM_StepBareBox2D(benchmark::State& state) {
    BareWorld w(TheLevel());
    for (auto _ : state) w.Step();
    state.counters["bodies"] = double(w.world.GetBodyCount());
}
BENCHMARK(BM_StepBareBox2D)->Unit(benchmark::kMicrosecond);

// Both worlds in turns of kBlock steps, so that a busy machine slows both alike; the fastest
// block of each stands for its cost (the least disturbed by other processes).
void BM_StepInterleaved(benchmark::State& state) {
    constexpr int kBlock = 50;
    OurWorld ours(TheLevel());
    BareWorld bare(TheLevel());
    double bestOurs = 1e30, bestBare = 1e30;  // seconds per step
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) ours.Step();
        const auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) bare.Step();
        const auto t2 = Clock::now();
        bestOurs = std::min(bestOurs, std::chrono::duration<double>(t1 - t0).count() / kBlock);
        bestBare = std::min(bestBare, std::chrono::duration<double>(t2 - t1).count() / kBlock);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["ours_us"] = bestOurs * 1e6;
    state.counters["bare_us"] = bestBare * 1e6;
    state.counters["ratio"] = bestOurs / bestBare;
}
BENCHMARK(BM_StepInterleaved)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the two step times side by side and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name))
                perStep_[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                perStep_[r.run_name.function_name] = r.GetAdjustedRealTime();
                medians_.insert(r.run_name.function_name);
            }
            // In turns: the median over repetitions when there is one, else the single run.
            if (r.counters.count("ours_us") &&
                (r.run_type == Run::RT_Iteration ? !interleavedMedian_
                                                 : r.aggregate_name == "median")) {
                interleavedOurs_ = r.counters.at("ours_us");
                interleavedBare_ = r.counters.at("bare_us");
                interleaved_ = true;
                interleavedMedian_ = r.run_type == Run::RT_Aggregate;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = perStep_.find("BM_StepOurWrapper"),
                   bare = perStep_.find("BM_StepBareBox2D");
        if (ours != perStep_.end() && bare != perStep_.end())
            std::printf(
                "\none step: ours %.1f us, bare Box2D %.1f us, ratio %.2fx (target 1.30x)\n",
                ours->second, bare->second, ours->second / bare->second);
        if (interleaved_)
            std::printf(
                "\nin turns, fastest blocks: ours %.1f us, bare Box2D %.1f us, ratio %.2fx\n",
                interleavedOurs_, interleavedBare_, interleavedOurs_ / interleavedBare_);
    }

  private:
    std::map<std::string, double> perStep_;
    std::set<std::string> medians_;
    bool interleaved_ = false, interleavedMedian_ = false;
    double interleavedOurs_ = 0, interleavedBare_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
