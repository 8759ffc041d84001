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

namespace ef::game {

struct AnalyticsUploadSettings {
    std::string endpoint;
    int batchSize = 50;
    float timeoutSeconds = 10;
    float retryMinSeconds = 2;
    float retryMaxSeconds = 300;
    float idleSeconds = 30;
};

class AnalyticsUploader {
  public:
    // nullptr (with a log line) for an empty or unsafe endpoint or a queue without a file.
    static std::unique_ptr<AnalyticsUploader> Start(std::filesystem::path queueFile,
                                                    AnalyticsUploadSettings settings);
    // Stops the thread; an upload in flight ends within one timeout.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void Notify();

    int64_t uploadedCount() const { return uploaded_.load(); }
    int64_t attemptCount() const { return attempts_.load(); }
    int64_t failedAttemptCount() const { return failures_.load(); }
    // Seconds the uploader waits before its next attempt after the last failure (0 after a
    // success).
    float currentBackoffSeconds() const { return backoff_.load(); }

  private:
    AnalyticsUploader(std::filesystem::path queueFile, AnalyticsUploadSettings settings);
    void Run();

    std::filesystem::path file_;
    AnalyticsUploadSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool notified_ = false;
    std::atomic<int64_t> uploaded_{0};
    std::atomic<int64_t> attempts_{0};
    std::atomic<int64_t> failures_{0};
    std::atomic<float> backoff_{0};
    std::thread thread_;
};

}  // namespace ef::game
