#pragma once
// The persistent key-value store of typed settings (int, float, string) that holds all of the
// player's progress. One SQLite database file; every Set is its own committed transaction in
// WAL mode with full sync, so a write that has returned survives the process being killed and
// the machine losing power. Reads always go to the database: there is no cached copy to drift.
//
// Keys are case-sensitive UTF-8 byte strings. A key holds one typed value; reading it as another
// type answers the caller's default, and setting it with another type replaces it.
//
// No call waits more than kFrameBusyMs for the file's lock. When another process holds it (a tool
// reading or editing the save), a write joins the pending writes instead: reads answer them at
// once, and a thread of the store writes them, in order, as soon as the lock is free; while any
// are pending, later writes queue behind them. Each pending write is appended, synced, to
// "<file>.pending" before the call returns, so it survives a kill like any write; the store
// writes an earlier run's pending file into the database when it opens. Closing the store waits
// up to kCloseWaitMs for the pending writes; what is left stays in the pending file.
//
// What the player should be told about the store (it was damaged and set aside, it can only be
// read, it is temporary, saving fails) is kept as notices for the game to show.
//
// Use from one thread (the main thread); the prepared statements are shared per store.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ef {

// Something about the store the player should be told.
struct StoreNotice {
    enum class Kind {
        SetAside,     // the file was damaged or empty: it was moved to keptAt, a fresh store runs
        ReadOnly,     // the file could only be read: the progress is there, nothing is saved
        Temporary,    // no file could be used (or another copy of the game holds it): nothing
                      // of this session is saved
        SaveFailing,  // writes do not reach the file (a full disk): they keep their old values
    };
    Kind kind = Kind::SetAside;
    std::filesystem::path file;    // the store's file
    std::filesystem::path keptAt;  // SetAside: where the old file is now
    std::string detail;            // why, for the log
};

class SettingsStore {
  public:
    // Milliseconds a call waits for the file's lock before its write is left to the store's
    // thread: a frame at 60 per second has 16.
    static constexpr int kFrameBusyMs = 3;
    // Milliseconds closing the store waits for the pending writes.
    static constexpr int kCloseWaitMs = 1000;

    // Opens (or creates) the store file, creating missing parent folders. A damaged file, one
    // that is not a database, or one of zero bytes (a crash or a full disk while another program
    // wrote it) is renamed to "<file>.damaged-YYYYMMDD-HHMMSS" (with its -wal and -shm
    // companions), reported as an error naming both paths, and replaced by a fresh store (a
    // SetAside notice). A file that can be read but not written (a read-only file or folder) is
    // copied into memory: the progress reads as it is, this session's changes last as long as it
    // does, and nothing is saved (a ReadOnly notice). A path that cannot be opened or created
    // fails with a message naming it.
    static Result<std::unique_ptr<SettingsStore>> Open(const std::filesystem::path& file);
    // A store that lives only as long as the object; Path() is empty.
    static std::unique_ptr<SettingsStore> OpenInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each returns once the value is committed to disk. A failed write (disk full, read-only
    // file) is logged as an error, once per distinct failure, and the old value stays (a
    // SaveFailing notice, once).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes made between BeginBatch and CommitBatch land together or not at all: a claim's
    // reward and its timestamp, so a process killed mid-claim neither loses nor doubles it.
    // Batches nest; only the outermost commits. CommitBatch answers false (and nothing of the
    // batch is kept) when any write in it failed. Reads inside a batch see its writes.
    void BeginBatch();
    bool CommitBatch();
    void RollbackBatch();

    // The file; empty in memory. A read-only copy answers the file it was read from.
    const std::filesystem::path& Path() const { return path_; }

    // Writes waiting for the file's lock.
    size_t PendingWrites() const;
    // Waits at most `limitMs` for the pending writes to reach the file; answers whether none is
    // left.
    bool Flush(int limitMs);

    // Notices so far, oldest first. The count only grows, so a reader can tell what is new.
    const std::vector<StoreNotice>& Notices() const { return notices_; }
    // The application adds what it decided (a Temporary store in place of an unusable one).
    void AddNotice(StoreNotice notice) { notices_.push_back(std::move(notice)); }

  private:
    // Stored next to each value; a read succeeds only when the kinds match.
    enum class Kind : int64_t { Int = 1, Float = 2, String = 3 };

    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct DatabaseDeleter {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

    struct Value {
        Kind kind = Kind::Int;
        int64_t intValue = 0;
        double floatValue = 0;
        std::string text;
    };
    // A write waiting for the lock: a value, or the key's removal.
    struct PendingWrite {
        bool erase = false;
        Value value;
    };
    // Pending writes in the order that matters: a DeleteAll first, then the latest of each key.
    struct PendingSet {
        bool clearedAll = false;
        std::map<std::string, PendingWrite, std::less<>> writes;
        bool empty() const { return !clearedAll && writes.empty(); }
        size_t size() const { return writes.size() + (clearedAll ? 1 : 0); }
        // `newer` on top of this set.
        void Merge(PendingSet newer);
    };

    struct Attempt;
    static Attempt TryOpen(const std::filesystem::path& file);
    static Result<std::unique_ptr<SettingsStore>> OpenReadOnlyCopy(
        const std::filesystem::path& file, const std::string& why);

    SettingsStore(Database db, std::filesystem::path path);
    // Creates the table if needed and prepares the statements. Answers an SQLite result code.
    int Prepare();

    // Steps a statement whose parameters are bound. Answers whether a row came; a failure is
    // reported (once per distinct failure) and answers false.
    bool Step(sqlite3_stmt* statement, std::string_view action, std::string_view key) const;
    // Logs a failure once per distinct failure; a failed write raises the SaveFailing notice.
    void ReportFailure(int rc, std::string_view action, std::string_view key) const;
    // Steps a write; answers the SQLite code. A failure other than a busy lock is reported.
    int StepWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key);
    static bool IsBusy(int rc);
    void Write(std::string_view key, Value value);
    // What the pending writes say of `key`: nothing (read the file), or its value (nullopt when
    // it was removed).
    std::optional<std::optional<Value>> PendingValue(std::string_view key) const;
    // Queues the write when writes are already waiting; answers whether it did.
    bool QueueIfPending(std::string_view key, const PendingWrite& write);
    void Queue(std::string_view key, PendingWrite write);
    void QueueDeleteAll();
    void ReportWriterFailure();
    // The pending file: one line per write, in order. Callers hold mutex_.
    std::filesystem::path PendingFile() const;
    void AppendPending(std::string_view key, const PendingWrite* write);
    void RemovePendingFile();
    // Writes an earlier run's pending file into the database, or queues it.
    void ReplayPendingFile();

    // The store's thread: writes the pending set whenever the lock can be taken.
    void WriterLoop();
    static int WritePending(sqlite3* db, const PendingSet& set);
    // Runs one statement without results; a failure is logged and answers false.
    bool Exec(const char* sql);
    void RollbackIfOpen();

    // Members are destroyed in reverse order: the statements before the database.
    Database db_;
    std::filesystem::path path_;
    Statement get_;
    Statement set_;
    Statement has_;
    Statement delete_;
    Statement deleteAll_;
    // Failures already reported, so a full disk logs once and not on every write.
    mutable std::set<std::string> reported_;
    mutable std::vector<StoreNotice> notices_;
    mutable bool saveFailingNoticed_ = false;

    // Shared with the writer thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    PendingSet pending_;   // waiting
    PendingSet inflight_;  // being written by the thread
    bool stop_ = false;
    std::string writerFailure_;  // a failure the main thread has still to report
    int pendingFd_ = -1;
    std::thread writer_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

}  // namespace ef
