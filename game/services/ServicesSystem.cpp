/*
 * Ties the services to the life of a Runtime. The constructor installs the settings first, because
 * the analytics queue and uploader are set up from them, and then registers for frames. BeginFrame
 * runs the work queued for the main thread. The destructor undoes this, cancelling requests before
 * it waits for them.
 */
#include "game/services/ServicesSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/SdlHaptics.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

ServicesSystem::ServicesSystem(Runtime& runtime, ServicesOptions options) : runtime_(runtime) {
    if (options.config)
        ServicesConfig::Install(std::move(*options.config));
    else
        ServicesConfig::InstallFromContent();
    if (options.openAnalytics) {
        const std::filesystem::path folder =
            options.saveFolder.empty() ? paths::SaveFolder() : options.saveFolder;
        const ServicesConfig& config = ServicesConfig::Current();
        AnalyticsQueueLimits limits;
        limits.maxEvents = config.analyticsMaxQueuedEvents;
        // Widened to 64 bits before multiplying: the default 30 days is 2,592,000,000 ms, more
        // than a 32-bit int holds.
        limits.maxAgeMs = int64_t{config.analyticsMaxEventAgeDays} * 24 * 60 * 60 * 1000;
        const Status opened = AnalyticsService::Open(folder / AnalyticsService::kFileName, limits);
        if (!opened) {
            log::Errorf("{}; analytics events are kept in memory only for this session",
                        opened.error());
        } else {
            const ServicesConfig& c = ServicesConfig::Current();
            AnalyticsUploadSettings upload;
            upload.endpoint = c.analyticsEndpoint;
            upload.batchSize = c.analyticsBatchSize;
            upload.timeoutSeconds = c.analyticsTimeoutSeconds;
            upload.retryMinSeconds = c.analyticsRetryMinSeconds;
            upload.retryMaxSeconds = c.analyticsRetryMaxSeconds;
            upload.idleSeconds = c.analyticsIdleSeconds;
            upload.maxAnswerBytes = c.analyticsMaxAnswerBytes;
            // Reached only when the queue file opened; without an endpoint, events are still
            // recorded but no uploader runs.
            if (!upload.endpoint.empty()) AnalyticsService::StartUploader(upload);
        }
    }
    runtime_.AddSystem(this, kOrder);
}

// Leaves the runtime first, so no further frame is delivered here. The main-thread queue is
// cleared after the wait, so that answers posted while requests were ending are dropped as well.
ServicesSystem::~ServicesSystem() {
    runtime_.RemoveSystem(this);
    HttpClient::CancelAll();
    AnalyticsService::Close();
    if (!HttpClient::JoinAll(kShutdownWaitSeconds))
        log::Warningf(
            "http: a request did not end within {} s of shutdown (a host-name lookup, most "
            "likely); it is left to end on its own",
            kShutdownWaitSeconds);
    // Answers for a runtime that is going away; their targets will not be there.
    MainThreadQueue::Clear();
    SdlHaptics::Shutdown();
}

void ServicesSystem::BeginFrame() {
    MainThreadQueue::Drain();
}

}  // namespace ef::game
