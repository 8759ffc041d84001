// example_services: a rewarded video through the services facade.
//
// A button asks API::ShowReward for a video. The facade shows its loading overlay, then the
// house-ads provider's full-screen card with a countdown and a close button; the reward is
// granted only when the countdown ends (closing earlier grants nothing). The text under the
// button counts the rewards. In a window, click the button (and try closing the ad early).
// Headless runs, and any run with --frames N (a recording), click it once by script and print
// what happens.
//
//   example_services [--headless] [--frames N] [--screenshot FILE]
//   e.g. example_services --headless --frames 600 --screenshot /tmp/ad.png --screenshot-frame 300
#include <cstdio>
#include <string>

#include "app/examples/common/ExampleCoreServices.hpp"
#include "app/examples/common/ExampleHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/HouseAdNetwork.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/services/ServicesSystem.hpp"

using namespace ef;
using namespace ef::game;

namespace {

// The demo's own pace: a short countdown, and the ad closes itself a moment after it.
constexpr float kRewardedSeconds = 5;
constexpr float kCloseAfterEndSeconds = 1;

ui::Text* gRewards = nullptr;
ui::Text* gStatus = nullptr;
int gRewardCount = 0;

void Report(const std::string& line) {
    std::printf("  %s\n", line.c_str());
    if (gStatus) gStatus->text = line;
}

void RequestVideo() {
    API* api = API::Instance();
    if (!api) return;
    Report("rewarded video requested");
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::CoinInHome);
    api->ShowReward([](bool success) {
        if (success) {
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::CoinInHome);
            ++gRewardCount;
            if (gRewards) gRewards->text = "奖励 Rewards: " + std::to_string(gRewardCount);
            Report("reward granted");
        } else {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::CoinInHome);
            Report("no reward");
        }
    });
}

ui::Text* Label(ui::RectTransform* parent, const std::string& text, float size, Vec2 at, Vec2 box) {
    ui::RectTransform* r = ui::RectTransform::Create("Label", parent);
    r->Place({0.5f, 0.5f}, box, at);
    auto* t = r->gameObject().AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

void BuildScene(Scene& scene) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.12f, 0.2f, 1};

    GameObject* go = scene.CreateGameObject("Canvas");
    auto* root = go->AddComponent<ui::RectTransform>();
    go->AddComponent<ui::Canvas>();
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;

    Label(root, "Ember & Frost — 激励视频 rewarded video", 56, {0, 360}, {1600, 100});
    ui::RectTransform* b = ui::RectTransform::Create("WatchButton", root);
    b->Place({0.5f, 0.5f}, {640, 160}, {0, 60});
    b->gameObject().AddComponent<ui::Image>()->color = {0.95f, 0.55f, 0.15f, 1};
    auto* button = b->gameObject().AddComponent<ui::Button>();
    Label(b, "观看视频 Watch video", 48, {0, 0}, {640, 160});
    button->onClick.AddListener(RequestVideo);
    gRewards = Label(root, "奖励 Rewards: 0", 48, {0, -120}, {1000, 80});
    gStatus = Label(root, "ads loading…", 36, {0, -260}, {1600, 70});

    scene.CreateGameObject("API")->AddComponent<API>();
}

// Canvas units (1920 x 1080, centre origin, y up) to pixels of the 1280 x 720 headless screen.
Vec2 Px(float x, float y) {
    constexpr float kScale = 720.0f / 1080.0f;
    return {(960 + x) * kScale, (540 - y) * kScale};
}

// Headless: clicks the button once the video is ready, reports the overlay and the countdown.
class Script : public Component {
    EF_COMPONENT(Script)
  public:
    bool scripted = false;
    void Update() override {
        API* api = API::Instance();
        if (!api) return;
        if (!ready_ && api->IsRewardLoaded()) {
            ready_ = true;
            Report("the house rewarded video has loaded");
        }
        if (scripted && ready_ && clicks_ < 1) {
            if (pressedAt_ < 0) {
                std::printf("frame %d: click \"Watch video\"\n", frame_);
                Input::Feed(InputEvent::Down(0, Px(0, 60)));
                pressedAt_ = frame_;
            } else if (frame_ == pressedAt_ + 1) {
                Input::Feed(InputEvent::Up(0, Px(0, 60)));
                ++clicks_;
                pressedAt_ = -1;
            }
        }
        const bool loading = api->loadingObj && api->loadingObj->activeSelf();
        if (loading != loading_)
            Report(loading ? "loading overlay shown" : "loading overlay hidden");
        loading_ = loading;
        auto* house = dynamic_cast<HouseAdNetwork*>(api->mediationManager->network());
        const std::string countdown = house && house->overlay() && house->overlay()->visible()
                                          ? house->overlay()->countdownText()
                                          : "";
        if (countdown != countdown_ && !countdown.empty()) Report("house ad: " + countdown);
        countdown_ = countdown;
        ++frame_;
    }

  private:
    int frame_ = 0;
    int clicks_ = 0;
    int pressedAt_ = -1;
    bool ready_ = false;
    bool loading_ = false;
    std::string countdown_;
};

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_services");
    if (!options) return 2;
    auto store = SettingsStore::OpenInMemory();
    Prefs::Install(store.get());
    int code = 0;
    {
        examples::ExampleCoreServices core;  // the house ads are local: the network is always there
        examples::ExampleHost host;
        auto settings = ServicesConfig::Load(paths::Content("config/services.json"));
        if (!settings) {
            std::fprintf(stderr, "example_services: %s\n", settings.error().c_str());
            return 1;
        }
        settings->adProvider = "house";
        settings->developmentHost = false;
        settings->houseRewardedSeconds = kRewardedSeconds;
        settings->houseCloseAfterEndSeconds = kCloseAfterEndSeconds;
        ServicesOptions services;
        services.config = *settings;
        services.openAnalytics = false;  // the events stay in memory: this is a demo
        ServicesSystem system(host.runtime(), services);
        const bool scripted = options->headless || options->frames > 0;
        Status started = host.Start(*options, "ServicesExample", [scripted](Scene& s) {
            BuildScene(s);
            s.CreateGameObject("Script")->AddComponent<Script>()->scripted = scripted;
            return Status{};
        });
        if (!started) {
            std::fprintf(stderr, "example_services: %s\n", started.error().c_str());
            return 1;
        }
        code = host.Run();
        std::printf("rewards granted: %d; analytics events queued: %lld\n", gRewardCount,
                    static_cast<long long>(AnalyticsService::Queue().Count()));
        host.runtime().scenes().UnloadAll();
    }
    Prefs::Install(nullptr);
    return code;
}
