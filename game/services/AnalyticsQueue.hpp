#pragma once
// AnalyticsQueue: the durable local queue of analytics and attribution events, one SQLite file
// (analytics.db in the save folder) in WAL mode with full sync. Each Enqueue is its own
// committed transaction, so an event whose Enqueue has returned survives the process being
// killed. Events leave only through Remove, which the uploader calls after the server has
// acknowledged them. Every value is a bound parameter.
//
// One queue object per thread: the main thread enqueues through its own, the uploader reads and
// removes through another opened on the same file (WAL lets them work side by side).
#include <cstdint>
#include <filesystem>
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

class AnalyticsQueue {
  public:
    // Opens (or creates) the file and its folder. Fails with a message naming the file.
    static Result<std::unique_ptr<AnalyticsQueue>> Open(const std::filesystem::path& file);
    // A queue that lives only as long as the object (used until the durable one is open).
    static std::unique_ptr<AnalyticsQueue> OpenInMemory();

    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Answers whether the event was committed; a failure is logged by the caller's choice of
    // message (error() tells why).
    bool Enqueue(AnalyticsKind kind, std::string_view name,
                 const std::vector<AnalyticsParameter>& params, int64_t timeMs,
                 std::string_view session);
    // The oldest events, at most maxCount, oldest first.
    std::vector<QueuedEvent> Peek(int maxCount) const;
    // Removes the events with ids in [firstId, lastId] (an acknowledged batch).
    bool Remove(int64_t firstId, int64_t lastId);
    int64_t Count() const;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    AnalyticsQueue(sqlite3* db, std::filesystem::path path);
    int Prepare();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* peek_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    std::filesystem::path path_;
    mutable std::string error_;
};

}  // namespace ef::game
