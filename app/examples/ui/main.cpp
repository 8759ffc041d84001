// example_ui: a level HUD on the interface canvas.
//
// A 1920 x 1080 canvas with a pause button, a volume slider, a paged level list, a quality
// drop-down and the on-screen controls (direction pad and jump button). In a window, use the
// mouse (or touches); a line at the top says what each element reported. Headless runs play a
// short script of simulated touches instead and print the same lines.
//
//   example_ui [--headless] [--frames N] [--screenshot FILE]
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/DirectionPad.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/JumpButton.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

using namespace ef;
using namespace ef::ui;

namespace {

// ef::Image is the pixel buffer; here an image is the canvas element.
using ui::Image;
using ui::Text;

// An element with an image, its bottom-left corner at (x, y) canvas units in `parent`.
Image* Panel(const char* name, RectTransform* parent, float x, float y, float w, float h,
             Color color = Color::White()) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place({0, 0}, {w, h}, {x, y}, {0, 0});
    Image* img = r->gameObject().AddComponent<Image>();
    img->color = color;
    return img;
}

// Panel returns the Image, not its rectangle; this finds the rectangle on the same object, so that
// children can be parented to it.
RectTransform* RectOf(Component* c) {
    return c->gameObject().GetComponent<RectTransform>();
}

// The text stretches over its whole parent, so a label needs no placing of its own. It is returned
// so that callers can recolour it or use it as a caption.
Text* Label(RectTransform* parent, const char* text, float size) {
    RectTransform* r = RectTransform::Create("Label", parent);
    r->Stretch();
    Text* t = r->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

// Set by BuildHud and read by Report. While it is null, Report only prints.
Text* gStatus = nullptr;

// Prints a report and shows it on the canvas.
void Report(const std::string& line) {
    std::printf("  %s\n", line.c_str());
    if (gStatus) gStatus->text = line;
}

// Builds the HUD under one root rectangle, in canvas units with y up. HudWatcher's script repeats
// these positions as touch points, so moving an element means moving its touches too.
void BuildHud(Scene& scene) {
    GameObject* go = scene.CreateGameObject("HudCanvas");
    RectTransform* root = go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;  // keep the height, widen

    // Covers x 40 to 140 and y 940 to 1040, so the scripted tap at (90, 990) lands in its centre.
    Button* pause = Panel("PauseButton", root, 40, 940, 100, 100, {0.9f, 0.45f, 0.2f, 1})
                        ->gameObject()
                        .AddComponent<Button>();
    Label(RectOf(pause), "II", 56);
    pause->onClick.AddListener([] { Report("pause button clicked"); });

    RectTransform* statusRect = RectTransform::Create("Status", root);
    statusRect->Place({0, 0}, {1000, 80}, {640, 900}, {0, 0});
    gStatus = statusRect->gameObject().AddComponent<Text>();
    gStatus->text = "点击、拖动、滑动 — click, drag, swipe";
    gStatus->fontSize = 36;

    Image* track = Panel("VolumeTrack", root, 200, 960, 400, 40, {0.3f, 0.3f, 0.3f, 1});
    Slider* volume = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("Fill", RectOf(track));
    fill->Stretch();
    fill->gameObject().AddComponent<Image>()->color = {1, 0.6f, 0.1f, 1};
    volume->fillRect = fill;
    // The slider starts at half, set before the listener is added, so building the HUD reports no
    // volume.
    volume->SetValueWithoutNotify(0.5f);
    volume->onValueChanged.AddListener([](float v) {
        char line[32];
        std::snprintf(line, sizeof line, "volume %.2f", v);
        Report(line);
    });

    Image* viewport = Panel("LevelList", root, 660, 420, 600, 400, {0.1f, 0.1f, 0.1f, 1});
    viewport->gameObject().AddComponent<RectMask>();
    RectTransform* content = RectTransform::Create("Pages", RectOf(viewport));
    // Pinned to the viewport's left edge and as tall as it: the anchors span the full height and
    // the size adds nothing to it. The width of 1800 holds three pages of 600, so a different
    // number of pages needs a different width.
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
    // p counts from 0, so the second page, p = 1, is reported as page 2.
    list->onPageChanged.AddListener([list](int p) {
        Report("level list: page " + std::to_string(p + 1) + " of " +
               std::to_string(list->PageCount()));
    });

    Image* box = Panel("Quality", root, 1400, 960, 300, 60, {0.2f, 0.2f, 0.2f, 1});
    Dropdown* quality = box->gameObject().AddComponent<Dropdown>();
    quality->captionText = Label(RectOf(box), "", 32);
    quality->AddOptions({"Low", "Medium", "High"});
    quality->onValueChanged.AddListener(
        [quality](int v) { Report("quality: " + quality->options[static_cast<size_t>(v)]); });

    // The pad is the parent of both buttons, whose positions count from its corner at (60, 60).
    // The right one, at 300, covers x 360 to 560 on the canvas, and the 100 units between the
    // buttons belong to neither.
    RectTransform* padRect = RectTransform::Create("DirectionPad", root);
    padRect->Place({0, 0}, {500, 200}, {60, 60}, {0, 0});
    DirectionPad* pad = padRect->gameObject().AddComponent<DirectionPad>();
    pad->leftButton = RectOf(Panel("PadLeft", padRect, 0, 0, 200, 200, {0.85f, 0.85f, 0.9f, 0.8f}));
    pad->rightButton =
        RectOf(Panel("PadRight", padRect, 300, 0, 200, 200, {0.85f, 0.85f, 0.9f, 0.8f}));
    Label(pad->leftButton.Get(), "<", 96)->color = {0.1f, 0.1f, 0.2f, 1};
    Label(pad->rightButton.Get(), ">", 96)->color = {0.1f, 0.1f, 0.2f, 1};
    Image* jump = Panel("JumpButton", root, 1640, 60, 220, 220, {0.3f, 0.7f, 1, 0.8f});
    jump->gameObject().AddComponent<JumpButton>();
    Label(RectOf(jump), "跳 Jump", 40);
}

// Canvas units (1920 x 1080, y up) to pixels of the 1280 x 720 headless screen (y down).
Vec2 Px(float x, float y) {
    // One factor of 2/3 serves both axes, as the two sizes share the 16:9 shape. The pause tap at
    // (90, 990) becomes pixel (60, 60): 1080 - 990 leaves 90 units from the top.
    constexpr float kScale = 1280.0f / 1920.0f;
    return {x * kScale, (1080 - y) * kScale};
}

// Plays the scripted fingers (headless) and reports what the axes and the game clock do.
class HudWatcher : public Component {
    EF_COMPONENT(HudWatcher)
  public:
    bool scripted = false;
    void Update() override {
        // The table is static, so it is built once, on the first scripted Update. Its lambdas
        // capture nothing and so do not depend on this component.
        if (scripted) {
            // What the fingers do, by frame. Finger 0 is the left thumb, finger 1 the right.
            static const std::multimap<int, std::function<void()>> script = {
                {5,
                 [] {
                     std::printf("frame 5: tap the pause button\n");
                     Input::Feed(InputEvent::Down(0, Px(90, 990)));
                 }},
                {6, [] { Input::Feed(InputEvent::Up(0, Px(90, 990))); }},
                {10,
                 [] {
                     std::printf("frame 10: drag the volume to 80%%\n");
                     // The track runs from x 200 to 600, so 400 is its middle, the starting value.
                     // The move to 520 gives (520 - 200) / 400 = 0.8.
                     Input::Feed(InputEvent::Down(0, Px(400, 980)));
                 }},
                {11, [] { Input::Feed(InputEvent::Move(0, Px(520, 980))); }},
                {12, [] { Input::Feed(InputEvent::Up(0, Px(520, 980))); }},
                {20,
                 [] {
                     std::printf(
                         "frame 20: hold the pad's right button, then jump with the other thumb\n");
                     Input::Feed(InputEvent::Down(0, Px(460, 160)));
                 }},
                {24, [] { Input::Feed(InputEvent::Down(1, Px(1750, 170))); }},
                {30,
                 [] {
                     std::printf("frame 30: slide the left thumb onto the left button\n");
                     // The same finger moves with no Up in between, so one touch goes from one pad
                     // button to the other while finger 1 still holds jump.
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
                     // 150 below the box's lower edge at 960 is two and a half times its height of
                     // 60: the middle of the third row, if rows are as high as the box.
                     Input::Feed(InputEvent::Down(0, Px(1550, 960 - 150)));
                     Input::Feed(InputEvent::Up(0, Px(1550, 960 - 150)));
                 }},
                {90,
                 [] {
                     std::printf("frame 90: the window loses its focus while the pad is held\n");
                     // No Up follows this Down. The script leaves it to the loss of focus at frame
                     // 92 to end the hold.
                     Input::Feed(InputEvent::Down(0, Px(460, 160)));
                 }},
                {92, [] { Input::Feed(InputEvent::Focus(false)); }},
                {100, [] { Input::Feed(InputEvent::Focus(true)); }},
            };

            // Runs the entries for this frame; on a frame without one the range is empty and
            // nothing is fed.
            auto [from, to] = script.equal_range(frame_);
            for (auto it = from; it != to; ++it) it->second();
        }
        // Counted after the script has run, so the first Update is frame 0 and the entry for 5
        // plays on the sixth.
        ++frame_;
        const float h = Input::GetAxisRaw("Horizontal"), jump = Input::GetAxisRaw("Jump");
        // Only changes are reported. Both last values start at 0, so nothing is printed until an
        // axis leaves rest.
        if (h != lastH_ || jump != lastJump_) {
            char line[64];
            std::snprintf(line, sizeof line, "axes: Horizontal %.1f, Jump %.1f", h, jump);
            Report(line);
        }
        lastH_ = h;
        lastJump_ = jump;
    }

  private:
    int frame_ = 0;
    float lastH_ = 0, lastJump_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_ui");
    if (!options) return 2;
    examples::ExampleHost host;
    // Copied out so that the scene lambda captures a plain bool. Headless runs play the script; in
    // a window the watcher only reports the axes.
    const bool scripted = options->headless;
    Status started = host.Start(*options, "Hud", [scripted](Scene& s) {
        GameObject* cam = s.CreateGameObject("Main Camera");
        cam->AddComponent<Camera>()->backgroundColor = {0.12f, 0.14f, 0.2f, 1};
        BuildHud(s);
        s.CreateGameObject("Watcher")->AddComponent<HudWatcher>()->scripted = scripted;
        return Status{};
    });
    if (!started) {
        std::fprintf(stderr, "example_ui: %s\n", started.error().c_str());
        return 1;
    }
    return host.Run();
}
