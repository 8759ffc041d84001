#pragma once
// AnalyticsUploader: sends the queued analytics events to the configured endpoint in batches,
// on a thread of its own with its own connection to the queue file.
//
// A batch is the oldest `batchSize` events, POSTed as one JSON document:
//   {"events": [{"id": 7, "kind": "event", "name": "Lv_Start12", "time_ms": ..., "session": "...",
//                "params": [{"name": "d3", "value": "12"}]}, ...]}
// It leaves the queue only when the server answers 2xx. Any other answer, a refused connection
// or a timeout keeps it, and the next attempt waits twice as long as the last (retryMin ..
// retryMax seconds); a success resets the wait. A quiet uploader looks at the queue every
// `idleSeconds`, and at once when Notify() says something was enqueued.
//
// Every upload is bounded (HttpLimits: one deadline for the whole request, a small cap on the
// server's answer, which is not read). Stopping cancels an upload in flight and waits at most
// kStopWaitSeconds for the thread; a thread still stuck after that (a host-name lookup that
// cannot be interrupted) is left to end on its own, silently, and the events it was sending stay
// queued.
//
// Only safe endpoints are accepted (HttpUrl::IsSafeEndpoint); Start refuses any other with a
// log line. What the thread has to say reaches the log through the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"

namespace ef::game {

struct AnalyticsUploadSettings {
    std::string endpoint;
    int batchSize = 50;
    float timeoutSeconds = 10;  // one upload: connect, headers and body
    float retryMinSeconds = 2;
    float retryMaxSeconds = 300;
    float idleSeconds = 30;
    size_t maxAnswerBytes = 16 * 1024;
};

class AnalyticsUploader {
  public:
    // nullptr (with a log line) for an empty or unsafe endpoint or a queue without a file.
    static std::unique_ptr<AnalyticsUploader> Start(std::filesystem::path queueFile,
                                                    AnalyticsUploadSettings settings);
    // Real seconds the destructor waits for the thread.
    static constexpr float kStopWaitSeconds = 0.5f;

    // Stops the thread; an upload in flight is cancelled.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void Notify();

    int64_t uploadedCount() const { return shared_->uploaded.load(); }
    int64_t attemptCount() const { return shared_->attempts.load(); }
    int64_t failedAttemptCount() const { return shared_->failures.load(); }
    // Seconds the uploader waits before its next attempt after the last failure (0 after a
    // success).
    float currentBackoffSeconds() const { return shared_->backoff.load(); }

  private:
    // What the thread works with; the thread holds it too, so a thread left to end on its own
    // never reaches into a destroyed uploader.
    struct Shared {
        std::filesystem::path file;
        AnalyticsUploadSettings settings;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable ended;
        bool stop = false;
        bool notified = false;
        bool finished = false;
        bool abandoned = false;  // the destructor gave up waiting: say nothing any more
        HttpCancel cancel;
        std::atomic<int64_t> uploaded{0};
        std::atomic<int64_t> attempts{0};
        std::atomic<int64_t> failures{0};
        std::atomic<float> backoff{0};
    };

    explicit AnalyticsUploader(std::shared_ptr<Shared> shared);
    static void Run(Shared& s);
    static void LogOnMain(Shared& s, log::Level level, std::string message);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace ef::game
