// example_characters: the two level characters in a small level built in code — ground, a
// step, a box, a pit of water, a pool of fire, a moving platform, a spring and a checkpoint —
// with the level flow that steers them (GameManager, which also wants a door and a key for each
// character: they stand out of the way at the right end) and the checkpoint store
// (LevelManager).
//
//   example_characters                      a window; arrows or A/D move, Space/W/Up jump,
//                                           Tab swaps the steered character
//   example_characters --demo               the same window, played by the built-in script
//   example_characters --headless [--frames N] [--screenshot FILE]
//                                           no window: the script plays for N frames of 1/60 s
//                                           (default 600) and the run is reported line by line;
//                                           the last frame is drawn in software to FILE (PNG)
//
// The script walks the fire character right, jumps the step, drops it into the water (it
// dies and a heart brings it back at the checkpoint), then swaps to the ice character, which
// walks into the same water safely. The last line sums the run up.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/examples/common/ExampleCoreServices.hpp"
#include "app/examples/common/ExampleHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/SceneElements.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/IceController.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerAnimationController.hpp"

namespace {

using namespace ef;
using namespace ef::game;

constexpr int kPlayerLayer = 8, kBoxLayer = 9, kGroundLayer = 10;

// --- what the level would otherwise get from its elements ---------------------------------

// Moves back and forth between two x positions at `speed`, every frame, as platforms do.
class PingPong : public Component {
    EF_COMPONENT(PingPong)
  public:
    float left = 0, right = 0, speed = 1;  // world units, m/s
    void Update() override {
        Vec3 p = transform().position();
        const float target = forward_ ? right : left;
        p.x = MoveTowards(p.x, target, speed * Time::DeltaTime());
        if (p.x == target) forward_ = !forward_;
        transform().SetPosition(p);
    }

  private:
    bool forward_ = true;
};

// Launches a character that lands on it.
class SpringPad : public Component {
    EF_COMPONENT(SpringPad)
  public:
    float jumpHeight = 12;  // N·s on a 1 kg character
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (auto* p = c.gameObject->GetComponent<PlayerController>()) p->JumpWithSpring(jumpHeight);
    }
};

GameObject* Block(Scene& s, const char* name, Vec2 centre, Vec2 size, const char* tag = "Untagged",
                  int layer = kGroundLayer, Color colour = {0.45f, 0.36f, 0.28f, 1}) {
    GameObject* o = s.CreateGameObject(name);
    o->tag = tag;
    o->layer = layer;
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Load("art/engine/white");
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = size;
    sr->color = colour;
    sr->sortingLayerName = "Ground";
    return o;
}

GameObject* Zone(Scene& s, const char* name, const char* tag, Vec2 centre, Vec2 size,
                 Color colour) {
    GameObject* o = Block(s, name, centre, size, tag, 0, colour);
    o->GetComponent<BoxCollider2D>()->SetTrigger(true);
    o->GetComponent<SpriteRenderer>()->sortingOrder = 10;
    return o;
}

template <typename T>
T* MakeCharacter(Scene& s, Vec2 feet, const std::shared_ptr<const SkeletonData>& data,
                 const char* nameChar) {
    GameObject* o = s.CreateGameObject(T::kTraits.isFire ? "Fire" : "Ice");
    o->SetActive(false);  // wakes up once laid out, as a scene file's objects do
    o->tag = T::kTraits.tag;
    o->layer = kPlayerLayer;
    o->transform().SetPosition({feet.x, feet.y, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(2);
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.5f, 1.0f});
    capsule->SetOffset({0, 0.5f});  // the feet are the pivot
    capsule->SetMaterial({0.0f, 0.0f});
    auto* ske = o->AddComponent<Skeleton2D>();
    ske->player().SetData(data);
    ske->sortingLayerName = "Ground";
    ske->sortingOrder = 1000;
    auto* anim = o->AddComponent<PlayerAnimationController>();
    anim->nameChar = nameChar;
    anim->playerSkeleton = ske;
    o->AddComponent<BoxDetector>();
    T* c = o->AddComponent<T>();
    c->normalSpeed = 200;  // × the 0.02 s step: 4 m/s
    c->m_JumpForce = 7;
    c->m_WhatIsGround = (1 << kGroundLayer) | (1 << kBoxLayer);
    c->whatIsObstaclePush = 1 << kBoxLayer;
    c->pushOffset = 0.35f;
    o->SetActive(true);
    return c;
}

struct Level {
    FireController* fire = nullptr;
    IceController* ice = nullptr;
};

Status BuildLevel(Scene& s, Level& level) {
    GameObject* cam = s.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 1.5f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.10f, 0.12f, 0.20f, 1};
    s.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();

    Block(s, "GroundLeft", {-3.5f, -0.5f}, {11, 1});     // x -9 .. 2, top 0
    Block(s, "GroundRight", {6.25f, -0.5f}, {5.5f, 1});  // x 3.5 .. 9
    Block(s, "PitFloor", {2.75f, -1.3f}, {1.5f, 1}, "watter");
    Zone(s, "Water", "watter", {2.75f, -0.45f}, {1.5f, 0.7f}, {0.2f, 0.5f, 1, 0.6f});
    Zone(s, "FirePool", "Fire", {-4.25f, 0.15f}, {1.5f, 0.3f}, {1, 0.4f, 0.1f, 0.7f});
    Block(s, "Step", {-1, 0.25f}, {1, 0.5f});
    Zone(s, "CheckPoint", "CheckPointGeneralUse", {0.5f, 0.5f}, {0.3f, 1}, {1, 1, 0.4f, 0.25f});

    GameObject* box = Block(s, "Box", {5, 0.5f}, {1, 1}, "box", kBoxLayer, {0.7f, 0.5f, 0.25f, 1});
    box->AddComponent<Rigidbody2D>()->SetMass(2);

    GameObject* spring =
        Block(s, "Spring", {7.5f, 0.1f}, {1, 0.2f}, "spring", kGroundLayer, {0.3f, 0.9f, 0.4f, 1});
    spring->AddComponent<SpringPad>();

    GameObject* platform = Block(s, "Platform", {-7.5f, 2.2f}, {2, 0.3f}, "Untagged", kGroundLayer,
                                 {0.6f, 0.6f, 0.7f, 1});
    platform->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* mover = platform->AddComponent<PingPong>();
    mover->left = -7.5f;
    mover->right = -5;

    auto boy = SkeletonData::Load("boy");
    auto girl = SkeletonData::Load("girl");
    if (!boy) return Fail(boy.error());
    if (!girl) return Fail(girl.error());
    level.fire = MakeCharacter<FireController>(s, {-7, 0}, *boy, "boy");
    level.ice = MakeCharacter<IceController>(s, {1.2f, 0}, *girl, "girl");

    // What the level flow checks a level for: a door and a key for each character.
    for (const char* key : {"KeyFire", "KeyIce"}) {
        GameObject* k = s.CreateGameObject(key);
        k->tag = key;
        k->transform().SetPosition({8.5f, 3, 0});
    }
    GameObject* fireDoor = s.CreateGameObject("FireCharacterDoor");
    fireDoor->transform().SetPosition({8, 0, 0});
    fireDoor->AddComponent<FireCharacterDoor>();
    GameObject* iceDoor = s.CreateGameObject("IceCharacterDoor");
    iceDoor->transform().SetPosition({8.8f, 0, 0});
    iceDoor->AddComponent<IceCharacterDoor>();
    s.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    return {};
}

// --- the script ----------------------------------------------------------------------------

struct Script {
    int frame = 0;
    const void* source = &frame;  // the script is an on-screen control for the input axes
    void Step(double t) {
        ++frame;
        const bool fireWalks = t >= 0.3 && t < 3.0;
        const bool iceWalks = t >= 5.2 && t < 6.5;
        Input::SetAxisSource(source, "Horizontal", fireWalks || iceWalks ? 1.0f : 0.0f);
        const bool jump = (t >= 1.25 && t < 1.3) || (t >= 7.0 && t < 7.05);
        Input::SetAxisSource(source, "Jump", jump ? 1.0f : 0.0f);
    }
    static bool SwapDue(double before, double now) { return before < 5.0 && now >= 5.0; }
};

// Plays the script (headless or --demo), swaps on Tab and reports deaths and revives.
class Director : public Component {
    EF_COMPONENT(Director)
  public:
    Level* level = nullptr;
    bool demo = false;
    int deaths = 0, revives = 0;

    void Update() override {
        const double now = Time::SinceStart();
        if (demo) script_.Step(now);
        if (demo ? Script::SwapDue(last_, now) : Input::GetKeyDown(Key::Tab)) Swap();
        last_ = now;
    }
    void Swap() {
        GameManager* flow = GameManager::Live();
        if (!flow) return;
        flow->Swap();
        PlayerController* c = flow->fire ? static_cast<PlayerController*>(level->fire) : level->ice;
        const Vec3 p = c->transform().position();
        std::printf("t=%.2fs swap (%s at %.2f, %.2f)\n", Time::SinceStart(),
                    c->gameObject().name.c_str(), p.x, p.y);
    }
    void Summary() const {
        const Vec3 f = level->fire->transform().position(), i = level->ice->transform().position();
        std::printf(
            "summary: deaths %d, revives %d; fire, at (%.2f, %.2f); ice %s at (%.2f, %.2f)%s\n",
            deaths, revives, f.x, f.y, level->ice->isDead ? "dead" : "alive", i.x, i.y,
            level->ice->characterRenderer->sortingLayerName == "Default" ? " behind the water"
                                                                         : "");
    }

  private:
    Script script_;
    double last_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // --demo plays the script in the window; headless runs always play it.
    bool demo = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--demo")
            demo = true;
        else
            args.push_back(argv[i]);
    }
    auto options = examples::ParseExampleArgs(int(args.size()), args.data(), "example_characters");
    if (!options) return 2;
    if (options->headless && options->frames < 0) options->frames = 600;

    std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    Prefs::Install(store.get());                // hearts, pets, skins: a fresh player
    GameConfig::SetUnlockUseSwordSkill(false);  // as the splash leaves it before any level
    int code = 1;
    {
        examples::ExampleCoreServices core;  // the characters' sounds and analytics
        examples::ExampleHost host;
        PhysicsSystem physics(host.runtime());
        physics.IgnoreLayerCollision(kPlayerLayer,
                                     kPlayerLayer);  // the two pass through each other

        SceneElements elements;  // the doors, as the level flow finds them
        LevelElements::Install(&elements);
        Director* director = nullptr;
        Level level;
        Status started = host.Start(*options, "Characters", [&](Scene& s) {
            Status built = BuildLevel(s, level);
            director = s.CreateGameObject("Director")->AddComponent<Director>();
            director->level = &level;
            director->demo = demo || !host.windowed();
            return built;
        });
        if (!started) {
            log::Errorf("example_characters: {}", started.error());
        } else {
            host.render()->AddOverlayPass([](DrawList& dl) {
                dl.DrawText("Arrows / A D: move    Space: jump    Tab: swap", 20, Color::White(),
                            {16, 12, 900, 30}, TextAlignment::UpperLeft);
            });
            EventDispatcher::RegisterListener(
                EventID::PlayerDead,
                MakeListener(director, 1, [&](Component* who, const std::any&) {
                    ++director->deaths;
                    std::printf("t=%.2fs %s died\n", Time::SinceStart(),
                                who->gameObject().name.c_str());
                }));
            EventDispatcher::RegisterListener(
                EventID::RevivePlayer,
                MakeListener(director, 1, [&](Component* who, const std::any&) {
                    ++director->revives;
                    const Vec3 p = who->transform().position();
                    std::printf("t=%.2fs %s revived at (%.2f, %.2f)\n", Time::SinceStart(),
                                who->gameObject().name.c_str(), p.x, p.y);
                }));
            code = host.Run();
            director->Summary();
        }
    }
    LevelElements::Install(nullptr);
    Prefs::Install(nullptr);
    return code;
}
