#include "engine/store/SettingsStore.hpp"

#include <sqlite3.h>

#include <cassert>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/time/WallClock.hpp"

namespace fs = std::filesystem;

namespace ef {
namespace {

// How long a write waits for another connection's lock before it fails (milliseconds). Writes
// take well under a millisecond, so only a stuck second process ever reaches this.
constexpr int kBusyTimeoutMs = 2000;

// No declared type on value: SQLite keeps each value's own storage class.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kGetSql = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that answers at most one text row (a pragma). Answers the result code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

// The integrity check can list every page of a badly damaged file; a log line needs the start.
std::string Summarize(std::string problem) {
    constexpr size_t kMaxLength = 160;  // characters
    for (char& c : problem) {
        if (c == '\n') c = ' ';
    }
    if (problem.size() > kMaxLength) problem = problem.substr(0, kMaxLength) + "...";
    return problem;
}

std::string Timestamp() {
    const auto now = static_cast<std::time_t>(WallClock::UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Moves a damaged store and its WAL companions aside under one fresh name. A stale -wal left
// next to a fresh database would be replayed into it, so its move failing fails the whole step.
Result<fs::path> SetAside(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + Timestamp());
    fs::path target = base;
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, fmt::format("-{}", n));
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        return Fail("Cannot move the damaged settings store " + file.string() + " to " +
                    target.string() + ": " + ec.message());
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            return Fail("Cannot move " + from.string() + " aside with the damaged settings store " +
                        target.string() + ": " + ec.message());
        }
    }
    return target;
}

// Resets a statement and drops its bindings when a call ends, however it ends: bound keys point
// into the caller's buffers, which do not outlive the call.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    operator sqlite3_stmt*() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A non-null pointer even for an empty view, so "" is stored as text and not as NULL.
    sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

}  // namespace

struct SettingsStore::Attempt {
    std::unique_ptr<SettingsStore> store;
    bool damaged = false;
    std::string problem;  // why the file could not be opened, or what is damaged in it
};

void SettingsStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}
void SettingsStore::DatabaseDeleter::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SettingsStore::SettingsStore(Database db, fs::path path)
    : db_(std::move(db)), path_(std::move(path)) {}

SettingsStore::~SettingsStore() = default;

SettingsStore::Attempt SettingsStore::TryOpen(const fs::path& file) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        attempt.problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return attempt;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // Leaves a damaged file exactly as found: closing a WAL-mode connection would otherwise
    // checkpoint into it before it is moved aside.
    auto damaged = [&](std::string problem) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        attempt.store.reset();
        attempt.damaged = true;
        attempt.problem = Summarize(std::move(problem));
        return std::move(attempt);
    };

    std::string check;
    rc = QueryText(raw, "PRAGMA quick_check", check);
    if (IsDamage(rc)) return damaged(sqlite3_errmsg(raw));
    if (rc == SQLITE_OK && check != "ok") return damaged(check);

    std::string mode;
    if (rc == SQLITE_OK) rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        attempt.store.reset(new SettingsStore(std::move(db), file));
        rc = attempt.store->Prepare();
    }
    if (IsDamage(rc)) return damaged(sqlite3_errmsg(raw));
    if (rc != SQLITE_OK) {
        attempt.problem = sqlite3_errmsg(raw);
        attempt.store.reset();
        return attempt;
    }
    if (mode != "wal") {
        log::Warningf(
            "Settings store {}: this file system does not allow WAL journaling (mode "
            "\"{}\"); writes stay durable but are slower",
            file.string(), mode);
    }
    return attempt;
}

Result<std::unique_ptr<SettingsStore>> SettingsStore::Open(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            return Fail("Cannot create the folder " + folder.string() + " for the settings store " +
                        file.string() + ": " + ec.message());
        }
    }

    Attempt first = TryOpen(file);
    if (first.store) return std::move(first.store);
    if (!first.damaged) {
        return Fail("Cannot open the settings store " + file.string() + ": " + first.problem);
    }

    Result<fs::path> aside = SetAside(file);
    if (!aside) return Fail(aside.error());
    log::Errorf("Settings store {} is damaged ({}); moved it aside to {} and started a fresh store",
                file.string(), first.problem, aside.value().string());

    Attempt fresh = TryOpen(file);
    if (fresh.store) return std::move(fresh.store);
    return Fail("Cannot create a fresh settings store " + file.string() + ": " + fresh.problem);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<SettingsStore> store(new SettingsStore(Database(raw), fs::path()));
    // Only allocation can fail here; a store that cannot even be made in memory is not
    // something a caller could work around.
    assert(rc == SQLITE_OK);
    [[maybe_unused]] const int prepared = rc == SQLITE_OK ? store->Prepare() : rc;
    assert(prepared == SQLITE_OK);
    return store;
}

int SettingsStore::Prepare() {
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    const std::pair<Statement*, const char*> statements[] = {
        {&get_, kGetSql},
        {&set_, kSetSql},
        {&has_, kHasSql},
        {&delete_, kDeleteSql},
        {&deleteAll_, kDeleteAllSql},
    };
    for (const auto& [target, sql] : statements) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        target->reset(s);
    }
    return rc;
}

bool SettingsStore::Step(sqlite3_stmt* statement, std::string_view action,
                         std::string_view key) const {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (batchDepth_ > 0) batchFailed_ = true;

    const std::string message = sqlite3_errmsg(db_.get());
    if (!reported_.insert(std::string(action) + "|" + std::to_string(rc) + "|" + message).second) {
        return false;
    }
    const std::string where = path_.empty() ? std::string("(in memory)") : path_.string();
    log::Errorf(
        "Settings store {}: could not {} \"{}\": {} (SQLite error {}; further failures "
        "like this one are not reported)",
        where, action, key, message, rc);
    return false;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    StatementUse q(get_.get());
    BindText(q, 1, key);
    if (!Step(q, "read", key) || sqlite3_column_int64(q, 0) != static_cast<int64_t>(Kind::Int)) {
        return defaultValue;
    }
    return sqlite3_column_int(q, 1);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    StatementUse q(get_.get());
    BindText(q, 1, key);
    if (!Step(q, "read", key) || sqlite3_column_int64(q, 0) != static_cast<int64_t>(Kind::Float)) {
        return defaultValue;
    }
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(q, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(q, 1));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse q(get_.get());
    BindText(q, 1, key);
    if (!Step(q, "read", key) || sqlite3_column_int64(q, 0) != static_cast<int64_t>(Kind::String)) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(q, 1)))
                : std::string();
}

void SettingsStore::Upsert(std::string_view key, Kind kind) {
    StatementUse q(set_.get());
    BindText(q, 1, key);
    sqlite3_bind_int64(q, 2, static_cast<int64_t>(kind));
    Step(q, "save", key);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    sqlite3_bind_int64(set_.get(), 3, value);
    Upsert(key, Kind::Int);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    sqlite3_bind_double(set_.get(), 3, value);
    Upsert(key, Kind::Float);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    BindText(set_.get(), 3, value);
    Upsert(key, Kind::String);
}

bool SettingsStore::HasKey(std::string_view key) const {
    StatementUse q(has_.get());
    BindText(q, 1, key);
    return Step(q, "read", key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    StatementUse q(delete_.get());
    BindText(q, 1, key);
    Step(q, "delete", key);
}

bool SettingsStore::Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string where = path_.empty() ? std::string("(in memory)") : path_.string();
        log::Errorf("Settings store {}: \"{}\" failed: {} (SQLite error {})", where, sql,
                    error ? error : sqlite3_errmsg(db_.get()), rc);
    }
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void SettingsStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    batchFailed_ = !Exec("BEGIN IMMEDIATE");
}

bool SettingsStore::CommitBatch() {
    assert(batchDepth_ > 0 && "CommitBatch without BeginBatch");
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) {
        Exec("ROLLBACK");
        batchFailed_ = false;
        return false;
    }
    if (Exec("COMMIT")) return true;
    Exec("ROLLBACK");
    return false;
}

void SettingsStore::RollbackBatch() {
    assert(batchDepth_ > 0 && "RollbackBatch without BeginBatch");
    batchFailed_ = true;
    if (--batchDepth_ > 0) return;
    Exec("ROLLBACK");
    batchFailed_ = false;
}

void SettingsStore::DeleteAll() {
    StatementUse q(deleteAll_.get());
    Step(q, "delete", "*");
}

}  // namespace ef
