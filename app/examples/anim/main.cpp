// A door animated from a clip file: it opens when a bool is set, slams shut on a trigger, and
// prints its state, the pose of its leaf and the events it hears. Headless; `--frames N`.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"

namespace {

struct DoorSound : ef::Component, ef::IAnimationEventReceiver {
    EF_COMPONENT(DoorSound)
    void OnAnimationEvent(std::string_view name) override {
        std::printf("frame %3llu  event '%.*s'\n", (unsigned long long)ef::Time::FrameCount(),
                    int(name.size()), name.data());
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    std::string file = EF_EXAMPLE_DIR "/door.json";
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--file"))
            file = argv[++i];
    }

    auto set = ef::AnimationLoader::LoadFile(file);
    if (!set) {
        std::fprintf(stderr, "%s\n", set.error().c_str());
        return 1;
    }
    ef::Runtime rt;
    ef::AnimationSystem animation;
    rt.AddSystem(&animation, ef::AnimationSystem::kOrder);
    rt.scenes().Register(0, "Example", [](ef::Scene&) { return ef::Status{}; });
    if (!rt.scenes().LoadSceneImmediate(0)) return 1;

    ef::Scene& scene = *rt.scenes().activeScene();
    ef::GameObject* door = scene.CreateGameObject("Door");
    ef::GameObject* mask = scene.CreateGameObject("Mask", &door->transform());
    ef::GameObject* leaf = scene.CreateGameObject("Left", &mask->transform());
    door->AddComponent<DoorSound>();
    auto* animator = door->AddComponent<ef::Animator>();
    animator->SetController(set->controller);

    for (int f = 1; f <= frames; ++f) {
        if (f == 10) {
            std::printf("frame %3d  SetBool(open, true)\n", f);
            animator->SetBool("open", true);
        }
        if (f == 45) {
            std::printf("frame %3d  SetTrigger(slam)\n", f);
            animator->SetBool("open", false);
            animator->SetTrigger("slam");
        }
        rt.RunFrames(1);
        if (f % 5 == 0) {
            const ef::AnimatorStateInfo info = animator->GetCurrentStateInfo();
            std::printf("frame %3d  state %-6s t=%.3f  leaf x=%+.3f  mask %s\n", f,
                        info.name.c_str(), info.normalizedTime, leaf->transform().localPosition().x,
                        mask->activeSelf() ? "on" : "off");
        }
    }
    return 0;
}
