// Tweens on two objects: a coin that pops up with OutBack and bobs forever (yoyo), and a box
// run by a sequence (move, then scale with a callback), on real time while the game is paused.
// Prints the values as they change. Headless; `--frames N`.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"

int main(int argc, char** argv) {
    int frames = 90;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[++i]);

    ef::Runtime rt;
    ef::TweenSystem tweens;
    rt.AddSystem(&tweens, ef::TweenSystem::kOrder);
    rt.scenes().Register(0, "Example", [](ef::Scene&) { return ef::Status{}; });
    if (!rt.scenes().LoadSceneImmediate(0)) return 1;
    ef::GameObject* coin = rt.scenes().activeScene()->CreateGameObject("Coin");
    ef::GameObject* box = rt.scenes().activeScene()->CreateGameObject("Box");

    ef::Tween::MoveTo(coin->transform(), {0, 1, 0}, 0.4f)
        .SetEase(ef::Ease::OutBack)
        .OnComplete([coin] {
            std::printf("frame %3llu  coin landed; bobbing\n",
                        (unsigned long long)ef::Time::FrameCount());
            ef::Tween::MoveTo(coin->transform(), {0, 1.2f, 0}, 0.25f)
                .SetEase(ef::Ease::InOutSine)
                .SetLoops(-1, ef::LoopType::Yoyo);
        });

    ef::Time::SetTimeScale(0);  // paused: only real-time tweens move
    ef::Tween::NewSequence()
        .Append(ef::Tween::MoveTo(box->transform(), {3, 0, 0}, 0.5f).SetEase(ef::Ease::InOutQuad))
        .AppendCallback([] {
            std::printf("frame %3llu  box arrived\n", (unsigned long long)ef::Time::FrameCount());
        })
        .Append(ef::Tween::ScaleTo(box->transform(), 1.5f, 0.3f).SetEase(ef::Ease::OutElastic))
        .SetUpdate(true)
        .OnComplete([] {
            std::printf("frame %3llu  sequence done; time scale back to 1\n",
                        (unsigned long long)ef::Time::FrameCount());
            ef::Time::SetTimeScale(1);
        });

    for (int f = 1; f <= frames; ++f) {
        rt.RunFrames(1);
        if (f % 6 == 0)
            std::printf("frame %3d  coin y=%.3f  box x=%.3f scale=%.3f  (%zu tweens)\n", f,
                        coin->transform().position().y, box->transform().position().x,
                        box->transform().localScale().x, ef::Tween::ActiveCount());
    }
    std::printf("killed %d tween(s) on the coin\n", ef::Tween::Kill(coin->transform()));
    return 0;
}
