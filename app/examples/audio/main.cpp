// example_audio: the sound of the game through its AudioManager.
//
// A window with buttons: the two music tracks (cross-faded), music off, six effects by name,
// mute, and two sliders for the music and effects volumes. Headless (or without a display) it
// plays a short script instead and prints what the manager did: the first track fading in, a
// name requested twice in one frame heard once, the switch to the boss track, the mute.
//
//   example_audio [--headless] [--frames N] [--content DIR] [--screenshot FILE]
//   (N defaults to 180 headless; the screenshot is of the window's last frame)
//
// Settings are kept in memory: trying the example never changes the game's saved volumes.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioManifest.hpp"
#include "game/audio/ButtonScaler.hpp"
#include "game/audio/ButtonSound.hpp"
#include "game/audio/SliderAudio.hpp"

using namespace ef;
using ef::game::AudioManager;

namespace {

constexpr Color kPanel{0.16f, 0.2f, 0.3f, 1};
constexpr Color kMusicButton{0.85f, 0.45f, 0.15f, 1};
constexpr Color kEffectButton{0.2f, 0.55f, 0.85f, 1};

// Looked up again at every use, so button and slider callbacks hold no manager pointer. Callers
// use the result without a null check: the manager that BuildScene adds has to exist before they
// run.
AudioManager* Manager() {
    return AudioManager::Instance();
}

// The text gets a child object of its own, stretched over the parent, which lets a button carry an
// Image on itself and its caption on the child.
ui::Text* Label(ui::RectTransform* parent, const std::string& text, float size) {
    ui::RectTransform* r = ui::RectTransform::Create("Label", parent);
    r->Stretch();
    auto* t = r->gameObject().AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

// A button at `position` (canvas units from the centre) running `onClick`.
ui::Button* AddButton(ui::RectTransform* canvas, const std::string& text, Vec2 position,
                      Color color, std::function<void()> onClick) {
    ui::RectTransform* r = ui::RectTransform::Create(text, canvas);
    r->Place({0.5f, 0.5f}, {340, 110}, position);
    r->gameObject().AddComponent<ui::Image>()->color = color;
    auto* button = r->gameObject().AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(r, text, 40);
    return button;
}

// Builds a volume bar and its caption. The bar is put together while inactive and switched on
// last, because SliderAudio reads its settings when it is enabled.
ui::Slider* AddSlider(ui::RectTransform* canvas, const std::string& text, Vec2 position,
                      bool isMusic) {
    ui::RectTransform* r = ui::RectTransform::Create(text, canvas);
    r->Place({0.5f, 0.5f}, {700, 50}, position);
    r->gameObject().SetActive(false);  // SliderAudio shows the stored volume when it is enabled
    r->gameObject().AddComponent<ui::Image>()->color = {0.3f, 0.3f, 0.35f, 1};
    auto* slider = r->gameObject().AddComponent<ui::Slider>();
    ui::RectTransform* fill = ui::RectTransform::Create("Fill", r);
    fill->Stretch();
    fill->gameObject().AddComponent<ui::Image>()->color = {1, 0.75f, 0.2f, 1};
    slider->fillRect = fill;
    r->gameObject().AddComponent<game::SliderAudio>()->isMusic = isMusic;
    // isMusic is captured by value, since the listener outlives this call.
    slider->onValueChanged.AddListener([isMusic](float v) {
        if (isMusic)
            Manager()->ChangeMusicVolume(v);
        else
            Manager()->ChangeSFXVolume(v);
    });
    // The caption hangs from the canvas, not the bar, so it is placed on its own. With the bar at
    // x = 150 it sits at -430: it reaches to -230 and the 700-wide bar starts at -200, a gap of
    // 30.
    ui::RectTransform* caption = ui::RectTransform::Create("Caption", canvas);
    caption->Place({0.5f, 0.5f}, {400, 50}, {position.x - 580, position.y});
    caption->gameObject().AddComponent<ui::Text>()->text = text;
    // By now the fill, isMusic and the listener are in place, so enabling finds a complete slider.
    r->gameObject().SetActive(true);
    return slider;
}

// Creates the camera, the audio manager and the canvas with its widgets. The script object is
// added separately by main, as only main knows whether the run is scripted.
void BuildScene(Scene& scene, const game::AudioManifest& manifest) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0.07f, 0.08f, 0.16f, 1};

    manifest.AddManager(*scene.CreateGameObject("AudioManager"));

    GameObject* root = scene.CreateGameObject("Canvas");
    auto* canvas = root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1;

    ui::RectTransform* title = ui::RectTransform::Create("Title", canvas);
    title->Place({0.5f, 0.5f}, {1600, 100}, {0, 430});
    title->gameObject().AddComponent<ui::Text>()->text = "Ember & Frost sounds";
    title->gameObject().GetComponent<ui::Text>()->fontSize = 64;

    // Music buttons click with "button", like every button of the game that carries ButtonSound.
    const std::pair<const char*, const char*> music[] = {
        {"Music: BG", "BG"}, {"Music: BossBG", "BossBG"}, {"Music off", "Silence"}};
    for (int i = 0; i < 3; ++i) {
        // A copy for the lambda to own, because the table and this loop variable are gone by the
        // time the button is clicked.
        const std::string track = music[i].second;
        ui::Button* b = AddButton(canvas, music[i].first, {-400.0f + 400 * i, 280}, kMusicButton,
                                  [track] { Manager()->PlayMusic(track); });
        b->gameObject().AddComponent<game::ButtonSound>();
    }
    // Effect buttons shrink while held (ButtonScaler, without its own click) and play their name.
    const char* effects[] = {"Diamon", "Win", "JumpFire", "OpenDoor", "KeyCollect", "Die"};
    // Two rows of three: i % 3 picks the column and the integer division i / 3 the row. For i = 4,
    // "KeyCollect", that gives x = -400 + 400 = 0 and y = 110 - 150 = -40.
    for (int i = 0; i < 6; ++i) {
        const std::string name = effects[i];
        ui::Button* b = AddButton(canvas, name, {-400.0f + 400 * (i % 3), 110.0f - 150 * (i / 3)},
                                  kEffectButton, [name] { Manager()->Shot(name); });
        auto* scaler = b->gameObject().AddComponent<game::ButtonScaler>();
        scaler->useAudio = false;
    }
    // The click handler must be passed to AddButton before the button's text exists. Both sides
    // therefore share this holder, which is empty at first and filled once the button has been
    // made.
    auto caption = std::make_shared<Ref<ui::Text>>();
    ui::Button* mute = AddButton(canvas, "Mute", {0, -200}, kPanel, [caption] {
        // The state is read back after the toggle, so the caption shows what the manager holds
        // rather than what was asked for.
        Manager()->Mute(!AudioManager::IsMute());
        if (ui::Text* t = caption->Get()) t->text = AudioManager::IsMute() ? "Unmute" : "Mute";
    });
    *caption = mute->gameObject().GetComponentInChildren<ui::Text>();
    AddSlider(canvas, "Music volume", {150, -330}, true);
    AddSlider(canvas, "Effects volume", {150, -410}, false);
}

// Prints one line of the manager's present state. A missing music source, clip or effects source
// is printed as "(none)" or zero, but the manager itself must exist.
void Report(const char* what) {
    AudioManager* m = Manager();
    const AudioSource* music = m->music.Get();
    std::printf("t=%.2fs  %-40s music %-13s at %5.2fs  volume %.3f  one-shots %d\n",
                Time::RealSinceStart(), what,
                music && music->clip ? music->clip->name().c_str() : "(none)",
                music ? music->time() : 0.0f, music ? music->volume : 0.0f,
                m->sfx ? m->sfx->oneShotCount() : 0);
}

// What the headless run does, by frame (1/60 s each).
const std::multimap<int, std::function<void()>>& Script() {
    // Built on the first call and kept. Keys count ScriptRunner's updates, and a multimap allows
    // several actions on one frame. Figures inside the labels, such as 0.7, are fixed text; the
    // measured values are in Report's columns, so a changed volume or fade means editing the
    // labels too.
    static const std::multimap<int, std::function<void()>> script = {
        {1,
         [] {
             Manager()->PlayMusic("BG");
             Report("PlayMusic(\"BG\")");
         }},
        {10, [] { Report("fading in"); }},
        {20, [] { Report("faded in (0.7 = 1 x music_volume_max)"); }},
        {30,
         [] {
             // Both requests fall in the same update, and the one-shot count in the report shows
             // how many were accepted.
             Manager()->Shot("Diamon");
             Manager()->Shot("Diamon");
             Report("Shot(\"Diamon\") twice");
         }},
        {40,
         [] {
             // Ten frames after the first pair, 10 / 60 = 0.17 s, the same name is requested again
             // to compare the count.
             Manager()->Shot("Diamon");
             Report("Shot(\"Diamon\") 0.17 s later");
         }},
        {50,
         [] {
             Manager()->PlayMusic("BossBG");
             Report("PlayMusic(\"BossBG\")");
         }},
        {62, [] { Report("fading out"); }},
        {75, [] { Report("fading the boss track in"); }},
        {100,
         [] {
             Manager()->MusicOn(false);
             Report("MusicOn(false): volume 0.5");
         }},
        {120,
         [] {
             // The clip time printed here is the reference for the report at frame 150, half a
             // second later.
             Manager()->Mute(true);
             Report("Mute(true)");
         }},
        {150, [] { Report("muted: nothing advances"); }},
        {160,
         [] {
             Manager()->Mute(false);
             Report("Mute(false)");
         }},
    };
    return script;
}

// Plays the printed script (headless), or starts the first track (window).
class ScriptRunner : public Component {
    EF_COMPONENT(ScriptRunner)
  public:
    // Read by both Start and Update; main sets it while the scene is being built.
    bool scripted = false;
    void Start() override {
        if (!scripted) Manager()->PlayMusic("BG");
    }
    void Update() override {
        if (!scripted) return;
        // The counter is raised after the lookup, so the first update asks for frame 0, which has
        // no entry, and key 1 runs on the second. A frame without entries gives an empty range.
        auto [first, last] = Script().equal_range(frame_++);
        for (auto it = first; it != last; ++it) it->second();
    }

  private:
    int frame_ = 0;
};

}  // namespace

// Returns 1 for bad arguments, an unreadable manifest or a failed start, otherwise the host's own
// exit code.
int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_audio");
    if (!options) return 1;
    // Comes before the manifest is loaded and the scene built, so the chosen folder applies from
    // the first lookup.
    if (!options->content.empty()) paths::SetContentRoot(options->content);
    // A negative count means none was chosen. The last script entry, key 160, needs 161 updates,
    // so 180 lets it finish; a smaller --frames cuts the script short.
    if (options->frames < 0 && options->headless) options->frames = 180;

    std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    Prefs::Install(store.get());
    auto manifest = game::AudioManifest::Load();
    if (!manifest) {
        std::fprintf(stderr, "example_audio: %s\n", manifest.error().c_str());
        return 1;
    }
    int code = 1;
    {
        // The inner block destroys the host, and its scene with it, while the store is still
        // installed in Prefs. Without it the components would be torn down after the store had
        // been withdrawn.
        examples::ExampleHost host;
        const bool scripted = options->headless;
        Status started = host.Start(*options, "Sounds", [&](Scene& s) {
            BuildScene(s, *manifest);
            // Asked inside the callback because the host has not started when `scripted` is
            // computed. A run that wanted a window but got none plays the script as well.
            s.CreateGameObject("Script")->AddComponent<ScriptRunner>()->scripted =
                scripted || !host.windowed();
            return Status{};
        });
        std::printf("audio output: %s\n", AudioOutput::IsSilent()
                                              ? "silent (keeps time, plays nothing)"
                                              : AudioOutput::Backend().Name());
        if (!started)
            std::fprintf(stderr, "example_audio: %s\n", started.error().c_str());
        else {
            code = host.Run();
            // Has to stay inside the block, since Report reads the manager that lives in the
            // host's scene.
            if (!host.windowed()) Report("end");
        }
    }
    Prefs::Install(nullptr);
    return code;
}
