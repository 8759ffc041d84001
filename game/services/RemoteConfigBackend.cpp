/*
 * Fetches a JSON object of strings over HTTP, keeps it apart until it is activated, and stores an
 * activated answer on disk for the next run. The constructor loads the cached copy into the active
 * layer; a successful Fetch fills only `fetched_`, Activate copies that over `active_`, and
 * KeepActiveAsLastGood writes it out. `info_` carries the outcome and times of fetches, and the
 * next Fetch reads it to decide whether to ask the server at all. Callbacks reach the backend
 * through a weak copy of `self_`, which expires with the object.
 */
#include "game/services/RemoteConfigBackend.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/time/WallClock.hpp"

namespace ef::game {
namespace {

// The cache wraps the answer's values with its fetch time (bytes).
constexpr uintmax_t kCacheOverheadBytes = 4096;

std::time_t Now() {
    return static_cast<std::time_t>(WallClock::UtcNow());
}

}  // namespace

// `self_` owns a small cell holding this object's address, not the object itself. Locking a weak
// copy therefore shows that the backend still exists but does not keep it alive, so it must not be
// destroyed while a callback is using it.
RemoteConfigBackend::RemoteConfigBackend(RemoteBackendSettings settings)
    : settings_(std::move(settings)), self_(std::make_shared<RemoteConfigBackend*>(this)) {
    LoadCache();
}

RemoteConfigBackend::~RemoteConfigBackend() = default;

void RemoteConfigBackend::CheckAndFixDependencies(
    std::function<void(const std::string&)> onMainThread) {
    std::weak_ptr<RemoteConfigBackend*> weak = self_;
    MainThreadQueue::Post([weak, cb = std::move(onMainThread)] {
        // The status is read when the queue runs this, not when the check was requested.
        if (auto self = weak.lock()) cb((*self)->dependencyStatus);
    });
}

void RemoteConfigBackend::SetDefaults(RemoteValues defaults) {
    defaults_ = std::move(defaults);
}

// The lookup falls back key by key: a key missing from the active answer still gets its default,
// while an active empty string hides the default.
std::string RemoteConfigBackend::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

bool RemoteConfigBackend::Activate() {
    if (!hasFetched_) return false;
    // The whole layer is replaced, not merged, so a key the new answer lacks goes back to its
    // default.
    active_ = fetched_;
    activeSource_ = "fetch";
    activeSkipped_ = fetchedSkipped_;
    // Each fetched answer activates once; a second call returns false until another fetch
    // succeeds.
    hasFetched_ = false;
    return true;
}

void RemoteConfigBackend::KeepActiveAsLastGood() {
    if (activeSource_ == "fetch") SaveCache(active_);
}

std::time_t RemoteConfigBackend::ThrottleSeconds(const std::string& retryAfter) {
    const std::optional<long long> asked = HttpClient::RetryAfterSeconds(retryAfter);
    if (!asked) return kDefaultThrottleSeconds;
    // A request for 864000 s is cut to 86400, and one for 0 s is raised to 1.
    return static_cast<std::time_t>(std::clamp(*asked, kMinThrottleSeconds, kMaxThrottleSeconds));
}

// `out` is assigned only on success, so a failed parse leaves the caller's values alone. {"a":
// "x", "b": 3} succeeds with "a" kept and "b" in `skipped`; an object without any string also
// succeeds, with empty values, and the caller must judge that case.
bool RemoteConfigBackend::ParseDocument(const std::string& text, RemoteValues& out,
                                        std::string& error, std::vector<std::string>& skipped) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object of key -> value";
        return false;
    }
    RemoteValues values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it->is_string())
            values[it.key()] = it->get<std::string>();
        else
            skipped.push_back(it.key());
    }
    out = std::move(values);
    return true;
}

void RemoteConfigBackend::Fetch(double cacheAgeSeconds,
                                std::function<void(FetchTaskState)> onMainThread) {
    std::weak_ptr<RemoteConfigBackend*> weak = self_;
    auto finish = [weak, cb = std::move(onMainThread)](FetchTaskState state) {
        if (weak.lock() && cb) cb(state);
    };
    const std::time_t now = Now();
    // A cached copy from disk sets fetchTime but leaves the status Pending, so it never counts as
    // fresh here. With an age of 3600, a fetch that succeeded 600 s ago in this run completes
    // without a request and brings nothing new to activate.
    if (cacheAgeSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
        static_cast<double>(now - info_.fetchTime) < cacheAgeSeconds) {
        // Outcomes known at once still go through the queue, so the caller's completion does not
        // run before Fetch returns.
        MainThreadQueue::Post([finish] { finish(FetchTaskState::Completed); });
        return;
    }
    // This refusal leaves `info_` untouched, so the reason and end time keep holding for later
    // calls. With an end time of 1120, a fetch at 1119 is refused and one at 1120 goes out.
    if (info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
        now < info_.throttledEndTime) {
        MainThreadQueue::Post([finish] { finish(FetchTaskState::Faulted); });
        return;
    }
    if (settings_.url.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        log::Infof("remote config: no address is configured; using the {} values",
                   activeSource_ == "cache" ? "cached" : "default");
        MainThreadQueue::Post([finish] { finish(FetchTaskState::Faulted); });
        return;
    }
    const std::string url = settings_.url;
    const HttpLimits limits{settings_.timeoutSeconds, settings_.maxAnswerBytes};
    HttpClient::Get(url, limits, [weak, url, finish](const HttpResponse& r) {
        // Nothing of the backend may be touched before this check; the lambda carries its own copy
        // of the address for the log lines.
        auto self = weak.lock();
        if (!self) return;
        RemoteConfigBackend& b = **self;
        if (r.status == 429) {
            const std::time_t wait = ThrottleSeconds(r.retryAfter);
            b.info_.lastFetchStatus = LastFetchStatus::Failure;
            b.info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            b.info_.throttledEndTime = Now() + wait;
            log::Warningf("remote config: {} asked us to wait {} s before asking again", url, wait);
            finish(FetchTaskState::Faulted);
            return;
        }
        if (!r.ok()) {
            b.info_.lastFetchStatus = LastFetchStatus::Failure;
            b.info_.lastFetchFailureReason = FetchFailureReason::Error;
            // A status of 0 means there is no HTTP code to show, so the client's error text is
            // logged instead.
            log::Warningf("remote config: fetch from {} failed ({}); using the {} values", url,
                          r.status ? fmt::format("HTTP {}", r.status) : r.error,
                          b.activeSource_ == "none" ? "default" : b.activeSource_);
            finish(FetchTaskState::Faulted);
            return;
        }
        RemoteValues values;
        std::string error;
        std::vector<std::string> skipped;
        if (!ParseDocument(r.body, values, error, skipped)) {
            b.info_.lastFetchStatus = LastFetchStatus::Failure;
            b.info_.lastFetchFailureReason = FetchFailureReason::Error;
            log::Warningf(
                "remote config: the answer from {} is {}; it was ignored and the {} "
                "values stay",
                url, error, b.activeSource_ == "none" ? "default" : b.activeSource_);
            finish(FetchTaskState::Faulted);
            return;
        }
        for (const std::string& key : skipped)
            log::Warningf(
                "remote config: key \"{}\" skipped: its value must be the record's JSON "
                "text (a string)",
                key);
        // Only an answer whose entries were all skipped is refused: {"a": 1} fails here, but {}
        // passes as a valid empty answer.
        if (values.empty() && !skipped.empty()) {
            // Nothing usable: taking it would put every record back to its default copy.
            b.info_.lastFetchStatus = LastFetchStatus::Failure;
            b.info_.lastFetchFailureReason = FetchFailureReason::Error;
            log::Warningf(
                "remote config: no value of the answer from {} is a string; it was ignored and "
                "the {} values stay",
                url, b.activeSource_ == "none" ? "default" : b.activeSource_);
            finish(FetchTaskState::Faulted);
            return;
        }
        b.fetched_ = std::move(values);
        b.fetchedSkipped_ = static_cast<int>(skipped.size());
        b.hasFetched_ = true;
        b.info_.lastFetchStatus = LastFetchStatus::Success;
        b.info_.lastFetchFailureReason = FetchFailureReason::Unknown;
        b.info_.fetchTime = Now();
        // The completion runs last because it may call Activate or read Info, which need the
        // fields above already set.
        finish(FetchTaskState::Completed);
    });
}

// Each early return leaves `active_` empty and the source "none", so GetValue answers from the
// defaults.
void RemoteConfigBackend::LoadCache() {
    if (settings_.cacheFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(settings_.cacheFile, ec)) return;
    // Only a capped answer is ever cached; anything much larger is not our file.
    const uintmax_t size = std::filesystem::file_size(settings_.cacheFile, ec);
    // With the default cap of 262144 bytes the limit is 2 * 262144 + 4096 = 528384 bytes. `ec` is
    // tested first because the size means nothing after an error.
    if (ec || size > 2 * static_cast<uintmax_t>(settings_.maxAnswerBytes) + kCacheOverheadBytes) {
        log::Warningf("remote config: the cached answer {} is {} and was ignored",
                      settings_.cacheFile.string(),
                      ec ? "unreadable (" + ec.message() + ")"
                         : fmt::format("{} bytes, larger than any answer this game keeps", size));
        return;
    }
    std::ifstream in(settings_.cacheFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    RemoteValues values;
    std::string error;
    std::vector<std::string> skipped;
    // The order matters: a discarded parse is not an object, and operator[] on a const document
    // requires the key to exist.
    if (!doc.is_object() || !doc.contains("values") ||
        !ParseDocument(doc["values"].dump(), values, error, skipped)) {
        log::Warningf("remote config: the cached answer {} is unreadable and was ignored",
                      settings_.cacheFile.string());
        return;
    }
    active_ = std::move(values);
    activeSource_ = "cache";
    if (doc.contains("fetchTime") && doc["fetchTime"].is_number_integer())
        info_.fetchTime = doc["fetchTime"].get<std::time_t>();
}

void RemoteConfigBackend::SaveCache(const RemoteValues& values) const {
    if (settings_.cacheFile.empty()) return;
    nlohmann::json doc{{"fetchTime", info_.fetchTime}, {"values", values}};
    const std::filesystem::path tmp = settings_.cacheFile.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(settings_.cacheFile.parent_path(), ec);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The replace handler substitutes invalid UTF-8; the default one would throw from dump.
        out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Flushing before the test brings buffered write errors to light, and the enclosing scope
        // closes the file before the rename. On failure the previous cache file stays as it was.
        out.flush();
        if (!out) {
            log::Warningf("remote config: the answer could not be cached in {}", tmp.string());
            return;
        }
    }
    std::filesystem::rename(tmp, settings_.cacheFile, ec);
    if (ec)
        log::Warningf("remote config: the answer could not be cached in {}: {}",
                      settings_.cacheFile.string(), ec.message());
}

}  // namespace ef::game
