/*
 * Turns the game's calls into queued events and looks after the queue and its uploader. The
 * logging methods end in Write, which adds the time and session id, enqueues the event and wakes
 * the uploader. Queue supplies an in-memory queue on demand; Open replaces it with a file queue
 * and carries its events over. StartUploader has to follow Open because it needs a durable queue's
 * path, and Close returns everything to the starting state.
 */
#include "game/services/AnalyticsService.hpp"
#include "engine/time/WallClock.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <ostream>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace ef::game {
namespace {

// durable is true only while queue is the file queue installed by Open. As the last member,
// uploader is destroyed first, so it is gone before the queue when the program ends.
struct State {
    std::unique_ptr<AnalyticsQueue> queue;
    bool durable = false;
    bool warnedInMemory = false;
    std::unique_ptr<AnalyticsUploader> uploader;
};

// Built on first use, so a call made during another file's static initialization still finds it
// ready.
State& S() {
    static State state;
    return state;
}

int64_t NowMs() {
    return WallClock::UtcNowMs();
}

// Each parameter starts with a space, so the result can follow an event name directly and is empty
// when there are no parameters.
std::string ParamsForLog(const std::vector<AnalyticsParameter>& params) {
    std::string out;
    for (const AnalyticsParameter& p : params) {
        if (const auto* s = std::get_if<std::string>(&p.value))
            out += fmt::format(" {}={}", p.name, *s);
        else
            out += fmt::format(" {}={}", p.name, std::get<double>(p.value));
    }
    return out;
}

void Write(AnalyticsKind kind, std::string_view name,
           const std::vector<AnalyticsParameter>& params) {
    State& s = S();
    if (!s.durable && !s.warnedInMemory) {
        s.warnedInMemory = true;
        log::Warning(
            "analytics: no queue file is open yet; events are kept in memory until "
            "AnalyticsService::Open");
    }
    AnalyticsQueue& queue = AnalyticsService::Queue();
    if (!queue.Enqueue(kind, name, params, NowMs(), AnalyticsService::SessionId())) {
        log::Errorf("analytics: the event \"{}\" could not be written to the queue: {}", name,
                    queue.error());
        return;
    }
    // Comes after the commit, so the new row can already be read through another connection when
    // the uploader looks.
    if (s.uploader) s.uploader->Notify();
}

// Gives local time with milliseconds: 1005 ms splits into second 1 and a remainder of 5, which is
// padded to ".005".
std::string TimeText(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", buffer, ms % 1000);
}

void PrintEvents(const AnalyticsQueue& queue, std::ostream& out, const std::string& where,
                 int page) {
    const int64_t total = queue.Count();
    // Rounds up: 250 events at 100 to a page give (250 + 99) / 100 = 3 pages. The lower bound of 1
    // keeps the clamp range valid for an empty queue or a count of -1.
    const int64_t pages = std::max<int64_t>(
        1, (total + AnalyticsService::kPageSize - 1) / AnalyticsService::kPageSize);
    page = static_cast<int>(std::clamp<int64_t>(page, 1, pages));
    // Page numbers start at 1, so page 3 skips 200 events. A request for page 9 of 3 was already
    // clamped to 3.
    const int64_t skip = int64_t{page - 1} * AnalyticsService::kPageSize;
    out << fmt::format("{} analytics event{} queued in {}", total, total == 1 ? "" : "s", where);
    if (const int64_t dropped = queue.DroppedCount(); dropped > 0)
        out << fmt::format(" ({} older event{} dropped by the queue's cap)", dropped,
                           dropped == 1 ? "" : "s");
    out << '\n';
    for (const QueuedEvent& e : queue.Peek(AnalyticsService::kPageSize, skip))
        out << fmt::format("#{} {} session {} {} {}{}\n", e.id, TimeText(e.timeMs), e.session,
                           e.kind == AnalyticsKind::Attribution ? "attribution" : "event", e.name,
                           ParamsForLog(e.params));
    if (pages > 1)
        out << fmt::format("page {} of {}{}\n", page, pages,
                           page < pages ? fmt::format("; --page {} shows the next", page + 1) : "");
}

}  // namespace

AnalyticsQueue& AnalyticsService::Queue() {
    State& s = S();
    if (!s.queue) s.queue = AnalyticsQueue::OpenInMemory();
    return *s.queue;
}

// Null until StartUploader has made one, and again after Open or Close.
AnalyticsUploader* AnalyticsService::Uploader() {
    return S().uploader.get();
}

// Made once and kept for the whole process, so closing and reopening the queue does not begin a
// new session.
const std::string& AnalyticsService::SessionId() {
    static const std::string id = [] {
        // The clock is mixed in so that ids differ between runs even where random_device yields a
        // repeatable sequence.
        std::random_device device;
        std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device() ^
                            static_cast<uint64_t>(NowMs()));
        return fmt::format("{:016x}", gen());
    }();
    return id;
}

Status AnalyticsService::Open(const std::filesystem::path& file,
                              const AnalyticsQueueLimits& limits) {
    State& s = S();
    std::filesystem::path setAside;
    auto opened = AnalyticsQueue::Open(file, limits, &setAside);
    // Returns before any state changes, so the current queue and uploader carry on.
    if (!opened) return Fail(opened.error());
    if (!setAside.empty())
        log::Errorf(
            "analytics: the queue {} was damaged; it was kept as {} and a fresh queue started "
            "(the events in it were not sent)",
            file.string(), setAside.string());
    std::unique_ptr<AnalyticsQueue> durable = opened.take();
    // Only an in-memory queue is copied; the events of an earlier durable queue are already in its
    // own file. Peek gives them oldest first, so they keep their order and times but receive new
    // ids.
    if (s.queue && !s.durable) {
        for (const QueuedEvent& e : s.queue->Peek(-1))
            if (!durable->Enqueue(e.kind, e.name, e.params, e.timeMs, e.session))
                log::Errorf("analytics: the event \"{}\" could not be moved into {}: {}", e.name,
                            file.string(), durable->error());
    }
    // The uploader was started on the previous queue's path, so it is stopped before the swap. It
    // is not restarted here: StartUploader must be called again after a later Open.
    s.uploader.reset();
    s.queue = std::move(durable);
    s.durable = true;
    return {};
}

// A running uploader is stopped first, so calling this again applies new settings without having
// two at work.
void AnalyticsService::StartUploader(const AnalyticsUploadSettings& settings) {
    State& s = S();
    s.uploader.reset();
    if (!s.durable) {
        log::Warning("analytics: no queue file is open, so nothing is uploaded");
        return;
    }
    s.uploader = AnalyticsUploader::Start(s.queue->Path(), settings);
}

// The uploader goes before the queue. Clearing warnedInMemory lets the next spell without a file
// give its warning again.
void AnalyticsService::Close() {
    State& s = S();
    s.uploader.reset();
    s.queue.reset();
    s.durable = false;
    s.warnedInMemory = false;
}

// Without a durable queue this reads the file in the save folder, so events held only in memory
// are not shown.
Status AnalyticsService::PrintQueuedEvents(std::ostream& out, int page) {
    State& s = S();
    if (s.durable) {
        PrintEvents(*s.queue, out, s.queue->Path().string(), page);
        return {};
    }
    const std::filesystem::path file = paths::SaveFolder() / kFileName;
    std::error_code ec;
    // Checked beforehand because AnalyticsQueue::Open would create a missing file, and printing
    // should not leave one behind.
    if (!std::filesystem::exists(file, ec)) {
        out << fmt::format("0 analytics events queued ({} does not exist yet)\n", file.string());
        return {};
    }
    // Without limits, opening trims nothing, and without a setAside argument a damaged file is
    // reported but not moved.
    auto opened = AnalyticsQueue::Open(file, AnalyticsQueueLimits::None());
    if (!opened) return Fail(opened.error());
    PrintEvents(**opened, out, file.string(), page);
    return {};
}

// --- events ---------------------------------------------------------------------------------

void AnalyticsService::LogEvent(std::string_view eventName) {
    log::Debugf("Analytics event {}", eventName);
    Write(AnalyticsKind::Event, eventName, {});
}

void AnalyticsService::LogEvent(std::string_view eventName, std::string_view paramName,
                                std::string_view paramValue) {
    log::Debugf("Analytics event {} {}={}", eventName, paramName, paramValue);
    Write(AnalyticsKind::Event, eventName, {{std::string(paramName), std::string(paramValue)}});
}

void AnalyticsService::LogEvent(std::string_view eventName,
                                const std::vector<AnalyticsParameter>& params) {
    log::Debugf("Analytics event {}{}", eventName, ParamsForLog(params));
    Write(AnalyticsKind::Event, eventName, params);
}

void AnalyticsService::RewardVideoAd(RewardType rewardType, RewardID rewardID) {
    if (rewardType == RewardType::Request) {
        rewardIDIP = rewardID;
        log::Debugf("Analytics reward video request {}", NameOf(rewardID));
        return;
    }
    LogEvent("RewardVideoAd", NameOf(rewardType), NameOf(rewardID));
}

// Takes the placement from the latest Request, as the caller passes none; before the first Request
// that is X2Bonus.
void AnalyticsService::RewardVideoImpression() {
    LogEvent("RewardVideoAd", NameOf(RewardType::Impression), NameOf(rewardIDIP));
}

// The channel's name becomes the parameter name and the button's name its value, so one event name
// covers every pair.
void AnalyticsService::ButtonClick(ChannelID channelID, ButtonID buttonID) {
    LogEvent("ChannelFollow", NameOf(channelID), NameOf(buttonID));
}

// The number is sent as text, so it is stored as a string parameter, not a double.
void AnalyticsService::SkinTracking(SkinType skinType, int skinID) {
    LogEvent("SkinTracking", NameOf(skinType), std::to_string(skinID));
}

void AnalyticsService::PetTracking(SkinType skinType, int petID) {
    LogEvent("PetTracking", NameOf(skinType), std::to_string(petID));
}

// The token travels in the event's name field, and the kind tells it apart from an ordinary event.
// An empty one would leave nothing to identify the event, so it is not queued.
void AnalyticsService::TrackAttributionEvent(std::string_view token) {
    if (token.empty()) {
        log::Warning(
            "Analytics attribution event without a token (is it set in services.json "
            "\"attributionTokens\"?); nothing was tracked");
        return;
    }
    log::Debugf("Analytics attribution {}", token);
    Write(AnalyticsKind::Attribution, token, {});
}

void AnalyticsService::AdsDisplay(RewardID rewardID, ChannelID channelID) {
    log::Debugf("Analytics ads display {} {}", NameOf(rewardID), NameOf(channelID));
}

}  // namespace ef::game
