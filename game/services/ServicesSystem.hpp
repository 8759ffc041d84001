#pragma once
// ServicesSystem: the services' part of the frame loop and their process lifetime.
//
// The application makes one, after the save folder and the settings store are set and before
// the first scene loads, and keeps it for as long as its Runtime:
//
//     ef::Runtime rt;
//     ef::game::ServicesSystem services(rt);   // registers itself with rt.AddSystem
//     ef::game::InstallGame();
//     ef::game::API::SetDevelopmentHost(options.dev);   // the --dev flag
//
// Construction installs the settings (content/config/services.json, unless options give
// them), opens the analytics queue (save folder / analytics.db) and starts its uploader when an
// endpoint is configured. Every frame, at BeginFrame, it runs the work other threads have
// handed to the main thread (MainThreadQueue). Destruction stops the uploader, cancels the web
// requests in flight and waits for them at most kShutdownWaitSeconds (a quit, SIGTERM included,
// is never held up by a server), drops the tasks still queued and closes the queue.
#include <filesystem>
#include <optional>

#include "engine/runtime/Runtime.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {

struct ServicesOptions {
    std::optional<ServicesConfig> config;  // none: content/config/services.json
    std::filesystem::path saveFolder;      // empty: ef::paths::SaveFolder()
    bool openAnalytics = true;
};

class ServicesSystem final : public EngineSystem {
  public:
    // First of the frame, so answers are there before input and the scene's updates.
    static constexpr int kOrder = -1000;
    // Real seconds shutdown waits for cancelled requests; only a host-name lookup takes longer,
    // and its worker is then left to end on its own.
    static constexpr float kShutdownWaitSeconds = 0.3f;

    explicit ServicesSystem(Runtime& runtime, ServicesOptions options = {});
    ~ServicesSystem() override;
    ServicesSystem(const ServicesSystem&) = delete;
    ServicesSystem& operator=(const ServicesSystem&) = delete;

    void BeginFrame() override;

  private:
    Runtime& runtime_;
};

}  // namespace ef::game
