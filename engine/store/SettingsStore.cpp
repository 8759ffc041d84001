/*
 * Keeps typed settings in an SQLite table and writes straight to it while the file is free. When
 * another connection holds the lock, a write outside a batch is appended to a ".pending" file and
 * to an in-memory queue, which a writer thread retries on its own connection. Reads ask the queue
 * before the table, and later writes join the queue while it is not empty, so order is kept.
 * mutex_ guards the queue, the pending file and the writer's failure text. Open checks the file,
 * sets a damaged one aside or reads a read-only one into memory, and replays writes left by an
 * earlier run.
 */
#include "engine/store/SettingsStore.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/store/DamagedFile.hpp"

namespace fs = std::filesystem;

namespace ef {
namespace {

// How long the store's thread waits for another connection's lock in one try (milliseconds).
constexpr int kWriterBusyMs = 200;
// How long a batch waits for writes queued before it to reach the file (milliseconds).
constexpr int kBatchFlushMs = 100;

// No declared type on value: SQLite keeps each value's own storage class.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kGetSql = "SELECT kind, value FROM settings WHERE key = ?1";
// A second write of a key replaces kind and value together, so a key can change its type without
// being deleted first.
constexpr const char* kSetSql =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

// The low byte is the primary code. With extended codes on, SQLITE_CORRUPT_INDEX arrives as 779 =
// 3 * 256 + 11, and the mask brings it back to SQLITE_CORRUPT (11).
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
            // Copied here because the text belongs to the statement and is gone after the finalize
            // below. With no row at all, out keeps what the caller put in it.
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
    // A text of 500 characters comes out as 163: the first 160 and three dots.
    if (problem.size() > kMaxLength) problem = problem.substr(0, kMaxLength) + "...";
    return problem;
}

// Bytes of a regular file; -1 when it is missing or not one.
std::intmax_t RegularFileSize(const fs::path& p) {
    std::error_code ec;
    // The -1 lets Open tell a missing file, which it creates, from one of zero bytes, which it
    // treats as damaged.
    if (!fs::is_regular_file(p, ec)) return -1;
    const auto size = fs::file_size(p, ec);
    return ec ? -1 : static_cast<std::intmax_t>(size);
}

// Two lowercase digits per byte, so "ab" becomes "6162". Spaces and line breaks in a key or text
// therefore cannot split a line of the pending file.
std::string Hex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
    return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both digits must be used up: "4g" parses as 4 but stops after one character, so it is
        // refused.
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

// A file name as an SQLite URI path: everything but unreserved characters and "/" escaped.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (unsigned char c : fs::absolute(file).string()) {
        // A raw '?' or '#' would end the path part of the URI and a raw '%' would start an escape.
        // "/a b?.db" becomes "/a%20b%3F.db".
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
        // A SELECT that stopped on a row keeps its read transaction open until it is reset, which
        // could hold up other connections.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    operator sqlite3_stmt*() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

// SQLITE_STATIC makes no copy, so text must stay alive and unchanged until the binding is cleared.
// Indexes start at 1.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A non-null pointer even for an empty view, so "" is stored as text and not as NULL.
    sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

}  // namespace

// Has three outcomes: a store when the open worked, damaged when the file should be moved aside,
// and neither when it could not be opened for another reason. Open picks its next step from these.
struct SettingsStore::Attempt {
    std::unique_ptr<SettingsStore> store;
    bool damaged = false;
    std::string problem;  // why the file could not be opened, or what is damaged in it
};

void SettingsStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}
void SettingsStore::DatabaseDeleter::operator()(sqlite3* db) const {
    // The v2 form accepts statements that are still open and finishes closing when the last of
    // them is finalized, so the order in which the handles are destroyed does not matter.
    sqlite3_close_v2(db);
}

SettingsStore::SettingsStore(Database db, fs::path path)
    : db_(std::move(db)), path_(std::move(path)) {}

// Without a writer thread there is nothing to wait for. Otherwise the queue gets kCloseWaitMs to
// drain, then the thread is told to stop and joined before the members it uses go away.
SettingsStore::~SettingsStore() {
    if (!writer_.joinable()) {
        if (pendingFd_ >= 0) ::close(pendingFd_);
        return;
    }
    Flush(kCloseWaitMs);
    size_t lost = 0;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        lost = pending_.size() + inflight_.size();
    }
    wake_.notify_all();
    writer_.join();
    ReportWriterFailure();
    // Closed only after the join, because the writer closes this descriptor itself when it removes
    // the pending file.
    if (pendingFd_ >= 0) ::close(pendingFd_);
    if (lost > 0)
        log::Warningf(
            "Settings store {}: another program held the file for over {} ms at close; {} "
            "write{} wait in {} for the next start",
            path_.string(), kCloseWaitMs, lost, lost == 1 ? "" : "s", PendingFile().string());
}

// Lays newer changes over older ones. A newer set that starts with a clear makes everything older
// pointless and replaces it whole; otherwise its writes win key by key, and an older clear stays
// in force.
void SettingsStore::PendingSet::Merge(PendingSet newer) {
    if (newer.clearedAll) {
        *this = std::move(newer);
        return;
    }
    for (auto& [key, write] : newer.writes) writes[key] = std::move(write);
}

// Masks off the extended part, as in SQLITE_BUSY_SNAPSHOT, 517 = 2 * 256 + 5, so that every kind
// of busy is queued and retried alike.
bool SettingsStore::IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY;
}

size_t SettingsStore::PendingWrites() const {
    std::lock_guard lock(mutex_);
    // A set the writer has taken still counts, because it has not been committed yet.
    return pending_.size() + inflight_.size();
}

// Waits until both the queue and the set being written are empty, or the limit runs out. A
// negative limit is taken as 0, which just looks at the current state.
bool SettingsStore::Flush(int limitMs) {
    std::unique_lock lock(mutex_);
    const bool done = flushed_.wait_for(lock, std::chrono::milliseconds(std::max(0, limitMs)),
                                        [&] { return pending_.empty() && inflight_.empty(); });
    // Released first because ReportWriterFailure takes the same mutex, which cannot be locked
    // twice by one thread.
    lock.unlock();
    ReportWriterFailure();
    return done;
}

// The two levels of optional give three answers. An empty outer one means the queue says nothing
// and the table must be asked; an empty inner one means the key is going to be deleted; otherwise
// the inner one holds the waiting value.
std::optional<std::optional<SettingsStore::Value>> SettingsStore::PendingValue(
    std::string_view key) const {
    std::lock_guard lock(mutex_);
    // Newest first: what sits in pending_ was written after the set the writer is busy with.
    for (const PendingSet* set : {&pending_, &inflight_}) {
        auto it = set->writes.find(key);
        if (it != set->writes.end()) {
            if (it->second.erase) return std::optional<Value>();
            return std::optional<Value>(it->second.value);
        }
        // Tested after the key lookup because a set's writes come after its clear. With a clear
        // followed by a write of "a", "a" has a value and other keys count as deleted.
        if (set->clearedAll) return std::optional<Value>();
    }
    return std::nullopt;
}

// Keeps writes in order: while older ones wait, a direct write could be overtaken by them. If
// "volume" = 3 is queued and 5 went straight to the table, the writer would later put 3 back.
// Answers false when nothing waits and the caller may write directly.
bool SettingsStore::QueueIfPending(std::string_view key, const PendingWrite& write) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty() && inflight_.empty()) return false;
    }
    Queue(key, write);
    return true;
}

void SettingsStore::Queue(std::string_view key, PendingWrite write) {
    {
        std::lock_guard lock(mutex_);
        // File and memory change under one lock, so the lines stand in the same order as the
        // queued writes. It must come before the move on the next line, which empties write.
        AppendPending(key, &write);
        pending_.writes[std::string(key)] = std::move(write);
        // The thread is started by the first write that has to wait, so a store that never meets a
        // lock runs without one.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    wake_.notify_all();
}

void SettingsStore::QueueDeleteAll() {
    {
        std::lock_guard lock(mutex_);
        AppendPending({}, nullptr);
        // Writes waiting so far would be wiped by the clear anyway, so they are dropped. A set
        // already taken by the writer is left alone and lands before this one.
        pending_ = PendingSet{};
        pending_.clearedAll = true;
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    wake_.notify_all();
}

// Brings a failure from the writer thread over to the calling thread. The text is swapped out
// under the lock and handled after it, so notices_ and reported_ are not touched by the writer. A
// repeated text is logged once.
void SettingsStore::ReportWriterFailure() {
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        failure.swap(writerFailure_);
    }
    if (failure.empty()) return;
    if (!saveFailingNoticed_) {
        saveFailingNoticed_ = true;
        notices_.push_back({StoreNotice::Kind::SaveFailing, path_, {}, failure});
    }
    if (reported_.insert("pending|" + failure).second)
        log::Errorf("Settings store {}: writes that waited for the file could not be saved: {}",
                    path_.string(), failure);
}

std::filesystem::path SettingsStore::PendingFile() const {
    fs::path p = path_;
    p += ".pending";
    return p;
}

// Adds one line to the pending file and syncs it; the caller must hold mutex_. "C" clears
// everything, "D 6162" deletes key "ab", and "S", the kind number, the key in hex and the value
// store one. Ints and floats are written as decimal numbers, texts in hex.
void SettingsStore::AppendPending(std::string_view key, const PendingWrite* write) {
    std::string line;
    if (!write) {
        line = "C\n";
    } else if (write->erase) {
        line = fmt::format("D {}\n", Hex(key));
    } else {
        const Value& v = write->value;
        const std::string value = v.kind == Kind::Int     ? std::to_string(v.intValue)
                                  : v.kind == Kind::Float ? fmt::format("{}", v.floatValue)
                                                          : Hex(v.text);
        line = fmt::format("S {} {} {}\n", static_cast<int>(v.kind), Hex(key), value);
    }
    if (pendingFd_ < 0) {
        pendingFd_ = ::open(PendingFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (pendingFd_ < 0) {
            // Failing here does not stop the caller from queueing the write in memory; the text is
            // passed on by the next ReportWriterFailure.
            writerFailure_ = fmt::format("{} cannot be written", PendingFile().string());
            return;
        }
    }
    // A line counts as written only when all its bytes went out and fdatasync succeeded, so a
    // queued write can survive a crash before the database takes it.
    const bool written =
        ::write(pendingFd_, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
        ::fdatasync(pendingFd_) == 0;
    if (!written) writerFailure_ = fmt::format("{} cannot be written", PendingFile().string());
}

void SettingsStore::RemovePendingFile() {
    if (pendingFd_ >= 0) ::close(pendingFd_);
    // The -1 makes the next AppendPending create a new file; the old descriptor would write to the
    // unlinked one.
    pendingFd_ = -1;
    ::unlink(PendingFile().c_str());
}

// Folds the file's lines, oldest first, into one set and writes that in a single transaction. Open
// calls it before any writer thread exists, so the store's own connection can be used. If the
// database is locked, the set becomes the queue and a writer takes over.
void SettingsStore::ReplayPendingFile() {
    std::ifstream in(PendingFile(), std::ios::binary);
    if (!in) return;
    PendingSet set;
    std::string line;
    int skipped = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string op, keyHex, value;
        int kind = 0;
        words >> op;
        if (op == "C") {
            // Whatever the earlier lines asked for is wiped by this clear, so the set starts
            // again.
            set = PendingSet{};
            set.clearedAll = true;
            continue;
        }
        if (op == "D" && (words >> keyHex) && Unhex(keyHex)) {
            set.writes[*Unhex(keyHex)] = PendingWrite{true, {}};
            continue;
        }
        const auto key =
            (op == "S" && (words >> kind >> keyHex >> value)) ? Unhex(keyHex) : std::nullopt;
        PendingWrite w;
        // The number is not checked here; one that matches none of the kinds below ends in the
        // last else and the line is skipped.
        w.value.kind = static_cast<Kind>(kind);
        bool ok = key.has_value();
        if (ok && w.value.kind == Kind::Int) {
            ok = std::from_chars(value.data(), value.data() + value.size(), w.value.intValue).ec ==
                 std::errc();
        } else if (ok && w.value.kind == Kind::Float) {
            char* end = nullptr;
            w.value.floatValue = std::strtod(value.c_str(), &end);
            ok = end && *end == '\0';
        } else if (ok && w.value.kind == Kind::String) {
            const auto text = Unhex(value);
            ok = text.has_value();
            if (ok) w.value.text = *text;
        } else {
            ok = false;
        }
        // A line cut short by a kill during its append was never acknowledged.
        if (!ok) {
            ++skipped;
            continue;
        }
        set.writes[*key] = std::move(w);
    }
    in.close();
    if (skipped > 0)
        log::Warningf("Settings store {}: {} unreadable line{} of {} skipped", path_.string(),
                      skipped, skipped == 1 ? "" : "s", PendingFile().string());
    const int rc = set.empty() ? SQLITE_OK : WritePending(db_.get(), set);
    std::lock_guard lock(mutex_);
    if (rc == SQLITE_OK) {
        // Removed only after the commit. A kill between the two would leave the file to be
        // replayed once more, which writes the same final values again.
        RemovePendingFile();
        return;
    }
    if (!IsBusy(rc)) {
        log::Errorf("Settings store {}: the writes kept in {} could not be saved: {}",
                    path_.string(), PendingFile().string(), sqlite3_errmsg(db_.get()));
        return;
    }
    // Still locked: they stay pending (and in the file) until the lock is free.
    pending_ = std::move(set);
    // New writes are appended behind the lines still waiting, so another replay would meet them in
    // the right order.
    pendingFd_ = ::open(PendingFile().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    writer_ = std::thread([this] { WriterLoop(); });
}

// Applies a whole set in one transaction or not at all, which is what lets a busy set be retried
// from the start. The clear runs before the writes, since a set's writes are newer than its clear.
int SettingsStore::WritePending(sqlite3* db, const PendingSet& set) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // No transaction was opened, so there is nothing to roll back.
    if (rc != SQLITE_OK) return rc;
    if (set.clearedAll) rc = sqlite3_exec(db, kDeleteAllSql, nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSetSql, -1, &upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kDeleteSql, -1, &remove, nullptr);
    for (auto it = set.writes.begin(); rc == SQLITE_OK && it != set.writes.end(); ++it) {
        const auto& [key, write] = *it;
        sqlite3_stmt* s = write.erase ? remove : upsert;
        BindText(s, 1, key);
        if (!write.erase) {
            sqlite3_bind_int64(s, 2, static_cast<int64_t>(write.value.kind));
            switch (write.value.kind) {
                case Kind::Int:
                    sqlite3_bind_int64(s, 3, write.value.intValue);
                    break;
                case Kind::Float:
                    sqlite3_bind_double(s, 3, write.value.floatValue);
                    break;
                case Kind::String:
                    BindText(s, 3, write.value.text);
                    break;
            }
        }
        rc = sqlite3_step(s);
        // A finished statement answers SQLITE_DONE; turning it into SQLITE_OK keeps the loop
        // condition and the commit below to one test.
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    // Finalizing a null statement does nothing, so this also serves when a prepare failed or was
    // not reached.
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Uses its own connection, so a long wait for the lock does not block the one that serves reads.
// Each round takes the whole queue, writes it without holding mutex_, and then either clears it or
// puts it back.
void SettingsStore::WriterLoop() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(raw, kWriterBusyMs);
        rc = sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    for (;;) {
        PendingSet batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            // Reached with an empty queue only when stopping, so a stop still gives waiting writes
            // one more try.
            if (pending_.empty()) return;
            inflight_ = std::move(pending_);
            pending_ = PendingSet{};
            // The copy is written outside the lock while inflight_ stays in place for
            // PendingValue, so readers keep seeing values that are on their way to the file.
            batch = inflight_;
        }
        if (rc == SQLITE_OK || IsBusy(rc)) rc = WritePending(raw, batch);
        {
            std::lock_guard lock(mutex_);
            if (IsBusy(rc)) {
                // Back in front of what came since, to be tried again.
                PendingSet again = std::move(inflight_);
                again.Merge(std::move(pending_));
                pending_ = std::move(again);
            } else if (rc != SQLITE_OK) {
                writerFailure_ = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            }
            inflight_ = PendingSet{};
            // Writes queued during the commit have lines in the same file, so it may go only when
            // none are left.
            if (rc == SQLITE_OK && pending_.empty()) RemovePendingFile();
            // On closing, a locked file is not tried again; the pending file keeps the writes for
            // the next Open.
            if (stop_ && IsBusy(rc)) return;
        }
        flushed_.notify_all();
    }
}

// Opens or creates the file, checks it, switches it to WAL and prepares the statements. The check
// comes first so that a damaged file is recognised before the switch writes to it.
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
    sqlite3_busy_timeout(raw, kFrameBusyMs);

    // Leaves a damaged file exactly as found: closing a WAL-mode connection would otherwise
    // checkpoint into it before it is moved aside.
    auto damaged = [&](std::string problem) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The caller's message was copied into problem before this point, which matters because
        // the reset may close the connection that owned the text.
        attempt.store.reset();
        attempt.damaged = true;
        attempt.problem = Summarize(std::move(problem));
        return std::move(attempt);
    };

    std::string check;
    // A sound database answers the single row "ok"; otherwise the first row already describes a
    // problem.
    rc = QueryText(raw, "PRAGMA quick_check", check);
    if (IsDamage(rc)) return damaged(sqlite3_errmsg(raw));
    if (rc == SQLITE_OK && check != "ok") return damaged(check);

    std::string mode;
    // Answers the mode really in force, which can differ from the one asked for without being an
    // error. It is compared with "wal" at the end.
    if (rc == SQLITE_OK) rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The connection now belongs to the store. raw stays usable as long as the store lives, so
        // the messages below are read before the store is reset.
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

// Tries the file as it is first. A working store replays its pending file and is returned; an
// unwritable one is copied into memory; a damaged one is moved aside and replaced by a new store
// that carries a notice about it.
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
    // SQLite may open a file read-only although writing was asked for, so success alone does not
    // show that it can be saved to.
    if (first.store && sqlite3_db_readonly(first.store->db_.get(), "main") == 1) {
        first.store.reset();
        first.problem = "the file can only be read";
    }
    if (first.store) {
        first.store->ReplayPendingFile();
        return std::move(first.store);
    }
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
    // A damaged file that cannot be moved ends the attempt, so no fresh store is created over it.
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

// Copies the whole database into memory and serves reads from the copy. The copy passes the same
// quick check first, and the store keeps the file's path for its messages.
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
    // Asking for -1 pages copies everything in one step, and SQLITE_DONE, not SQLITE_OK, then
    // means it is complete.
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

// Creates the table before preparing the statements, because SQLite looks up table names while
// preparing. The first failure ends the loop and is answered, leaving the remaining statements
// unset.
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
        // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        target->reset(s);
    }
    return rc;
}

// Answers true only for a row. Having no row and failing both give false, so callers fall back to
// the default; a failure is also reported.
bool SettingsStore::Step(sqlite3_stmt* statement, std::string_view action,
                         std::string_view key) const {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ReportFailure(rc, action, key);
    return false;
}

void SettingsStore::ReportFailure(int rc, std::string_view action, std::string_view key) const {
    const std::string message = sqlite3_errmsg(db_.get());
    if (action != "read" && !saveFailingNoticed_) {
        saveFailingNoticed_ = true;
        notices_.push_back({StoreNotice::Kind::SaveFailing, path_, {}, message});
    }
    // The key is left out of the text that marks a failure as known, so a full disk hit while
    // saving a hundred keys gives one log line and not a hundred.
    if (!reported_.insert(std::string(action) + "|" + std::to_string(rc) + "|" + message).second)
        return;
    const std::string where = path_.empty() ? std::string("(in memory)") : path_.string();
    log::Errorf(
        "Settings store {}: could not {} \"{}\": {} (SQLite error {}; further failures "
        "like this one are not reported)",
        where, action, key, message, rc);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (auto pending = PendingValue(key))
        return *pending && (*pending)->kind == Kind::Int ? static_cast<int>((*pending)->intValue)
                                                         : defaultValue;
    StatementUse q(get_.get());
    BindText(q, 1, key);
    // The stored kind has to match. Without this, SQLite would convert, and a text "12" would be
    // read as the int 12 where the default is expected.
    if (!Step(q, "read", key) || sqlite3_column_int64(q, 0) != static_cast<int64_t>(Kind::Int)) {
        return defaultValue;
    }
    return sqlite3_column_int(q, 1);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (auto pending = PendingValue(key))
        return *pending && (*pending)->kind == Kind::Float
                   ? static_cast<float>((*pending)->floatValue)
                   : defaultValue;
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
    if (auto pending = PendingValue(key))
        return *pending && (*pending)->kind == Kind::String ? (*pending)->text
                                                            : std::string(defaultValue);
    StatementUse q(get_.get());
    BindText(q, 1, key);
    if (!Step(q, "read", key) || sqlite3_column_int64(q, 0) != static_cast<int64_t>(Kind::String)) {
        return std::string(defaultValue);
    }
    // Fetched before the byte count, which then refers to this UTF-8 form. Using the count keeps
    // texts with a zero byte inside whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(q, 1)))
                : std::string();
}

int SettingsStore::StepWrite(sqlite3_stmt* statement, std::string_view action,
                             std::string_view key) {
    // The writer thread does not report its own failures, so each direct write passes on one left
    // since the last call.
    ReportWriterFailure();
    const int rc = sqlite3_step(statement);
    // Busy is not reported as a failure, because the callers queue the change or fail the batch.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && !IsBusy(rc)) ReportFailure(rc, action, key);
    return rc;
}

// Shared by the three setters. Inside a batch the value goes into the open transaction; outside
// one it joins a queue that is not empty, or is written directly and queued if the file is locked.
void SettingsStore::Write(std::string_view key, Value value) {
    // Nothing of a batch that is going to be rolled back may reach the file, not even later
    // through the queue.
    if (batchDepth_ > 0 && batchFailed_) return;
    PendingWrite write{false, std::move(value)};
    if (batchDepth_ == 0 && QueueIfPending(key, write)) return;
    StatementUse q(set_.get());
    BindText(q, 1, key);
    sqlite3_bind_int64(q, 2, static_cast<int64_t>(write.value.kind));
    switch (write.value.kind) {
        case Kind::Int:
            sqlite3_bind_int64(q, 3, write.value.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_double(q, 3, write.value.floatValue);
            break;
        case Kind::String:
            BindText(q, 3, write.value.text);
            break;
    }
    const int rc = StepWrite(q, "save", key);
    if (batchDepth_ > 0) {
        // Any failure, busy included, dooms the batch. Queueing the write instead would let it
        // land outside the transaction.
        if (rc != SQLITE_DONE) batchFailed_ = true;
    } else if (IsBusy(rc)) {
        Queue(key, std::move(write));
    }
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, {Kind::Int, value, 0, {}});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, {Kind::Float, 0, value, {}});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, {Kind::String, 0, 0, std::string(value)});
}

bool SettingsStore::HasKey(std::string_view key) const {
    // A waiting delete or clear answers false here even though the table may still hold the row.
    if (auto pending = PendingValue(key)) return pending->has_value();
    StatementUse q(has_.get());
    BindText(q, 1, key);
    return Step(q, "read", key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (batchDepth_ > 0 && batchFailed_) return;
    // Queued behind waiting writes for the same reason as a save: an older write of this key would
    // otherwise bring it back.
    if (batchDepth_ == 0 && QueueIfPending(key, PendingWrite{true, {}})) return;
    StatementUse q(delete_.get());
    BindText(q, 1, key);
    const int rc = StepWrite(q, "delete", key);
    if (batchDepth_ > 0) {
        if (rc != SQLITE_DONE) batchFailed_ = true;
    } else if (IsBusy(rc)) {
        Queue(key, PendingWrite{true, {}});
    }
}

bool SettingsStore::Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string where = path_.empty() ? std::string("(in memory)") : path_.string();
        log::Errorf("Settings store {}: \"{}\" failed: {} (SQLite error {})", where, sql,
                    error ? error : sqlite3_errmsg(db_.get()), rc);
    }
    // The text was allocated by SQLite and must go back through sqlite3_free, which accepts null.
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void SettingsStore::BeginBatch() {
    // Only the outermost call opens a transaction; inner ones just count. The depth rises even if
    // the batch is refused below, so each call needs its own CommitBatch or RollbackBatch.
    if (batchDepth_++ > 0) return;
    // Writes still queued behind another program's lock would land after the batch and outside
    // it; a batch only starts on a file that has taken every earlier write.
    if (PendingWrites() > 0 && !Flush(kBatchFlushMs)) {
        batchFailed_ = true;
        return;
    }
    // IMMEDIATE takes the write lock now, so a file locked by another program fails the batch here
    // and not at its first write.
    batchFailed_ = !Exec("BEGIN IMMEDIATE");
}

// Autocommit is off only while a transaction is open. SQLite also ends one by itself after some
// errors, and a second ROLLBACK would then fail.
void SettingsStore::RollbackIfOpen() {
    // A batch refused at its start has no transaction to end.
    if (!sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK");
}

bool SettingsStore::CommitBatch() {
    assert(batchDepth_ > 0 && "CommitBatch without BeginBatch");
    // An inner commit saves nothing yet. True means only that nothing has failed so far; the
    // outermost call decides.
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) {
        RollbackIfOpen();
        batchFailed_ = false;
        return false;
    }
    if (Exec("COMMIT")) return true;
    // A COMMIT refused because the file is busy leaves the transaction open, and it would swallow
    // later writes if it were not ended here.
    RollbackIfOpen();
    return false;
}

void SettingsStore::RollbackBatch() {
    assert(batchDepth_ > 0 && "RollbackBatch without BeginBatch");
    // There are no savepoints, so an inner rollback cannot undo just its own part. It fails the
    // whole batch, and the outermost CommitBatch then answers false.
    batchFailed_ = true;
    if (--batchDepth_ > 0) return;
    RollbackIfOpen();
    batchFailed_ = false;
}

// In a batch this is one more statement of the transaction. Otherwise a clear joins the queue if
// writes are waiting, since a set already being written could land after a direct delete and bring
// its keys back.
void SettingsStore::DeleteAll() {
    if (batchDepth_ > 0) {
        if (batchFailed_) return;
        StatementUse q(deleteAll_.get());
        if (StepWrite(q, "delete", "*") != SQLITE_DONE) batchFailed_ = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!pending_.empty() || !inflight_.empty()) {
            AppendPending({}, nullptr);
            pending_ = PendingSet{};
            pending_.clearedAll = true;
        }
    }
    // Asked again because the lock was released in between. If the writer has emptied the queue
    // meanwhile, the table is cleared directly.
    if (PendingWrites() > 0) {
        wake_.notify_all();
        return;
    }
    StatementUse q(deleteAll_.get());
    if (IsBusy(StepWrite(q, "delete", "*"))) QueueDeleteAll();
}

}  // namespace ef
