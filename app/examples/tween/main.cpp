// example_tween: tweens on three objects. A coin pops up with OutBack and then bobs forever
// (yoyo); a crate runs a sequence (move, callback, elastic scale) on real time while the game
// clock is paused; a row of markers shows the easing curves side by side, restarting forever.
//
//   example_tween [--headless] [--frames N] [--screenshot FILE]
#include <cstdio>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"

using namespace ef;

namespace {

// Prints the moving values every tenth of a second, so the headless run shows them too.
class TweenReport : public Component {
    EF_COMPONENT(TweenReport)
  public:
    Ref<GameObject> coin, box;
    void Update() override {
        if (Time::FrameCount() % 6 != 0 || !coin || !box) return;
        std::printf("frame %3llu  coin y=%.3f  crate x=%.3f scale=%.3f  (%zu tweens)\n",
                    (unsigned long long)Time::FrameCount(), coin->transform().position().y,
                    box->transform().position().x, box->transform().localScale().x,
                    Tween::ActiveCount());
    }
};

Status Build(Scene& s) {
    examples::AddCamera(s, {0, 0, -10}, 4, {0.16f, 0.2f, 0.3f, 1});
    GameObject* coin =
        &examples::AddSprite(s, "Coin", "art/engine/examples/ember", {-4, -1, 0}, 2)->gameObject();
    GameObject* box =
        &examples::AddSprite(s, "Crate", "art/engine/examples/crate", {-6, 2, 0}, 1)->gameObject();

    Tween::MoveTo(coin->transform(), {-4, 1, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([coin] {
        std::printf("frame %3llu  coin landed; bobbing\n", (unsigned long long)Time::FrameCount());
        Tween::MoveTo(coin->transform(), {-4, 1.4f, 0}, 0.35f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    });

    Time::SetTimeScale(0);  // paused: only real-time tweens move
    Tween::NewSequence()
        .Append(Tween::MoveTo(box->transform(), {0, 2, 0}, 0.8f).SetEase(Ease::InOutQuad))
        .AppendCallback([] {
            std::printf("frame %3llu  crate arrived\n", (unsigned long long)Time::FrameCount());
        })
        .Append(Tween::ScaleTo(box->transform(), 1.5f, 0.5f).SetEase(Ease::OutElastic))
        .SetUpdate(true)
        .OnComplete([] {
            std::printf("frame %3llu  sequence done; time scale back to 1\n",
                        (unsigned long long)Time::FrameCount());
            Time::SetTimeScale(1);
        });

    // One marker per curve, each running left to right and back.
    const Ease curves[] = {Ease::Linear, Ease::InQuad,  Ease::OutCubic,   Ease::InOutSine,
                           Ease::InCirc, Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
    float y = -2.0f;
    for (Ease e : curves) {
        SpriteRenderer* m =
            examples::AddSprite(s, "Curve", "art/engine/examples/marker", {2, y, 0});
        m->transform().SetLocalScale({0.3f, 0.3f, 1});
        Tween::MoveTo(m->transform(), {6.5f, y, 0}, 1.5f).SetEase(e).SetLoops(-1, LoopType::Yoyo);
        y -= 0.25f;
    }

    auto* report = s.CreateGameObject("Report")->AddComponent<TweenReport>();
    report->coin = coin;
    report->box = box;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_tween");
    if (!options) return 2;
    examples::ExampleHost host;
    if (Status st = host.Start(*options, "Tweens", Build); !st) {
        std::fprintf(stderr, "example_tween: %s\n", st.error().c_str());
        return 1;
    }
    return host.Run();
}
