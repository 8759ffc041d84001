/*
 * Uploads queued events from a worker thread that repeats one cycle: peek a batch, post it as
 * JSON, remove it on success, then wait. Start checks the settings and launches the thread; Notify
 * and the destructor reach it only through the Shared block. The mutex there guards the stop,
 * notified, finished and abandoned flags, while the counters are atomics so they can be read
 * without it. Events are removed only after a successful post, so a crash or failure in between
 * can send a batch twice but does not drop it.
 */
#include "game/services/AnalyticsUploader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "game/services/AnalyticsQueue.hpp"

namespace ef::game {
namespace {

// The replace handler turns invalid UTF-8 in a name or value into a replacement character. The
// default handler would throw, and an exception leaving the worker thread would terminate the
// process.
std::string BatchDocument(const std::vector<QueuedEvent>& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const QueuedEvent& e : batch) {
        nlohmann::json params = nlohmann::json::array();
        for (const AnalyticsParameter& p : e.params) {
            nlohmann::json entry{{"name", p.name}};
            if (const auto* s = std::get_if<std::string>(&p.value))
                entry["value"] = *s;
            else
                entry["value"] = std::get<double>(p.value);
            params.push_back(std::move(entry));
        }
        events.push_back({{"id", e.id},
                          {"kind", e.kind == AnalyticsKind::Attribution ? "attribution" : "event"},
                          {"name", e.name},
                          {"time_ms", e.timeMs},
                          {"session", e.session},
                          {"params", std::move(params)}});
    }
    return nlohmann::json{{"events", std::move(events)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Negative waits become zero and fractions of a millisecond are dropped: 2.5 s gives 2500 ms.
std::chrono::milliseconds Ms(float seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0f, seconds) * 1000.0f));
}

}  // namespace

std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Start(std::filesystem::path queueFile,
                                                            AnalyticsUploadSettings settings) {
    // An empty endpoint simply means no uploader; unlike the refusals below it leaves no log line.
    if (settings.endpoint.empty()) return nullptr;
    const auto url = HttpUrl::Parse(settings.endpoint);
    if (!url || !url->IsSafeEndpoint()) {
        log::Warningf(
            "analytics: refusing to upload to \"{}\": only https:// addresses, or "
            "http:// to this machine, are allowed; events stay in the local queue",
            settings.endpoint.substr(0, 200));
        return nullptr;
    }
    if (queueFile.empty()) {
        log::Warning("analytics: the queue has no file, so nothing can be uploaded from it");
        return nullptr;
    }
    // Run relies on these bounds. A batch holds at least one event, and the minimum retry stays
    // above zero because a back-off of 0 means success there. The maximum is never below the
    // minimum: 5 and 3 become 5 and 5.
    settings.batchSize = std::max(1, settings.batchSize);
    settings.retryMinSeconds = std::max(0.01f, settings.retryMinSeconds);
    settings.retryMaxSeconds = std::max(settings.retryMinSeconds, settings.retryMaxSeconds);
    auto shared = std::make_shared<Shared>();
    shared->file = std::move(queueFile);
    shared->settings = std::move(settings);
    std::unique_ptr<AnalyticsUploader> uploader(new AnalyticsUploader(shared));
    // The lambda owns a reference to Shared, so the block outlives the uploader if the thread is
    // detached. Setting finished out here covers every return path of Run.
    uploader->thread_ = std::thread([shared] {
        Run(*shared);
        {
            std::lock_guard lock(shared->mutex);
            shared->finished = true;
        }
        shared->ended.notify_all();
    });
    return uploader;
}

AnalyticsUploader::AnalyticsUploader(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

AnalyticsUploader::~AnalyticsUploader() {
    Shared& s = *shared_;
    {
        // The flag is set under the mutex so the worker cannot test its wait condition, miss the
        // change and then sleep through the notification.
        std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    // Both signals are needed: Cancel reaches a worker inside a post, the notification one that is
    // waiting between attempts.
    s.cancel.Cancel();
    s.wake.notify_all();
    if (!thread_.joinable()) return;
    bool finished = false;
    {
        std::unique_lock lock(s.mutex);
        finished = s.ended.wait_for(lock, std::chrono::duration<float>(kStopWaitSeconds),
                                    [&] { return s.finished; });
        // The wait returns with the mutex held, so the thread cannot finish or queue a log message
        // between the timeout and this assignment.
        if (!finished) s.abandoned = true;
    }
    if (finished) {
        thread_.join();
    } else {
        log::Warningf(
            "analytics: the uploader did not stop within {} s (a host-name lookup, most likely); "
            "it is left to end on its own and its events stay queued",
            kStopWaitSeconds);
        // Destroying a std::thread that is still joinable terminates the process, so it has to be
        // detached here.
        thread_.detach();
    }
}

// The flag outlasts the notification: if the worker is busy uploading, it finds the flag set when
// it next comes to wait.
void AnalyticsUploader::Notify() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->notified = true;
    }
    shared_->wake.notify_all();
}

void AnalyticsUploader::LogOnMain(Shared& s, log::Level level, std::string message) {
    // Posting while the lock is held keeps the abandoned check valid: once the destructor has set
    // that flag, no further message is queued.
    std::lock_guard lock(s.mutex);
    if (s.abandoned) return;
    MainThreadQueue::Post([level, message = std::move(message)] { log::Write(level, message); });
}

void AnalyticsUploader::Run(Shared& s) {
    auto opened = AnalyticsQueue::Open(s.file, AnalyticsQueueLimits::None());
    if (!opened) {
        LogOnMain(s, log::Level::Error,
                  fmt::format("analytics: uploader stopped: {}", opened.error()));
        return;
    }
    std::unique_ptr<AnalyticsQueue> queue = opened.take();
    const AnalyticsUploadSettings& settings = s.settings;
    const HttpLimits limits{settings.timeoutSeconds, settings.maxAnswerBytes};
    float backoff = 0;  // seconds; 0 while the last attempt succeeded

    for (;;) {
        {
            std::unique_lock lock(s.mutex);
            if (s.stop) return;
            // Cleared before Peek, not after. An event enqueued and notified after this point is
            // either in the batch or leaves the flag set, which ends the idle wait at once.
            s.notified = false;
        }
        const std::vector<QueuedEvent> batch = queue->Peek(settings.batchSize);
        bool moreWaiting = false;
        if (!batch.empty()) {
            ++s.attempts;
            const HttpResponse r = HttpClient::PostBlocking(settings.endpoint, BatchDocument(batch),
                                                            "application/json", limits, &s.cancel);
            if (r.ok()) {
                if (queue->Remove(batch.front().id, batch.back().id)) {
                    s.uploaded += static_cast<int64_t>(batch.size());
                    backoff = 0;
                    // A full batch suggests a backlog, so the next one goes out without waiting.
                    // With a batch size of 50, sending 50 loops at once and sending 30 goes on to
                    // the idle wait.
                    moreWaiting = static_cast<int>(batch.size()) == settings.batchSize;
                } else {
                    LogOnMain(s, log::Level::Error,
                              fmt::format("analytics: {} events were delivered but could not be "
                                          "removed from the queue ({}); they may be sent again",
                                          batch.size(), queue->error()));
                    // The server did answer, so this is not counted as a failure and the wait does
                    // not double; it only keeps the same batch from being resent immediately.
                    backoff = settings.retryMinSeconds;
                }
            } else if (s.cancel.IsCancelled()) {
                return;
            } else {
                ++s.failures;
                // With the default settings the waits run 2, 4, 8 and so on to 256, then stay at
                // 300.
                backoff = backoff == 0 ? settings.retryMinSeconds
                                       : std::min(backoff * 2, settings.retryMaxSeconds);
                // A status of 0 means there is no HTTP status to report, so the client's own error
                // text is used.
                const std::string why = r.status ? fmt::format("HTTP {}", r.status) : r.error;
                LogOnMain(s, log::Level::Warning,
                          fmt::format("analytics: upload of {} events to {} failed ({}); they stay "
                                      "queued, next attempt in {} s",
                                      batch.size(), settings.endpoint, why, backoff));
            }
            s.backoff = backoff;
        }
        if (moreWaiting) continue;

        std::unique_lock lock(s.mutex);
        const float wait = backoff > 0 ? backoff : settings.idleSeconds;
        // During a back-off new events do not cut the wait short: the server is not answering.
        s.wake.wait_for(lock, Ms(wait), [&] { return s.stop || (backoff == 0 && s.notified); });
        if (s.stop) return;
    }
}

}  // namespace ef::game
