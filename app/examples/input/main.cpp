// example_input: the virtual axes "Horizontal" and "Jump" moving a blob, fed by the keyboard
// (arrows or A/D, Space/W/Up) and by an on-screen joystick and jump button on the canvas, at the
// same time. Escape (the back key) is reported; losing the window's focus releases everything.
// Headless runs press keys and drag the joystick from a script and print the axes.
//
//   example_input [--headless] [--frames N] [--screenshot FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/JumpButton.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace ef;

namespace {

ui::Text* gAxes = nullptr;

// Pixels of the 1280 x 720 headless screen for canvas units (1920 x 1080, y up).
Vec2 Px(float x, float y) {
    constexpr float k = 1280.0f / 1920.0f;
    return {x * k, (1080 - y) * k};
}

// Moves by the axes with a simple jump, and plays the headless script.
class Blob : public Component {
    EF_COMPONENT(Blob)
  public:
    bool scripted = false;
    void Update() override {
        if (scripted) Script(int(Time::FrameCount()));
        const float h = Input::GetAxis("Horizontal");
        const float jump = Input::GetAxisRaw("Jump");
        Vec3 p = transform().position();
        p.x = std::clamp(p.x + h * 4 * Time::DeltaTime(), -7.0f, 7.0f);
        if (jump > 0 && p.y <= kFloor) vy_ = 6;
        vy_ -= 15 * Time::DeltaTime();
        p.y = std::max(kFloor, p.y + vy_ * Time::DeltaTime());
        if (p.y <= kFloor) vy_ = 0;
        transform().SetPosition(p);
        if (Input::BackPressed())
            std::printf("frame %3llu  back key\n", (unsigned long long)Time::FrameCount());

        char line[96];
        std::snprintf(line, sizeof line, "Horizontal %+.2f   Jump %.0f",
                      Input::GetAxisRaw("Horizontal"), jump);
        if (gAxes) gAxes->text = line;
        const float raw = Input::GetAxisRaw("Horizontal");
        if (raw != lastH_ || jump != lastJump_)
            std::printf("frame %3llu  %s\n", (unsigned long long)Time::FrameCount(), line);
        lastH_ = raw;
        lastJump_ = jump;
    }

  private:
    static constexpr float kFloor = -2.35f;
    float vy_ = 0, lastH_ = 0, lastJump_ = 0;

    static void Script(int f) {
        switch (f) {
            case 5:
                Input::Feed(InputEvent::KeyPress(Key::Right));
                break;
            case 25:
                Input::Feed(InputEvent::KeyPress(Key::Space));
                break;
            case 27:
                Input::Feed(InputEvent::KeyRelease(Key::Space));
                break;
            case 40:
                Input::Feed(InputEvent::KeyRelease(Key::Right));
                break;
            case 50:
                Input::Feed(InputEvent::Down(0, Px(260, 260)));
                break;  // joystick centre
            case 52:
                Input::Feed(InputEvent::Move(0, Px(160, 260)));
                break;  // pushed left
            case 60:
                Input::Feed(InputEvent::Down(1, Px(1750, 170)));
                break;  // jump, other thumb
            case 62:
                Input::Feed(InputEvent::Up(1, Px(1750, 170)));
                break;
            case 80:
                Input::Feed(InputEvent::Focus(false));
                break;  // focus lost
            case 85:
                Input::Feed(InputEvent::Focus(true));
                break;
            case 90:
                Input::Feed(InputEvent::KeyPress(Key::Escape));
                break;
            case 91:
                Input::Feed(InputEvent::KeyRelease(Key::Escape));
                break;
            default:
                break;
        }
    }
};

// An element centred `at` from its parent's anchor point (bottom-left, or the centre).
ui::Image* Box(const char* name, ui::RectTransform* parent, Vec2 at, Vec2 size, Color c,
               Vec2 anchor = {0, 0}) {
    ui::RectTransform* r = ui::RectTransform::Create(name, parent);
    r->Place(anchor, size, at, {0.5f, 0.5f});
    auto* img = r->gameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

Status Build(Scene& s, bool scripted) {
    examples::AddCamera(s, {0, 0, -10}, 4, {0.13f, 0.15f, 0.2f, 1});
    examples::AddSprite(s, "Ground", "art/engine/examples/ground", {0, -2.75f, 0}, 0, "Ground")
        ->transform()
        .SetLocalScale({9, 1, 1});
    SpriteRenderer* blob =
        examples::AddSprite(s, "Blob", "art/engine/examples/frost", {0, -2.35f, 0}, 2);
    blob->gameObject().AddComponent<Blob>()->scripted = scripted;

    GameObject* canvas = s.CreateGameObject("Canvas");
    auto* root = canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1;

    ui::Image* stick = Box("Joystick", root, {260, 260}, {300, 300}, {1, 1, 1, 0.25f});
    ui::Image* knob = Box("Knob", stick->gameObject().GetComponent<ui::RectTransform>(), {0, 0},
                          {120, 120}, {1, 1, 1, 0.7f}, {0.5f, 0.5f});
    auto* joystick = stick->gameObject().AddComponent<ui::Joystick>();
    joystick->knob = knob->gameObject().GetComponent<ui::RectTransform>();
    ui::Image* jump = Box("JumpButton", root, {1750, 170}, {220, 220}, {0.3f, 0.7f, 1, 0.7f});
    jump->gameObject().AddComponent<ui::JumpButton>();

    ui::RectTransform* label = ui::RectTransform::Create("Axes", root);
    label->Place({0, 0}, {1200, 80}, {960, 1000}, {0.5f, 0.5f});
    gAxes = label->gameObject().AddComponent<ui::Text>();
    gAxes->fontSize = 44;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_input");
    if (!options) return 2;
    examples::ExampleHost host;
    const bool scripted = options->headless;
    if (Status st =
            host.Start(*options, "Input", [scripted](Scene& s) { return Build(s, scripted); });
        !st) {
        std::fprintf(stderr, "example_input: %s\n", st.error().c_str());
        return 1;
    }
    return host.Run();
}
