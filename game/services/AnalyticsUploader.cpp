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

void LogOnMain(log::Level level, std::string message) {
    MainThreadQueue::Post([level, message = std::move(message)] { log::Write(level, message); });
}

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

std::chrono::milliseconds Ms(float seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0f, seconds) * 1000.0f));
}

}  // namespace

std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Start(std::filesystem::path queueFile,
                                                            AnalyticsUploadSettings settings) {
    if (settings.endpoint.empty()) return nullptr;
    const auto url = HttpUrl::Parse(settings.endpoint);
    if (!url || !url->IsSafeEndpoint()) {
        log::Warningf(
            "analytics: refusing to upload to \"{}\": only https:// addresses, or "
            "http:// to this machine, are allowed; events stay in the local queue",
            settings.endpoint);
        return nullptr;
    }
    if (queueFile.empty()) {
        log::Warning("analytics: the queue has no file, so nothing can be uploaded from it");
        return nullptr;
    }
    settings.batchSize = std::max(1, settings.batchSize);
    settings.retryMinSeconds = std::max(0.01f, settings.retryMinSeconds);
    settings.retryMaxSeconds = std::max(settings.retryMinSeconds, settings.retryMaxSeconds);
    std::unique_ptr<AnalyticsUploader> uploader(
        new AnalyticsUploader(std::move(queueFile), std::move(settings)));
    uploader->thread_ = std::thread([u = uploader.get()] { u->Run(); });
    return uploader;
}

AnalyticsUploader::AnalyticsUploader(std::filesystem::path queueFile,
                                     AnalyticsUploadSettings settings)
    : file_(std::move(queueFile)), settings_(std::move(settings)) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AnalyticsUploader::Notify() {
    {
        std::lock_guard lock(mutex_);
        notified_ = true;
    }
    wake_.notify_all();
}

void AnalyticsUploader::Run() {
    auto opened = AnalyticsQueue::Open(file_);
    if (!opened) {
        LogOnMain(log::Level::Error,
                  fmt::format("analytics: uploader stopped: {}", opened.error()));
        return;
    }
    std::unique_ptr<AnalyticsQueue> queue = opened.take();
    float backoff = 0;  // seconds; 0 while the last attempt succeeded

    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stop_) return;
            notified_ = false;
        }
        const std::vector<QueuedEvent> batch = queue->Peek(settings_.batchSize);
        bool moreWaiting = false;
        if (!batch.empty()) {
            ++attempts_;
            const HttpResponse r =
                HttpClient::PostBlocking(settings_.endpoint, BatchDocument(batch),
                                         "application/json", settings_.timeoutSeconds);
            if (r.ok()) {
                if (queue->Remove(batch.front().id, batch.back().id)) {
                    uploaded_ += static_cast<int64_t>(batch.size());
                    backoff = 0;
                    moreWaiting = static_cast<int>(batch.size()) == settings_.batchSize;
                } else {
                    LogOnMain(log::Level::Error,
                              fmt::format("analytics: {} events were delivered but could not be "
                                          "removed from the queue ({}); they may be sent again",
                                          batch.size(), queue->error()));
                    backoff = settings_.retryMinSeconds;
                }
            } else {
                ++failures_;
                backoff = backoff == 0 ? settings_.retryMinSeconds
                                       : std::min(backoff * 2, settings_.retryMaxSeconds);
                const std::string why = r.status ? fmt::format("HTTP {}", r.status) : r.error;
                LogOnMain(log::Level::Warning,
                          fmt::format("analytics: upload of {} events to {} failed ({}); they stay "
                                      "queued, next attempt in {} s",
                                      batch.size(), settings_.endpoint, why, backoff));
            }
            backoff_ = backoff;
        }
        if (moreWaiting) continue;

        std::unique_lock lock(mutex_);
        const float wait = backoff > 0 ? backoff : settings_.idleSeconds;
        // During a back-off new events do not cut the wait short: the server is not answering.
        wake_.wait_for(lock, Ms(wait), [&] { return stop_ || (backoff == 0 && notified_); });
        if (stop_) return;
    }
}

}  // namespace ef::game
