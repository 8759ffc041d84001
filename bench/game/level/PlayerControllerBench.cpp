// The frame of a small level with both characters: the fire character runs back and forth
// and jumps while the ice character stands; each frame is exactly one physics step (0.02 s).
// BM_TwoCharactersFrame is the whole frame (input, both controllers, animation requests,
// contacts, the step); BM_PhysicsStepOnly is the same scene with the controllers and their
// animation left out, so the difference is what the characters cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/FireController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerAnimationController.hpp"

namespace {

using namespace ef;
using namespace ef::game;

// Both numbers are also shift counts for the controllers' masks: 1 << 9 is 512 and 1 << 10 is
// 1024, so ground and box together make 1536.
constexpr int kBoxLayer = 9, kGroundLayer = 10;

// Builds the skeleton text in memory: two names times eight states give 16 animations of 0.4 s,
// such as "boy_run". The prefixes must match the nameChar values set in Character().
std::shared_ptr<const SkeletonData> Skeleton() {
    std::string anims;
    for (const char* who : {"boy", "girl"})
        for (const char* s :
             {"idle", "run", "push", "push_2", "jump_up", "jump_down", "air_on", "air_off"}) {
            // The comma goes before every entry but the first, because JSON allows none after the
            // last.
            if (!anims.empty()) anims += ",";
            anims += std::string("\"") + who + "_" + s + "\": {\"duration\": 0.4}";
        }
    auto data =
        SkeletonData::Parse("bench_character",
                            R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {},
                                        "Char/B0": {}, "Char/G0": {}, "Weapon/S1": {}}, "animations": {)" +
                                anims + "}}");
    // A failed parse becomes a null pointer here, which Character() then hands to SetData().
    return data ? *data : nullptr;
}

// What the characters ask of the game around them goes nowhere: a bench measures the characters.
class QuietCoreServices final : public CoreServices {
  public:
    void LogEvent(const std::string&) override {}
    bool SplAdsShowed() override { return false; }
    void ResetAppOpenTimer() override {}
    void ShowMoreGames(std::function<void()>) override {}
    void HideBanner() override {}
    void PlayMusic(const std::string&) override {}
    void PlaySound(const std::string&) override {}
    void SetMasterVolume(float) override {}
    bool BackPressed() override { return false; }
    bool HasButton(GameObject&) override { return false; }
    void PressButton(GameObject&) override {}
    void OpenUrl(const std::string&) override {}
    void ExitTransition(std::function<void()> onEnded) override {
        // The end callback runs at once, so code waiting for the transition goes on in the same
        // call. The test is needed because calling an empty std::function throws.
        if (onEnded) onEnded();
    }
    bool UseAIG() override { return false; }
    bool InternetAvailable() override { return false; }
};

// Owns the whole small game for one benchmark. The runtime, the scene callback and the input
// sources hold addresses inside this object, so it must stay where it was built until its
// destructor has run.
struct Level {
    QuietCoreServices services;
    std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    // Physics and input are built on *rt, so they must be declared after it; members are
    // initialised in declaration order.
    std::unique_ptr<PhysicsSystem> physics = std::make_unique<PhysicsSystem>(*rt);
    std::unique_ptr<InputSystem> input = std::make_unique<InputSystem>(*rt);
    TweenSystem tweens;
    SkeletonSystem skeletons;
    std::shared_ptr<const SkeletonData> data = Skeleton();
    int frame = 0;

    // Preferences and services are installed before the scene loads, so they are already in place
    // when its components are created and first run.
    explicit Level(bool controllers) {
        log::SetConsoleEnabled(false);
        Prefs::Install(store.get());
        CoreServices::Install(&services);
        rt->AddSystem(&tweens, TweenSystem::kOrder);
        rt->AddSystem(&skeletons, SkeletonSystem::kOrder);
        rt->scenes().Register(0, "Bench", [this, controllers](Scene& s) {
            s.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
            // The ground is centred at y = -0.5 and is 1 high, so its top lies at y = 0, where
            // both characters are placed. The box spans x 3.5 to 4.5 on top of it, to the right of
            // the ice character at x = 2.
            Block(s, {0, -0.5f}, {30, 1}, kGroundLayer);
            Block(s, {4, 0.5f}, {1, 1}, kBoxLayer)->tag = "box";
            Character<FireController>(s, {-2, 0}, controllers);
            Character<IceController>(s, {2, 0}, controllers);
            return Status{};
        });
        if (Status st = rt->scenes().LoadSceneImmediate(0); !st)
            log::Errorf("bench level: {}", st.error());
        // Fifty steps of 0.02 s are one second of game time. They use up frames 0 to 49, so the
        // first measured frame is number 50, where the steered character turns left.
        for (int i = 0; i < 50; ++i) Step();  // settled, animations started
    }
    // The order matters: the two systems held by value leave the runtime while it still exists,
    // input and physics go before the runtime they refer to, and the process-wide services and
    // preferences are withdrawn only after the runtime is gone.
    ~Level() {
        rt->RemoveSystem(&tweens);
        rt->RemoveSystem(&skeletons);
        input.reset();
        physics.reset();
        rt.reset();
        // Listeners are shared by the whole process, and both benchmarks can run in one process,
        // so the next Level must not inherit them.
        EventDispatcher::ClearAllListener();
        CoreServices::Install(nullptr);
        Input::Reset();
        Prefs::Install(nullptr);
    }

    static GameObject* Block(Scene& s, Vec2 centre, Vec2 size, int layer) {
        GameObject* o = s.CreateGameObject("Block");
        o->layer = layer;
        o->transform().SetPosition({centre.x, centre.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }

    // The object stays inactive until its components and their fields are set, so it is activated
    // complete. T supplies the tag and the fire or ice choice through kTraits.
    template <typename T>
    void Character(Scene& s, Vec2 at, bool controllers) {
        GameObject* o = s.CreateGameObject(T::kTraits.tag);
        o->SetActive(false);
        o->tag = T::kTraits.tag;
        // Layer 8 is bit 256, which is not in the ground mask of 1536, so that mask does not take
        // one character for ground under the other.
        o->layer = 8;
        o->transform().SetPosition({at.x, at.y, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetFreezeRotation(true);
        body->SetGravityScale(2);
        auto* capsule = o->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({0.5f, 1.0f});
        // With a height of 1 and an offset of 0.5, the capsule's lower end sits at the object's
        // own position, level with the ground's top.
        capsule->SetOffset({0, 0.5f});
        auto* ske = o->AddComponent<Skeleton2D>();
        ske->player().SetData(data);
        // Body, capsule and skeleton exist in both variants; only the parts added here differ,
        // which is what makes the two benchmarks comparable.
        if (controllers) {
            auto* anim = o->AddComponent<PlayerAnimationController>();
            anim->nameChar = T::kTraits.isFire ? "boy" : "girl";
            anim->playerSkeleton = ske;
            o->AddComponent<BoxDetector>();
            T* c = o->AddComponent<T>();
            c->normalSpeed = 200;
            c->m_JumpForce = 7;
            c->m_WhatIsGround = (1 << kGroundLayer) | (1 << kBoxLayer);
            c->whatIsObstaclePush = 1 << kBoxLayer;
            c->pushOffset = 0.35f;
        }
        o->SetActive(true);
    }

    // One frame of one physics step; the steered character turns every second and jumps now
    // and then, so every branch of the controller runs.
    void Step() {
        // The count starts in the constructor's warm-up, not at the first measured frame.
        const int f = frame++;
        // Integer division gives 0 for frames 0 to 49 and 1 for 50 to 99, so the axis is +1 for
        // one second, then -1 for the next.
        Input::SetAxisSource(this, "Horizontal", (f / 50) % 2 == 0 ? 1.0f : -1.0f);
        // Jump is held for three frames, 0.06 s, out of every 90, which is 1.8 s. The address of
        // frame serves as a source key different from the one used for Horizontal.
        Input::SetAxisSource(&frame, "Jump", f % 90 < 3 ? 1.0f : 0.0f);
        rt->Frame(Time::FixedDeltaTime());
    }
};

// The level is built and settled before the loop starts, so neither is timed.
void BM_TwoCharactersFrame(benchmark::State& state) {
    Level level(true);
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_TwoCharactersFrame);

// Steps the same way and still sets both axes, but no controller is there to act on them.
void BM_PhysicsStepOnly(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_PhysicsStepOnly);

}  // namespace

BENCHMARK_MAIN();
