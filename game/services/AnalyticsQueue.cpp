/*
 * Stores analytics events as rows of an SQLite database, in a file or in memory. Open and
 * OpenInMemory make the connection, then Prepare sets the journal mode, creates the tables,
 * compiles the statements and trims old rows. Enqueue writes the parameters as JSON text and trims
 * by count in the same transaction; Peek turns rows back into events in id order, and Remove
 * deletes a range of ids. The methods share the compiled statements, so each one resets what it
 * stepped before the next use.
 */
#include "game/services/AnalyticsQueue.hpp"
#include "engine/time/WallClock.hpp"

#include <fmt/format.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <system_error>

#include "engine/store/DamagedFile.hpp"

namespace ef::game {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " time_ms INTEGER NOT NULL,"
    " session TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";

constexpr int kBusyTimeoutMs = 5000;

// Parameters become an array of name/value objects instead of one object keyed by name, so their
// order and any repeated names survive. A parameter "mode" holding "hard" is stored as
// [{"name":"mode","value":"hard"}].
std::string ParamsText(const std::vector<AnalyticsParameter>& params) {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParameter& p : params) {
        nlohmann::json entry{{"name", p.name}};
        if (const auto* s = std::get_if<std::string>(&p.value))
            entry["value"] = *s;
        else
            entry["value"] = std::get<double>(p.value);
        list.push_back(std::move(entry));
    }
    // Invalid UTF-8 in a game string must not lose the event: it is replaced, not thrown.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads back the text of ParamsText without throwing: unparsable text gives an empty list, an
// entry without a string name is skipped, and a value that is neither number nor string stays an
// empty string.
std::vector<AnalyticsParameter> ParseParams(std::string_view text) {
    std::vector<AnalyticsParameter> out;
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        AnalyticsParameter p{e["name"].get<std::string>(), std::string()};
        const auto& v = e.value("value", nlohmann::json());
        if (v.is_number())
            p.value = v.get<double>();
        else if (v.is_string())
            p.value = v.get<std::string>();
        out.push_back(std::move(p));
    }
    return out;
}

// Extended SQLite codes keep the primary code in their low byte. SQLITE_CORRUPT_VTAB, for one, is
// 267, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int64_t NowMs() {
    return WallClock::UtcNowMs();
}

// Runs `body` between BEGIN IMMEDIATE and COMMIT, or rolls back; answers an SQLite code.
template <typename F>
int InTransaction(sqlite3* db, F&& body) {
    // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here,
    // under the busy timeout, and not halfway through the body.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = body();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused; the rollback covers that case as well as a failed body.
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// The byte count is used for the length, so text with embedded zero bytes is kept whole. A NULL
// column becomes an empty string.
std::string Column(sqlite3_stmt* s, int i) {
    const auto* text = sqlite3_column_text(s, i);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(sqlite3* db, std::filesystem::path path, AnalyticsQueueLimits limits)
    : db_(db), path_(std::move(path)), limits_(limits) {
    // With a cap of 0 the trim inside Enqueue would delete the very event just inserted.
    limits_.maxEvents = std::max<int64_t>(1, limits_.maxEvents);
}

// Statements go before the connection, because sqlite3_close refuses to close while one is left.
// Both calls accept null, so a queue whose Prepare stopped early can be destroyed too.
AnalyticsQueue::~AnalyticsQueue() {
    for (sqlite3_stmt* s :
         {insert_, peek_, remove_, count_, trimCount_, trimAge_, addDropped_, dropped_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

// Returns the first SQLite code that is not OK. The timeout is set first so that it covers the
// later steps, and the tables must exist before statements naming them can be compiled.
int AnalyticsQueue::Prepare() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // An empty path marks the in-memory queue, which cannot use WAL.
    const char* pragmas = path_.empty() ? "PRAGMA journal_mode=MEMORY;"
                                        : "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    int rc = sqlite3_exec(db_, pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return rc;
    struct {
        const char* sql;
        sqlite3_stmt** out;
    } statements[] = {
        {"INSERT INTO events(kind, name, params, time_ms, session) VALUES(?1, ?2, ?3, ?4, ?5)",
         &insert_},
        {"SELECT id, kind, name, params, time_ms, session FROM events ORDER BY id LIMIT ?1 "
         "OFFSET ?2",
         &peek_},
        {"DELETE FROM events WHERE id BETWEEN ?1 AND ?2", &remove_},
        {"SELECT COUNT(*) FROM events", &count_},
        {"DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT "
         "max(0, (SELECT COUNT(*) FROM events) - ?1))",
         &trimCount_},
        {"DELETE FROM events WHERE time_ms < ?1", &trimAge_},
        {"INSERT INTO counters(name, value) VALUES('dropped', ?1) "
         "ON CONFLICT(name) DO UPDATE SET value = value + excluded.value",
         &addDropped_},
        {"SELECT value FROM counters WHERE name = 'dropped'", &dropped_},
    };
    for (auto& s : statements)
        if ((rc = sqlite3_prepare_v2(db_, s.sql, -1, s.out, nullptr)) != SQLITE_OK) return rc;
    // A queue left over the cap (a smaller cap, or a long time offline) shrinks now.
    const int64_t olderThan = limits_.maxAgeMs > 0 ? NowMs() - limits_.maxAgeMs : 0;
    // olderThan is 0 without an age limit, and Trim then skips the age test. The default limit
    // puts the cutoff 2,592,000,000 ms before now.
    return InTransaction(db_, [&] { return Trim(olderThan); });
}

// Expired rows go first, so the cap is applied to what remains. With a cap of 10 and 15 rows, 3 of
// them expired, the age pass deletes 3, the count pass 2 of the remaining 12, and 5 is added to
// the counter.
int AnalyticsQueue::Trim(int64_t olderThanMs) {
    int dropped = 0;
    auto run = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) return rc;
        dropped += sqlite3_changes(db_);
        return SQLITE_OK;
    };
    int rc = SQLITE_OK;
    if (olderThanMs > 0) {
        sqlite3_bind_int64(trimAge_, 1, olderThanMs);
        if ((rc = run(trimAge_)) != SQLITE_OK) return rc;
    }
    // The SQL deletes COUNT minus the cap, lowest ids first: 10,003 rows under a cap of 10,000
    // lose 3. Its max(0, ...) matters because SQLite reads a negative LIMIT as no limit, which
    // would empty the table.
    sqlite3_bind_int64(trimCount_, 1, limits_.maxEvents);
    if ((rc = run(trimCount_)) != SQLITE_OK) return rc;
    if (dropped == 0) return SQLITE_OK;
    sqlite3_bind_int64(addDropped_, 1, dropped);
    rc = sqlite3_step(addDropped_);
    sqlite3_reset(addDropped_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Makes at most two attempts: the second runs only after a damaged file was moved away, and its
// failure is final. Without setAside, damage is reported like any other error and the file stays
// where it is.
Result<std::unique_ptr<AnalyticsQueue>> AnalyticsQueue::Open(const std::filesystem::path& file,
                                                             const AnalyticsQueueLimits& limits,
                                                             std::filesystem::path* setAside) {
    std::error_code ec;
    // An error here is not reported by itself; the open below then fails for want of the folder.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (setAside) setAside->clear();
    for (int attempt = 0;; ++attempt) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
        // The handle gets its owner before rc is checked, since SQLite usually returns one even
        // when opening fails, and it must still be closed.
        std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db, file, limits));
        if (rc == SQLITE_OK) rc = queue->Prepare();
        if (rc == SQLITE_OK) return queue;
        // The message belongs to the connection, so it is copied before the queue that owns it is
        // reset.
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (!setAside || attempt > 0 || !IsDamage(rc))
            return Fail(fmt::format("analytics queue {} cannot be opened: {}", file.string(), why));
        // Closes the connection so that this queue no longer has the file open while it is moved.
        queue.reset();
        auto moved = DamagedFile::SetAside(file, "analytics queue");
        if (!moved)
            return Fail(fmt::format("analytics queue {} is damaged ({}) and {}", file.string(), why,
                                    moved.error()));
        *setAside = *moved;
    }
}

// Each ":memory:" connection has a database of its own, so two such queues share no events.
std::unique_ptr<AnalyticsQueue> AnalyticsQueue::OpenInMemory(const AnalyticsQueueLimits& limits) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db, {}, limits));
    queue->Prepare();
    return queue;
}

bool AnalyticsQueue::Enqueue(AnalyticsKind kind, std::string_view name,
                             const std::vector<AnalyticsParameter>& params, int64_t timeMs,
                             std::string_view session) {
    const std::string paramsText = ParamsText(params);
    sqlite3_reset(insert_);
    sqlite3_bind_int(insert_, 1, static_cast<int>(kind));
    // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT
    // makes SQLite copy the text, as the binding outlasts this call.
    sqlite3_bind_text(insert_, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, paramsText.data(), static_cast<int>(paramsText.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 4, timeMs);
    sqlite3_bind_text(insert_, 5, session.data(), static_cast<int>(session.size()),
                      SQLITE_TRANSIENT);
    // The event and the trim it causes are one commit: one sync, and never a queue over its cap.
    const int rc = InTransaction(db_, [&] {
        const int step = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        if (step != SQLITE_DONE) return step;
        // 0 turns the age test off, so only the count cap applies while events are being added.
        return Trim(0);
    });
    if (rc != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// A negative maxCount becomes a negative LIMIT, which SQLite takes as no limit. If reading stops
// on an error, the rows read so far are returned and error_ is set.
std::vector<QueuedEvent> AnalyticsQueue::Peek(int maxCount, int64_t skip) const {
    std::vector<QueuedEvent> out;
    sqlite3_reset(peek_);
    sqlite3_bind_int(peek_, 1, maxCount);
    sqlite3_bind_int64(peek_, 2, std::max<int64_t>(0, skip));
    int rc;
    while ((rc = sqlite3_step(peek_)) == SQLITE_ROW) {
        QueuedEvent e;
        e.id = sqlite3_column_int64(peek_, 0);
        e.kind =
            sqlite3_column_int(peek_, 1) == 1 ? AnalyticsKind::Attribution : AnalyticsKind::Event;
        e.name = Column(peek_, 2);
        e.params = ParseParams(Column(peek_, 3));
        e.timeMs = sqlite3_column_int64(peek_, 4);
        e.session = Column(peek_, 5);
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    // Ends the read; left open, it would keep a WAL checkpoint from recycling the log, which would
    // go on growing.
    sqlite3_reset(peek_);
    return out;
}

// Both ends are included and gaps in the ids do not matter. A range that matches no row still
// counts as success.
bool AnalyticsQueue::Remove(int64_t firstId, int64_t lastId) {
    sqlite3_reset(remove_);
    sqlite3_bind_int64(remove_, 1, firstId);
    sqlite3_bind_int64(remove_, 2, lastId);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Answers -1 when the count cannot be read, which keeps a failure apart from an empty queue.
int64_t AnalyticsQueue::Count() const {
    sqlite3_reset(count_);
    int64_t n = -1;
    if (sqlite3_step(count_) == SQLITE_ROW)
        n = sqlite3_column_int64(count_, 0);
    else
        error_ = sqlite3_errmsg(db_);
    sqlite3_reset(count_);
    return n;
}

// The counter row is first written by a trim that deletes something, so a missing row means 0.
int64_t AnalyticsQueue::DroppedCount() const {
    sqlite3_reset(dropped_);
    int64_t n = 0;
    if (sqlite3_step(dropped_) == SQLITE_ROW) n = sqlite3_column_int64(dropped_, 0);
    sqlite3_reset(dropped_);
    return n;
}

}  // namespace ef::game
