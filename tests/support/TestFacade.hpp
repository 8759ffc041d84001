#pragma once
// The services as the game runs them, for tests: the test settings (no fetch address, no upload
// endpoint, the instant ad provider), a save folder of the test's own, and TestFacade, the
// services system with the facade started on an object that lives across scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/services/API.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/services/InstantAdNetwork.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/ServicesSystem.hpp"

namespace ef::game::test {

// A folder of its own under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char pattern[] = "/tmp/ef_services_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline ServicesConfig TestConfig() {
    ServicesConfig c;
    c.applicationId = "com.emberfrost.test";
    c.adProvider = "instant";
    c.bannerID = "0123456789abcdef";
    c.interstitialID = "1123456789abcdef";
    c.rewardID = "2123456789abcdef";
    c.sdkKey = std::string(86, 'k');
    c.storeHost = "store.test";
    c.linkHosts = {"store.test"};
    c.remoteWaitSeconds = 3;
    c.remoteTimeoutSeconds = 1;
    for (size_t i = 0; i < c.attributionTokens.size(); ++i)
        c.attributionTokens[i] = "tok" + std::to_string(100 + i);
    return c;
}

// The services system with the test settings, and the facade started the way the game starts
// it (the records read, the ads started) with the instant ad provider behind it, on an object
// of the persistent scene. Runs a few frames of `rt`; the system goes with this object.
// `setUp` changes the app record's defaults before the facade starts (a 0.5 s loading card
// before each ad, banners, interstitials and rewarded videos on).
class TestFacade {
  public:
    explicit TestFacade(ef::Runtime& rt, ServicesConfig settings = TestConfig(),
                        const std::function<void(API&)>& setUp = {}) {
        ServicesOptions options;
        options.config = std::move(settings);
        options.saveFolder = saveDir.path;
        options.openAnalytics = false;
        services = std::make_unique<ServicesSystem>(rt, std::move(options));
        ef::GameObject* go = rt.scenes().persistentScene().CreateGameObject("API");
        go->SetActive(false);
        api = go->AddComponent<API>();
        go->SetActive(true);
        auto instant = std::make_unique<InstantAdNetwork>();
        net = instant.get();
        api->mediationManager->SetNetwork(std::move(instant));
        api->AndroidApiInfor.BundleId = ServicesConfig::Current().applicationId;
        api->AndroidApiInfor.IsUseBanner = true;
        api->AndroidApiInfor.IsUseInterstitial = true;
        api->AndroidApiInfor.IsUseReward = true;
        api->AndroidApiInfor.TimeLoading = 0.5f;
        if (setUp) setUp(*api);
        for (int i = 0; i < 10 && !api->mediationManager->sdkInitialized(); ++i) rt.RunFrames(1);
        EXPECT_TRUE(api->IsRemoteDataReady);
    }

    // The events the services write themselves around every ad they show (revenue,
    // impressions, attribution tokens), which the callers of an ad do not write.
    static bool IsAdBookkeeping(const QueuedEvent& e) {
        const std::string& n = e.name;
        if (n.ends_with("_revenue") || n.ends_with("_Impression") || n.rfind("tok", 0) == 0)
            return true;
        return n == "RewardVideoAd" && !e.params.empty() && e.params[0].name == "Impression";
    }

    // How many times the provider was asked to `call` ("ShowRewardedAd", "ShowInterstitial",
    // "ShowBanner", ...).
    int Calls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : net->calls) n += c.rfind(call + " ", 0) == 0 || c == call;
        return n;
    }

    TempDir saveDir;
    std::unique_ptr<ServicesSystem> services;
    API* api = nullptr;
    InstantAdNetwork* net = nullptr;
};

}  // namespace ef::game::test
