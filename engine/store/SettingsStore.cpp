#include "engine/store/SettingsStore.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cassert>
#include <cctype>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/store/DamagedFile.hpp"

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

// Bytes of a regular file; -1 when it is missing or not one.
std::intmax_t RegularFileSize(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return -1;
    const auto size = fs::file_size(p, ec);
    return ec ? -1 : static_cast<std::intmax_t>(size);
}

// A file name as an SQLite URI path: everything but unreserved characters and "/" escaped.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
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

    // SQLite takes an empty file for a new database, but a store file is never empty once made
    // (switching to WAL writes its first page): zero bytes mean it was cut short.
    Attempt first;
    if (RegularFileSize(file) == 0) {
        first.damaged = true;
        first.problem = "the file is empty (0 bytes)";
    } else {
        first = TryOpen(file);
    }
    if (first.store && sqlite3_db_readonly(first.store->db_.get(), "main") == 1) {
        first.store.reset();
        first.problem = "the file can only be read";
    }
    if (first.store) return std::move(first.store);
    if (!first.damaged) {
        // Readable but not writable (a read-only file or folder): the progress is still shown.
        if (RegularFileSize(file) > 0) {
            auto copy = OpenReadOnlyCopy(file, first.problem);
            if (copy) return copy;
            log::Warningf("{}", copy.error());
        }
        return Fail("Cannot open the settings store " + file.string() + ": " + first.problem);
    }

    Result<fs::path> aside = DamagedFile::SetAside(file, "settings store");
    if (!aside) return Fail(aside.error());
    log::Errorf("Settings store {} is damaged ({}); moved it aside to {} and started a fresh store",
                file.string(), first.problem, aside.value().string());

    Attempt fresh = TryOpen(file);
    if (!fresh.store)
        return Fail("Cannot create a fresh settings store " + file.string() + ": " + fresh.problem);
    fresh.store->notices_.push_back(
        {StoreNotice::Kind::SetAside, file, aside.value(), first.problem});
    return std::move(fresh.store);
}

Result<std::unique_ptr<SettingsStore>> SettingsStore::OpenReadOnlyCopy(const fs::path& file,
                                                                       const std::string& why) {
    // immutable: nothing is written beside the file, not even the -shm a WAL reader needs.
    const std::string uri = "file:" + UriPath(file) + "?mode=ro&immutable=1";
    sqlite3* rawSource = nullptr;
    int rc =
        sqlite3_open_v2(uri.c_str(), &rawSource, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database source(rawSource);
    std::string check;
    if (rc == SQLITE_OK) rc = QueryText(rawSource, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK || check != "ok")
        return Fail(fmt::format("Settings store {} cannot be read either: {}", file.string(),
                                rc != SQLITE_OK ? sqlite3_errmsg(rawSource) : Summarize(check)));

    sqlite3* rawCopy = nullptr;
    sqlite3_open_v2(":memory:", &rawCopy, SQLITE_OPEN_READWRITE, nullptr);
    Database copy(rawCopy);
    sqlite3_backup* backup = sqlite3_backup_init(rawCopy, "main", rawSource, "main");
    rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(rawCopy);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return Fail(fmt::format("Settings store {} could not be copied for reading: {}",
                                file.string(), sqlite3_errstr(rc)));
    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(copy), file));
    if (store->Prepare() != SQLITE_OK)
        return Fail(fmt::format("Settings store {} holds no settings table", file.string()));
    log::Errorf(
        "Settings store {} cannot be written ({}); its progress is read, and nothing of this "
        "session will be saved",
        file.string(), why);
    store->notices_.push_back({StoreNotice::Kind::ReadOnly, file, {}, why});
    return store;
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

    const std::string message = sqlite3_errmsg(db_.get());
    if (action != "read" && !saveFailingNoticed_) {
        saveFailingNoticed_ = true;
        notices_.push_back({StoreNotice::Kind::SaveFailing, path_, {}, message});
    }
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

void SettingsStore::DeleteAll() {
    StatementUse q(deleteAll_.get());
    Step(q, "delete", "*");
}

}  // namespace ef
