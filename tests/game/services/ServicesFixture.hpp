#pragma once
// Shared set-up of the services tests: a headless runtime with the services system, a fresh
// in-memory settings store, test settings (no fetch address, no upload endpoint, the network
// "up"), and every process-wide piece of the services put back to its start.
//
// StartFacade() builds the facade with the instant test provider and runs the frames it needs
// to read the records and start the ads.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/GameStart.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameTime.hpp"
#include "game/services/API.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/InstantAdNetwork.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/ServicesSystem.hpp"
#include "tests/support/LinkRecorder.hpp"
#include "tests/support/TestCoreServices.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {

class ServicesFixture : public ::testing::Test {
  protected:
    ServicesFixture() : store(ef::SettingsStore::OpenInMemory()) {
        ef::log::SetConsoleEnabled(false);
        ef::Prefs::Install(store.get());
        ResetServices();
        ServicesOptions options;
        config.linkOpener = links.program;
        options.config = config;
        options.saveFolder = saveDir.path;
        options.openAnalytics = false;
        services = std::make_unique<ServicesSystem>(*rt, std::move(options));
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
        EventDispatcher::RegisterListener(EventID::UpdateData,
                                          Listener([this](const std::any&) { ++updateDataPosts; }));
        EventDispatcher::RegisterListener(
            EventID::BannerShowing,
            Listener([this](const std::any& p) { bannerPosts.push_back(std::any_cast<bool>(p)); }));
    }
    ~ServicesFixture() override {
        rt->scenes().UnloadAll();
        services.reset();
        rt.reset();
        ResetServices();
        ef::Prefs::Install(nullptr);
    }

    static EventListener Listener(std::function<void(const std::any&)> f) {
        static std::uintptr_t tags = 1;
        EventListener l;
        l.tag = ++tags;
        l.callback = [f = std::move(f)](ef::Component*, const std::any& p) { f(p); };
        return l;
    }

    // Every static of the game back to its start; this test's CoreServices and an explicit
    // "not the development host" on top.
    void ResetServices() {
        ResetGameStatics();
        CoreServices::Install(&core);
        API::SetDevelopmentHost(false);
    }

    // The facade on a new object, the instant provider behind it, the records read and the
    // ads started. `setUp` runs after Awake (default records loaded) and before Start.
    API* StartFacade(const std::function<void(API&)>& setUp = {}) {
        ef::GameObject* go = ef::GameObject::Create("API");
        api = go->AddComponent<API>();
        auto instant = std::make_unique<InstantAdNetwork>();
        net = instant.get();
        api->mediationManager->SetNetwork(std::move(instant));
        api->AndroidApiInfor.BundleId = config.applicationId;
        api->AndroidApiInfor.IsUseBanner = true;
        api->AndroidApiInfor.IsUseInterstitial = true;
        api->AndroidApiInfor.IsUseReward = true;
        api->AndroidApiInfor.TimeLoading = 0.5f;
        if (setUp) setUp(*api);
        for (int i = 0; i < 10 && !api->mediationManager->sdkInitialized(); ++i) rt->RunFrames(1);
        EXPECT_TRUE(api->IsRemoteDataReady);
        return api;
    }

    AdMediationManager& wrapper() { return *api->mediationManager; }
    // Runs frames until `seconds` of real time have passed.
    void RunSeconds(float seconds) { rt->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const QueuedEvent& e : AnalyticsService::Queue().Peek(-1)) names.push_back(e.name);
        return names;
    }
    std::vector<QueuedEvent> Queued() { return AnalyticsService::Queue().Peek(-1); }

    ServicesConfig config = TestConfig();
    TempDir saveDir;
    TestCoreServices core;
    bool& network = core.internet;
    ef::test::LinkRecorder links;  // the opener of every link the services open
    int updateDataPosts = 0;
    std::vector<bool> bannerPosts;
    std::unique_ptr<ef::SettingsStore> store;
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>(ef::game::GameRuntimeOptions());
    std::unique_ptr<ServicesSystem> services;
    API* api = nullptr;
    InstantAdNetwork* net = nullptr;
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
