#pragma once
// AnalyticsQueue: the durable local queue of analytics and attribution events, one SQLite file
// (analytics.db in the save folder) in WAL mode with full sync. Each Enqueue is its own
// committed transaction, so an event whose Enqueue has returned survives the process being
// killed. Events leave only through Remove, which the uploader calls after the server has
// acknowledged them. Every value is a bound parameter.
//
// The queue is capped (AnalyticsQueueLimits): beyond maxEvents the oldest events are dropped as
// new ones come, and events older than maxAgeMs are dropped when the queue opens, so a game that
// stays offline for months holds a bounded file. What was dropped is counted in the file itself
// (DroppedCount), so a person reading the queue can tell events were lost and how many.
//
// One queue object per thread: the main thread enqueues through its own, the uploader reads and
// removes through another opened on the same file (WAL lets them work side by side).
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ef::game {

enum class AnalyticsKind { Event = 0, Attribution = 1 };

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct QueuedEvent {
    int64_t id = 0;  // increases with every enqueue, never reused
    AnalyticsKind kind = AnalyticsKind::Event;
    std::string name;
    std::vector<AnalyticsParameter> params;
    int64_t timeMs = 0;  // milliseconds since 1970-01-01 UTC
    std::string session;
};

struct AnalyticsQueueLimits {
    int64_t maxEvents = 10000;                             // about 7,000 levels' worth
    int64_t maxAgeMs = int64_t{30} * 24 * 60 * 60 * 1000;  // 30 days; 0: no age limit

    // For a reader that must not drop anything (the uploader, a person printing the queue):
    // the game's own queue object applies the cap.
    static constexpr AnalyticsQueueLimits None() {
        return {std::numeric_limits<int64_t>::max(), 0};
    }
};

class AnalyticsQueue {
  public:
    // Opens (or creates) the file and its folder. Fails with a message naming the file.
    //
    // With `setAside`, a file that is not a database or is damaged is moved aside
    // (DamagedFile::SetAside) and a fresh queue is opened in its place; `*setAside` then names
    // where the old file went (empty when nothing was set aside).
    static Result<std::unique_ptr<AnalyticsQueue>> Open(const std::filesystem::path& file,
                                                        const AnalyticsQueueLimits& limits = {},
                                                        std::filesystem::path* setAside = nullptr);
    // A queue that lives only as long as the object (used until the durable one is open).
    static std::unique_ptr<AnalyticsQueue> OpenInMemory(const AnalyticsQueueLimits& limits = {});

    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Answers whether the event was committed; a failure is logged by the caller's choice of
    // message (error() tells why).
    bool Enqueue(AnalyticsKind kind, std::string_view name,
                 const std::vector<AnalyticsParameter>& params, int64_t timeMs,
                 std::string_view session);
    // The oldest events, at most maxCount (-1: all), oldest first, after skipping `skip`.
    std::vector<QueuedEvent> Peek(int maxCount, int64_t skip = 0) const;
    // Removes the events with ids in [firstId, lastId] (an acknowledged batch).
    bool Remove(int64_t firstId, int64_t lastId);
    int64_t Count() const;
    // Events dropped by the cap since the file was made.
    int64_t DroppedCount() const;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    AnalyticsQueue(sqlite3* db, std::filesystem::path path, AnalyticsQueueLimits limits);
    int Prepare();
    // Drops the oldest events beyond the cap and those older than `olderThanMs` (0: none) and
    // counts them; inside the caller's transaction.
    int Trim(int64_t olderThanMs);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* peek_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* trimCount_ = nullptr;
    sqlite3_stmt* trimAge_ = nullptr;
    sqlite3_stmt* addDropped_ = nullptr;
    sqlite3_stmt* dropped_ = nullptr;
    std::filesystem::path path_;
    AnalyticsQueueLimits limits_;
    mutable std::string error_;
};

}  // namespace ef::game
