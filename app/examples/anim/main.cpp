// example_anim: a door animated from a clip file (door.json). It slides open when the bool
// "open" is set and slams shut on the trigger "slam"; its lamp turns from red to green as it
// opens, and a keyframe event "Clank" reaches a component of the door. The door cycles by
// itself; in a window, O opens it and S slams it.
//
//   example_anim [--headless] [--frames N] [--screenshot FILE] [--file door.json]
#include <cstdio>
#include <string>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

using namespace ef;

namespace {

// Opens and slams the door on a cycle (or on keys) and prints what it hears and does.
class DoorDriver : public Component, public IAnimationEventReceiver {
    EF_COMPONENT(DoorDriver)
  public:
    Ref<GameObject> leaf, mask;
    void OnAnimationEvent(std::string_view name) override {
        std::printf("frame %3llu  event '%.*s'\n", (unsigned long long)Time::FrameCount(),
                    int(name.size()), name.data());
    }
    void Update() override {
        Animator* animator = gameObject().GetComponent<Animator>();
        if (!animator) return;
        const auto f = Time::FrameCount() % 120;
        if (f == 10 || Input::GetKeyDown(Key::O)) {
            std::printf("frame %3llu  SetBool(open, true)\n",
                        (unsigned long long)Time::FrameCount());
            animator->SetBool("open", true);
        }
        if (f == 80 || Input::GetKeyDown(Key::S)) {
            std::printf("frame %3llu  SetTrigger(slam)\n", (unsigned long long)Time::FrameCount());
            animator->SetBool("open", false);
            animator->SetTrigger("slam");
        }
        if (Time::FrameCount() % 10 == 0 && leaf && mask) {
            const AnimatorStateInfo info = animator->GetCurrentStateInfo();
            std::printf("frame %3llu  state %-6s t=%.3f  leaf x=%+.3f  mask %s\n",
                        (unsigned long long)Time::FrameCount(), info.name.c_str(),
                        info.normalizedTime, leaf->transform().localPosition().x,
                        mask->activeSelf() ? "on" : "off");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_anim", {"--file"});
    if (!options) return 2;
    const auto own = options->own.find("--file");
    const std::string file = own != options->own.end() ? own->second : EF_EXAMPLE_DIR "/door.json";
    auto set = AnimationLoader::LoadFile(file);
    if (!set) {
        std::fprintf(stderr, "%s\n", set.error().c_str());
        return 1;
    }

    examples::ExampleHost host;
    Status started = host.Start(*options, "Door", [&](Scene& s) {
        examples::AddCamera(s, {0, 0, -10}, 3, {0.14f, 0.16f, 0.22f, 1});
        examples::AddSprite(s, "Ground", "art/engine/examples/ground", {0, -2.6f, 0}, 0, "Ground")
            ->transform()
            .SetLocalScale({8, 1, 1});
        GameObject* door = s.CreateGameObject("Door");
        // The mask is the door frame's opening: the leaf slides out of sight behind the wall.
        GameObject* mask = s.CreateGameObject("Mask", &door->transform());
        auto* hole = mask->AddComponent<SpriteMask>();
        hole->sprite = SpriteLibrary::Load("art/engine/examples/door");
        SpriteRenderer* leafSprite =
            examples::AddSprite(s, "Left", "art/engine/examples/door", {0, 0, 0}, 2);
        leafSprite->transform().SetParent(&mask->transform(), false);
        leafSprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        SpriteRenderer* lamp =
            examples::AddSprite(s, "Lamp", "art/engine/examples/marker", {0, 1.6f, 0}, 3);
        lamp->transform().SetParent(&door->transform(), false);
        lamp->transform().SetLocalScale({0.4f, 0.4f, 1});

        auto* driver = door->AddComponent<DoorDriver>();
        driver->leaf = &leafSprite->gameObject();
        driver->mask = mask;
        door->AddComponent<Animator>()->SetController(set->controller);
        return Status{};
    });
    if (!started) {
        std::fprintf(stderr, "example_anim: %s\n", started.error().c_str());
        return 1;
    }
    return host.Run();
}
