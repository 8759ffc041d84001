// example_ui: a level HUD on the interface canvas, driven by a scripted finger.
//
// It builds a 1920 x 1080 canvas with a pause button, a volume slider, a paged level list, a
// quality drop-down and the on-screen controls (direction pad and jump button), then plays a
// short script of simulated touches and prints what each element reported. It runs headless;
// a window will be added once the canvas can draw through the renderer.
//
//   example_ui [--headless] [--frames N]     (N defaults to 120)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/DirectionPad.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/JumpButton.hpp"
#include "engine/ui/RecordingPainter.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace ef;
using namespace ef::ui;

namespace {

// An element with an image, its bottom-left corner at (x, y) canvas units in `parent`.
Image* Panel(const char* name, RectTransform* parent, float x, float y, float w, float h,
             Color color = Color::White()) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place({0, 0}, {w, h}, {x, y}, {0, 0});
    Image* img = r->gameObject().AddComponent<Image>();
    img->sprite = name;
    img->color = color;
    return img;
}

RectTransform* RectOf(Component* c) {
    return c->gameObject().GetComponent<RectTransform>();
}

Text* Label(RectTransform* parent, const char* text, float size) {
    RectTransform* r = RectTransform::Create("Label", parent);
    r->Stretch();
    Text* t = r->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

void BuildHud(Scene& scene) {
    GameObject* go = scene.CreateGameObject("HudCanvas");
    RectTransform* root = go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;  // keep the height, widen

    Button* pause =
        Panel("PauseButton", root, 40, 940, 100, 100)->gameObject().AddComponent<Button>();
    pause->onClick.AddListener([] { std::printf("  pause button clicked\n"); });

    Image* track = Panel("VolumeTrack", root, 200, 960, 400, 40, {0.3f, 0.3f, 0.3f, 1});
    Slider* volume = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("Fill", RectOf(track));
    fill->Stretch();
    fill->gameObject().AddComponent<Image>()->color = {1, 0.6f, 0.1f, 1};
    volume->fillRect = fill;
    volume->SetValueWithoutNotify(0.5f);
    volume->onValueChanged.AddListener([](float v) { std::printf("  volume %.2f\n", v); });

    Image* viewport = Panel("LevelList", root, 660, 420, 600, 400, {0.1f, 0.1f, 0.1f, 1});
    viewport->gameObject().AddComponent<RectMask>();
    RectTransform* content = RectTransform::Create("Pages", RectOf(viewport));
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1800, 0};
    for (int i = 0; i < 3; ++i) {
        Image* page = Panel("LevelPage", content, 600.0f * i, 0, 600, 400, {0.2f, 0.25f, 0.4f, 1});
        Label(RectOf(page), i == 0 ? "1-10" : i == 1 ? "11-20" : "21-30", 48);
    }
    ScrollRect* list = viewport->gameObject().AddComponent<ScrollRect>();
    list->content = content;
    list->snapToPages = true;
    list->onPageChanged.AddListener(
        [list](int p) { std::printf("  level list: page %d of %d\n", p + 1, list->PageCount()); });

    Image* box = Panel("Quality", root, 1400, 960, 300, 60, {0.2f, 0.2f, 0.2f, 1});
    Dropdown* quality = box->gameObject().AddComponent<Dropdown>();
    quality->captionText = Label(RectOf(box), "", 32);
    quality->AddOptions({"Low", "Medium", "High"});
    quality->onValueChanged.AddListener([quality](int v) {
        std::printf("  quality: %s\n", quality->options[static_cast<size_t>(v)].c_str());
    });

    RectTransform* padRect = RectTransform::Create("DirectionPad", root);
    padRect->Place({0, 0}, {500, 200}, {60, 60}, {0, 0});
    DirectionPad* pad = padRect->gameObject().AddComponent<DirectionPad>();
    pad->leftButton = RectOf(Panel("PadLeft", padRect, 0, 0, 200, 200));
    pad->rightButton = RectOf(Panel("PadRight", padRect, 300, 0, 200, 200));
    Panel("JumpButton", root, 1640, 60, 220, 220)->gameObject().AddComponent<JumpButton>();
}

// Canvas units of the 1920 x 1080 window to pixels.
Vec2 Px(float x, float y) {
    return {x, 1080 - y};
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            // Always headless for now.
        } else {
            std::fprintf(stderr, "usage: example_ui [--headless] [--frames N]\n");
            return 2;
        }
    }

    Runtime rt;
    InputSystem input(rt);
    UiSystem ui(rt);
    RecordingPainter painter;
    ui.SetPainter(&painter);
    rt.scenes().Register(0, "Hud", [](Scene& s) {
        BuildHud(s);
        return Status{};
    });
    if (!rt.scenes().LoadSceneImmediate(0)) return 1;

    // What the fingers do, by frame. Finger 0 is the left thumb, finger 1 the right.
    const std::multimap<int, std::function<void()>> script = {
        {5,
         [] {
             std::printf("frame 5: tap the pause button\n");
             Input::Feed(InputEvent::Down(0, Px(90, 990)));
         }},
        {6, [] { Input::Feed(InputEvent::Up(0, Px(90, 990))); }},
        {10,
         [] {
             std::printf("frame 10: drag the volume to 80%%\n");
             Input::Feed(InputEvent::Down(0, Px(400, 980)));
         }},
        {11, [] { Input::Feed(InputEvent::Move(0, Px(520, 980))); }},
        {12, [] { Input::Feed(InputEvent::Up(0, Px(520, 980))); }},
        {20,
         [] {
             std::printf("frame 20: hold the pad's right button, then jump with the other thumb\n");
             Input::Feed(InputEvent::Down(0, Px(460, 160)));
         }},
        {24, [] { Input::Feed(InputEvent::Down(1, Px(1750, 170))); }},
        {30,
         [] {
             std::printf("frame 30: slide the left thumb onto the left button\n");
             Input::Feed(InputEvent::Move(0, Px(160, 160)));
         }},
        {34, [] { Input::Feed(InputEvent::Up(1, Px(1750, 170))); }},
        {40, [] { Input::Feed(InputEvent::Up(0, Px(160, 160))); }},
        {50,
         [] {
             std::printf("frame 50: swipe the level list to the left\n");
             Input::Feed(InputEvent::Down(0, Px(1100, 600)));
         }},
        {51, [] { Input::Feed(InputEvent::Move(0, Px(1000, 600))); }},
        {52, [] { Input::Feed(InputEvent::Move(0, Px(850, 600))); }},
        {53, [] { Input::Feed(InputEvent::Up(0, Px(850, 600))); }},
        {80,
         [] {
             std::printf("frame 80: open the quality list and pick the third option\n");
             Input::Feed(InputEvent::Down(0, Px(1550, 990)));
             Input::Feed(InputEvent::Up(0, Px(1550, 990)));
         }},
        {82,
         [] {
             Input::Feed(InputEvent::Down(0, Px(1550, 960 - 150)));
             Input::Feed(InputEvent::Up(0, Px(1550, 960 - 150)));
         }},
        {90,
         [] {
             std::printf("frame 90: the window loses its focus while the pad is held\n");
             Input::Feed(InputEvent::Down(0, Px(460, 160)));
         }},
        {92, [] { Input::Feed(InputEvent::Focus(false)); }},
        {100, [] { Input::Feed(InputEvent::Focus(true)); }},
    };

    float lastH = 0, lastJump = 0;
    bool lastPaused = false;
    for (int f = 0; f < frames; ++f) {
        auto [from, to] = script.equal_range(f);
        for (auto it = from; it != to; ++it) it->second();
        rt.RunFrames(1);
        const float h = Input::GetAxisRaw("Horizontal"), jump = Input::GetAxisRaw("Jump");
        if (h != lastH || jump != lastJump)
            std::printf("  axes: Horizontal %.1f, Jump %.1f\n", h, jump);
        if (rt.paused() != lastPaused)
            std::printf("  game time %s\n", rt.paused() ? "paused (focus lost)" : "running again");
        lastH = h;
        lastJump = jump;
        lastPaused = rt.paused();
    }
    std::printf("done: %d frames, %zu draw commands in the last frame\n", frames,
                painter.commands().size());
    return 0;
}
