#pragma once
// RemoteConfigBackend: our remote-configuration service. It holds three layers of values by
// key (each value is a record's JSON text):
//   defaults   registered by the facade (SetDefaults);
//   active     the last fetched answer that was activated; at construction, the cached copy of
//              the last good answer from an earlier run (so an offline start uses it);
//   fetched    the answer of the latest successful fetch, until Activate().
// GetValue answers active, else default, else "".
//
// Fetch is an HTTP GET of the configured address, off the main thread, bounded by one deadline
// and a cap on the answer's size. The answer must be a JSON object of key -> string. A key whose
// value is not a string is skipped with a log line; a document that is not such an object is a
// failed fetch and changes nothing. A 429 answer throttles further fetches for its Retry-After
// (kept between kMinThrottleSeconds and kMaxThrottleSeconds).
//
// A fetched answer is not cached by the fetch: the facade reads every value into its record
// first and calls KeepActiveAsLastGood() only for an answer that passed (no skipped key, no
// value out of its range), so a hostile answer never replaces the last good one. The cache is
// written atomically (a temporary file, then a rename).
// Continuations (the dependency check, the fetch's completion) run on the main thread.
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ef::game {

struct RemoteBackendSettings {
    std::string url;                     // empty: every fetch fails at once (nothing to ask)
    float timeoutSeconds = 5;            // the whole request: connect, headers and body
    size_t maxAnswerBytes = 256 * 1024;  // the answer's body after decompression
    std::filesystem::path cacheFile;     // empty: nothing is cached
};

enum class FetchTaskState { Canceled, Faulted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    std::time_t throttledEndTime = 0;  // seconds since 1970, when throttled
    std::time_t fetchTime = 0;         // seconds since 1970, of the last successful fetch
};

using RemoteValues = std::map<std::string, std::string>;

class RemoteConfigBackend {
  public:
    // Throttle after a 429 answer (seconds): a Retry-After of 0, a negative one or one of 2^63
    // seconds still means a wait the game can live with.
    static constexpr long long kMinThrottleSeconds = 1;
    static constexpr long long kMaxThrottleSeconds = 24 * 60 * 60;
    static constexpr long long kDefaultThrottleSeconds = 60;  // no usable Retry-After

    explicit RemoteConfigBackend(RemoteBackendSettings settings);
    ~RemoteConfigBackend();
    RemoteConfigBackend(const RemoteConfigBackend&) = delete;
    RemoteConfigBackend& operator=(const RemoteConfigBackend&) = delete;

    // Answers "available" (or `dependencyStatus`, which tests may change) on the main thread.
    void CheckAndFixDependencies(std::function<void(const std::string& status)> onMainThread);
    std::string dependencyStatus = "available";

    void SetDefaults(RemoteValues defaults);
    // Starts a fetch; cacheAgeSeconds 0 always asks the server. The completion runs on the main
    // thread (never inside this call) unless the backend has been destroyed by then.
    void Fetch(double cacheAgeSeconds, std::function<void(FetchTaskState)> onMainThread);
    // Makes the last fetched answer active; false when there was nothing new.
    bool Activate();
    const RemoteConfigInfo& Info() const { return info_; }
    std::string GetValue(const std::string& key) const;
    // Where the active values came from, for log lines ("cache", "fetch", "none").
    const std::string& activeSource() const { return activeSource_; }
    // Keys of the active fetched answer that were skipped (not a string); 0 for the cache.
    int activeSkippedKeys() const { return activeSkipped_; }
    // Writes the active fetched answer to the cache as the last good one (nothing for values
    // that came from the cache or the defaults).
    void KeepActiveAsLastGood();
    const std::string& url() const { return settings_.url; }

    // Parses a fetched document into values; false (and `error`) when it is not an object of
    // strings at its top level. Keys with other values are skipped and named in `skipped`.
    static bool ParseDocument(const std::string& text, RemoteValues& out, std::string& error,
                              std::vector<std::string>& skipped);

  private:
    void LoadCache();
    void SaveCache(const RemoteValues& values) const;
    // Seconds to wait after a 429 answer with this Retry-After header.
    static std::time_t ThrottleSeconds(const std::string& retryAfter);

    RemoteBackendSettings settings_;
    RemoteValues defaults_;
    RemoteValues active_;
    RemoteValues fetched_;
    bool hasFetched_ = false;
    int fetchedSkipped_ = 0;
    int activeSkipped_ = 0;
    RemoteConfigInfo info_;
    std::string activeSource_ = "none";
    // Continuations hold a weak copy, so an answer arriving after destruction is dropped.
    std::shared_ptr<RemoteConfigBackend*> self_;
};

}  // namespace ef::game
