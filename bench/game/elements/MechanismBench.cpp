// The mechanisms and hazards at work, in the real game without a window, sound or drawing:
//   BM_SimulateLevel/N     level N (11 .. 49) played by its solution: game frames simulated per
//                          second of real time, the level's build left out, every beam casting
//                          each frame (target: at least 20,000 on one core)
//   BM_SimulateShowcase/S  the same for a showcase: the mechanisms and hazards, or the light
//                          beams and ice, every element of the family in one map
//   BM_BuildLevel/N, BM_BuildShowcase
//                          building the level's scene from its map, with everything the game
//                          puts around it (target: under 20 ms)
//   BM_ShowcaseStep        one physics step of the showcase's world through our wrapper against
//                          the same bodies, fixtures and joints copied into a bare b2World, in
//                          turns of 50 steps, the fastest block of each standing for its cost;
//                          the two characters walk back and forth (target: ratio at most 1.3)
// Each run is a new player (a store in memory). Release build.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameScenes.hpp"
#include "game/GameStart.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/LevelSolution.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "game/services/API.hpp"
#include "game/services/ServicesSystem.hpp"

namespace {

namespace fs = std::filesystem;
using namespace ef;

constexpr const char* kShowcase = "showcase_mechanisms";  // the one stepped bare below
// One step length for both worlds in BM_ShowcaseStep, so that their costs compare step for step.
constexpr float kStep = game::kGameFrameSeconds;

// The game as the application starts it headless, on a store in memory, in one map.
class Host {
  public:
    // `level` 0: the showcase `showcase`. `withSolution`: its solution plays from the first frame.
    Host(int level, bool withSolution, const char* showcase = kShowcase)
        : level_(level), showcase_(showcase) {
        // The content root comes first: the layer names below are read through paths::Content. The
        // process id in the save folder's name keeps two benchmark processes running at once
        // apart.
        paths::SetContentRoot(EF_BENCH_CONTENT_DIR);
        paths::SetSaveFolder(fs::temp_directory_path() /
                             ("ef-bench-mechanisms-" + std::to_string(::getpid())));
        store_ = SettingsStore::OpenInMemory();
        // Prefs gets a bare pointer while store_ keeps the ownership, so the destructor has to
        // uninstall it before the store goes.
        Prefs::Install(store_.get());
        AudioOutput::Open(/*silent=*/true);
        rt_.AddSystem(&tweens_, TweenSystem::kOrder);
        rt_.AddSystem(&animation_, AnimationSystem::kOrder);
        rt_.AddSystem(&skeletons_, SkeletonSystem::kOrder);
        rt_.AddSystem(&audio_, 300);
        (void)LayerMask::LoadNames(paths::Content("physics/layers.json").string());
        game::InstallGame();
        services_ = std::make_unique<game::ServicesSystem>(rt_);
        // These flags are static and outlive a Host. One process builds many hosts in turn, so
        // each sets them back to start as a new player would.
        game::SceneMgr::isLoading = false;
        game::MainMenuFlags::Reset();
        game::RegisterGameScenes(rt_.scenes());
        const fs::path map = level ? game::LevelSceneLoader::MapPath(level)
                                   : *game::LevelSceneLoader::NamedMapPath(showcase_);
        if (level) {
            game::GameConfig::SetCurrentLevel(level);
        } else {
            game::GameConfig::SetCurrentLevel(game::LevelSceneLoader::kNamedMapLevel);
            // Load() asks for the scene by this same name, so it has to be registered before the
            // first load.
            rt_.scenes().RegisterNamed(game::LevelSceneLoader::NamedMapScene(showcase_),
                                       game::LevelSceneLoader::NamedMapBuilder(map));
        }
        if (withSolution) {
            const fs::path file = level ? game::LevelSceneLoader::SolutionPath(level)
                                        : game::LevelSceneLoader::NamedSolutionPath(map);
            auto solution = game::LevelSolution::Load(file);
            if (!solution) {
                error_ = solution.error();
                return;
            }
            // The run is shared: the loader gets one pointer and this host keeps the other,
            // through which finished() and won() read the outcome. It is handed over before
            // Load(), so it is in place when the scene is built.
            run_ = std::make_shared<game::SolutionRun>();
            run_->solution = solution.take();
            run_->level = level;
            game::LevelSceneLoader::SetSolutionRun(run_);
        }
        if (Status s = Load(); !s) {
            // A failure leaves a constructed Host with its message in error_. Callers have to
            // check error() before they step it.
            error_ = s.error();
            return;
        }
        GameObject* api = GameObject::Create("API");
        api->AddComponent<game::API>();
    }
    // The order matters. The scenes go first, while the systems, the services and the store their
    // objects may use still exist. Prefs is cleared last, before the members are destroyed and
    // store_ with them.
    ~Host() {
        rt_.scenes().UnloadAll();
        game::LevelSceneLoader::SetSolutionRun(nullptr);
        services_.reset();
        AudioOutput::Close();
        Prefs::Install(nullptr);
    }

    Status Load() {
        // A level's scene index is its number plus one, so level 11 loads scene 12. Level 0 goes
        // by the showcase's name instead.
        return level_ ? rt_.scenes().LoadSceneImmediate(level_ + 1)
                      : rt_.scenes().LoadSceneImmediate(
                            game::LevelSceneLoader::NamedMapScene(showcase_));
    }
    void Frame() { rt_.Frame(rt_.headlessFrameTime()); }
    // Without a solution there is no run, and this stays false however many frames pass.
    bool finished() const { return run_ && run_->outcome.Finished(); }
    bool won() const { return run_ && run_->outcome.won; }
    const std::string& error() const { return error_; }
    // Looked up on each call, and null when there is no active world, so callers test it.
    PhysicsWorld2D* world() { return physics_.ActiveWorld(); }

  private:
    int level_;
    // Only the pointer is kept, so the text has to outlive the host. The callers pass string
    // literals.
    const char* showcase_;
    std::unique_ptr<SettingsStore> store_;
    // Declared ahead of the systems that take it by reference, so it is built before them and
    // destroyed after them. The store stands above it and lasts longer still.
    Runtime rt_{game::GameRuntimeOptions()};
    // Declared above the input, interface and physics systems, it would outlive them if left to
    // member order; the destructor resets it by hand to end it earlier.
    std::unique_ptr<game::ServicesSystem> services_;
    InputSystem input_{rt_};
    ui::UiSystem ui_{rt_};
    TweenSystem tweens_;
    AnimationSystem animation_;
    SkeletonSystem skeletons_;
    PhysicsSystem physics_{rt_};
    AudioSystem audio_;
    std::shared_ptr<game::SolutionRun> run_;
    std::string error_;
};

// Frames of a level played by its solution; a finished run starts again (outside the timing).
void Simulate(benchmark::State& state, int level, const char* showcase = kShowcase) {
    log::SetConsoleEnabled(false);
    // Held by pointer so that a finished game can be replaced by a new one in the middle of the
    // loop.
    auto host = std::make_unique<Host>(level, true, showcase);
    if (!host->error().empty()) {
        state.SkipWithError(host->error().c_str());
        return;
    }
    // Only finished runs count here: one still being played when the iterations end leaves it
    // unchanged.
    bool allWon = true;
    for (auto _ : state) {
        host->Frame();
        if (host->finished()) {
            state.PauseTiming();
            allWon = allWon && host->won();
            // The old host has to be gone before the next is built. Both install the same
            // process-wide Prefs, audio output and solution run, so a late destructor would clear
            // what the new host had just set.
            host.reset();
            host = std::make_unique<Host>(level, true, showcase);
            state.ResumeTiming();
        }
    }
    // An iteration is one game frame, so iterations over measured time is the rate: 40,000 in 2 s
    // give 20,000.
    state.counters["game frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // A lost run is reported as an error, so a solution that no longer fits its level does not
    // pass for a plain speed figure.
    if (!allWon) state.SkipWithError("the solution did not win");
}

void BM_SimulateLevel(benchmark::State& state) {
    Simulate(state, int(state.range(0)));
}
// Both ends are included: 39 levels, each a benchmark of its own.
BENCHMARK(BM_SimulateLevel)->DenseRange(11, 49)->Unit(benchmark::kMicrosecond);

void BM_SimulateShowcase(benchmark::State& state, const char* showcase) {
    // Level 0 makes Host take the showcase by name.
    Simulate(state, 0, showcase);
}
BENCHMARK_CAPTURE(BM_SimulateShowcase, mechanisms, "showcase_mechanisms")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimulateShowcase, light_ice, "showcase_light_ice")
    ->Unit(benchmark::kMicrosecond);

void Build(benchmark::State& state, int level, const char* showcase = kShowcase) {
    log::SetConsoleEnabled(false);
    // The constructor already loads the scene once, so a map that cannot be built is caught before
    // timing and the loop measures repeated loads. Nothing is unloaded in between: what the load
    // does with the standing scene is part of the time.
    Host host(level, false, showcase);
    if (!host.error().empty()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (Status s = host.Load(); !s) {
            state.SkipWithError(s.error().c_str());
            return;
        }
    }
}

void BM_BuildLevel(benchmark::State& state) {
    Build(state, int(state.range(0)));
}
BENCHMARK(BM_BuildLevel)->DenseRange(11, 49)->Unit(benchmark::kMillisecond);

void BM_BuildShowcase(benchmark::State& state, const char* showcase) {
    Build(state, 0, showcase);
}
BENCHMARK_CAPTURE(BM_BuildShowcase, mechanisms, "showcase_mechanisms")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildShowcase, light_ice, "showcase_light_ice")->Unit(benchmark::kMillisecond);

// --- The showcase's world, bare ---------------------------------------------------------------

// Every body, fixture and revolute joint of `from`, as they stand, in a world of their own.
struct BareCopy {
    b2World world;
    // From each original body to its copy. The joints find their two ends through it, and
    // BM_ShowcaseStep finds the characters' copies.
    std::map<const b2Body*, b2Body*> bodies;

    // Works in two passes, because a joint needs both of its bodies to exist: first the bodies
    // with their fixtures, then the joints that link them.
    explicit BareCopy(b2World& from) : world(from.GetGravity()) {
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.gravityScale = b->GetGravityScale();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.awake = b->IsAwake();
            d.allowSleep = b->IsSleepingAllowed();
            d.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                // Box2D clones the shape in CreateFixture, so the two worlds share none.
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
            b2MassData md;
            b->GetMassData(&md);
            // Creating fixtures recomputes a body's mass from their densities, which would lose a
            // mass set directly on the original. The original's mass, centre and inertia are
            // therefore put back after the last fixture. Box2D takes mass data for dynamic bodies
            // only.
            if (d.type == b2_dynamicBody) copy->SetMassData(&md);
            bodies[b] = copy;
        }
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            // The type test is what makes the cast below valid.
            if (j->GetType() != e_revoluteJoint) continue;
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef jd;
            jd.bodyA = bodies.at(r->GetBodyA());
            jd.bodyB = bodies.at(r->GetBodyB());
            jd.localAnchorA = r->GetLocalAnchorA();
            jd.localAnchorB = r->GetLocalAnchorB();
            // Copied, not taken from the present pose, which would shift the limits. With a
            // reference of 0, limits of -0.5 and 0.5 and the bodies now 0.3 rad apart, a fresh
            // reference of 0.3 would allow -0.2 to 0.8.
            jd.referenceAngle = r->GetReferenceAngle();
            jd.enableLimit = r->IsLimitEnabled();
            jd.lowerAngle = r->GetLowerLimit();
            jd.upperAngle = r->GetUpperLimit();
            jd.enableMotor = r->IsMotorEnabled();
            jd.motorSpeed = r->GetMotorSpeed();
            jd.maxMotorTorque = r->GetMaxMotorTorque();
            jd.collideConnected = r->GetCollideConnected();
            world.CreateJoint(&jd);
        }
    }
};

// The speed depends on the step number and the walker alone, so both worlds get the same commands
// at the same step. In steps 0 to 99 walker 0 goes at +4 and walker 1 at -4; at step 100 both
// turn.
float Walk(int step, int who) {
    constexpr float kWalkSpeed = 4.0f;  // m/s
    constexpr int kStepsPerTurn = 100;  // a turn every 2 s
    return ((step / kStepsPerTurn) + who) % 2 == 0 ? kWalkSpeed : -kWalkSpeed;
}

void BM_ShowcaseStep(benchmark::State& state) {
    log::SetConsoleEnabled(false);
    constexpr int kBlock = 50;
    constexpr int kPlayedFrames = 900;  // the characters out on the course, the lifts swung
    Host host(0, true);
    if (!host.error().empty()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    // Stops early if the solution finishes first.
    for (int i = 0; i < kPlayedFrames && !host.finished(); ++i) host.Frame();
    PhysicsWorld2D* ours = host.world();
    if (!ours) {
        state.SkipWithError("the showcase has no physics world");
        return;
    }
    // The characters, in our world and in the copy.
    std::array<Rigidbody2D*, 2> oursWalk{};
    std::array<b2Body*, 2> bareWalk{};
    // Copied after the played frames and before any timed step, so both worlds start from the same
    // positions and velocities.
    BareCopy bare(ours->box2d());
    size_t n = 0;
    for (game::PlayerController* c :
         SceneManager::Instance()->FindObjectsOfType<game::PlayerController>()) {
        Rigidbody2D* rb = c->gameObject().GetComponent<Rigidbody2D>();
        // The wrapper stores its Rigidbody2D pointer in the body's user data, which ties a
        // component to its b2Body and so to the copy. A character without a Rigidbody2D is passed
        // over, and the bound on n keeps the arrays from overflowing.
        for (b2Body* b = ours->box2d().GetBodyList(); b && rb && n < 2; b = b->GetNext())
            if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) {
                oursWalk[n] = rb;
                bareWalk[n] = bare.bodies.at(b);
                ++n;
            }
    }
    if (n != 2) {
        state.SkipWithError("the showcase's two characters were not found");
        return;
    }
    // Counted apart so that each world walks through the same sequence: after one iteration both
    // stand at 50.
    int oursStep = 0, bareStep = 0;
    // Larger than any real step time, so the first block replaces both.
    double bestOurs = 1e30, bestBare = 1e30;  // seconds per step
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The two worlds take turns within one iteration, so a slow spell of the machine tends to
        // touch both.
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i, ++oursStep) {
            // Only the horizontal speed is set; the vertical one is kept, so gravity and contacts
            // still act on the characters.
            for (int w = 0; w < 2; ++w)
                oursWalk[w]->SetVelocity({Walk(oursStep, w), oursWalk[w]->velocity().y});
            ours->Step(kStep);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i, ++bareStep) {
            for (int w = 0; w < 2; ++w)
                bareWalk[w]->SetLinearVelocity(
                    {Walk(bareStep, w), bareWalk[w]->GetLinearVelocity().y});
            // 8 velocity and 3 position iterations of Box2D's solver.
            bare.world.Step(kStep, 8, 3);
        }
        const auto t2 = Clock::now();
        // Interruptions only add time, so the fastest block is the closest to the true cost. A
        // block of 1 ms is 20 µs a step.
        bestOurs = std::min(bestOurs, std::chrono::duration<double>(t1 - t0).count() / kBlock);
        bestBare = std::min(bestBare, std::chrono::duration<double>(t2 - t1).count() / kBlock);
        // Manual timing needs a time for each iteration. This one covers both blocks, 100 steps in
        // all, so the cost of one step is read from the counters below.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["bodies"] = double(ours->box2d().GetBodyCount());
    state.counters["joints"] = double(ours->box2d().GetJointCount());
    state.counters["ours_us"] = bestOurs * 1e6;
    state.counters["bare_us"] = bestBare * 1e6;
    // 26 µs against 20 µs gives 1.3, the target's limit.
    state.counters["ratio"] = bestOurs / bestBare;
}
BENCHMARK(BM_ShowcaseStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
