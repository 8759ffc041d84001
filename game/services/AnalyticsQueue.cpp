/*
 * Stores events as rows of one SQLite table and reads them back in insertion order. Prepare
 * creates the table and compiles four statements; Enqueue, Peek, Remove and Count then only bind,
 * step and reset those. Parameters travel as JSON text in a single column, written by ParamsText
 * and rebuilt by ParseParams. Failures surface through return values and text in error_, which a
 * later success does not clear, so read it only after a failed call.
 */
#include "game/services/AnalyticsQueue.hpp"

#include <fmt/format.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <system_error>

namespace ef::game {
namespace {

// AUTOINCREMENT keeps SQLite from handing out the id of a deleted row again, so a range given to
// Remove cannot match an event added later. IF NOT EXISTS lets a reopened file keep its waiting
// events.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " time_ms INTEGER NOT NULL,"
    " session TEXT NOT NULL)";

// How long a statement waits for a lock held by another connection to the same file before it
// fails as busy.
constexpr int kBusyTimeoutMs = 5000;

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

std::vector<AnalyticsParameter> ParseParams(std::string_view text) {
    std::vector<AnalyticsParameter> out;
    // With exceptions off, broken text parses to a discarded value, which is not an array, so the
    // event comes back without parameters instead of throwing.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        AnalyticsParameter p{e["name"].get<std::string>(), std::string()};
        // A missing value becomes JSON null here, which is neither number nor string, so the
        // parameter keeps the empty string it was built with.
        const auto& v = e.value("value", nlohmann::json());
        if (v.is_number())
            p.value = v.get<double>();
        else if (v.is_string())
            p.value = v.get<std::string>();
        out.push_back(std::move(p));
    }
    return out;
}

// The text is fetched before the byte count, because the fetch may convert the value and the count
// must describe the converted form. SQL NULL becomes an empty string.
std::string Column(sqlite3_stmt* s, int i) {
    const auto* text = sqlite3_column_text(s, i);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

AnalyticsQueue::~AnalyticsQueue() {
    // Statements go first, since sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing, so a queue whose Prepare stopped early is destroyed the same
    // way.
    for (sqlite3_stmt* s : {insert_, peek_, remove_, count_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

// Stops at the first SQLite error and returns its code. The table has to exist before the
// statements are compiled, because SQLite resolves table and column names at that point.
int AnalyticsQueue::Prepare() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // An empty path marks the in-memory queue, which has no file and so cannot use WAL.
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
        {"SELECT id, kind, name, params, time_ms, session FROM events ORDER BY id LIMIT ?1",
         &peek_},
        {"DELETE FROM events WHERE id BETWEEN ?1 AND ?2", &remove_},
        {"SELECT COUNT(*) FROM events", &count_},
    };
    for (auto& s : statements)
        if ((rc = sqlite3_prepare_v2(db_, s.sql, -1, s.out, nullptr)) != SQLITE_OK) return rc;
    return SQLITE_OK;
}

Result<std::unique_ptr<AnalyticsQueue>> AnalyticsQueue::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    // SQLite usually hands back a handle even when opening fails, so the queue takes it over
    // before rc is checked and its destructor closes it.
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db, file));
    if (rc == SQLITE_OK) rc = queue->Prepare();
    if (rc != SQLITE_OK) {
        // The message is copied because the handle that owns it is closed when queue goes out of
        // scope.
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return Fail(fmt::format("analytics queue {} cannot be opened: {}", file.string(), why));
    }
    return queue;
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::OpenInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db, {}));
    queue->Prepare();
    return queue;
}

bool AnalyticsQueue::Enqueue(AnalyticsKind kind, std::string_view name,
                             const std::vector<AnalyticsParameter>& params, int64_t timeMs,
                             std::string_view session) {
    const std::string paramsText = ParamsText(params);
    sqlite3_reset(insert_);
    sqlite3_bind_int(insert_, 1, static_cast<int>(kind));
    // SQLITE_TRANSIENT makes SQLite take its own copy: bindings outlive this call, the caller's
    // characters may not.
    sqlite3_bind_text(insert_, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, paramsText.data(), static_cast<int>(paramsText.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 4, timeMs);
    sqlite3_bind_text(insert_, 5, session.data(), static_cast<int>(session.size()),
                      SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// A negative maxCount means no limit in SQLite, so Peek(-1) returns the whole queue. If a step
// fails, the rows read so far are returned and error_ is set.
std::vector<QueuedEvent> AnalyticsQueue::Peek(int maxCount) const {
    std::vector<QueuedEvent> out;
    sqlite3_reset(peek_);
    sqlite3_bind_int(peek_, 1, maxCount);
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
    // Ends the read; left open, it would hold an old WAL snapshot and keep checkpoints from
    // completing.
    sqlite3_reset(peek_);
    return out;
}

// After a Peek of ids 5, 6 and 7, Remove(5, 7) leaves an event 8 written meanwhile. A range that
// matches nothing still counts as success.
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

// COUNT yields a row even for an empty table, so -1 means the query failed.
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

}  // namespace ef::game
