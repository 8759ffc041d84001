#pragma once
// The persistent key-value store of typed settings (int, float, string) that holds all of the
// player's progress. One SQLite database file; every Set is its own committed transaction in
// WAL mode with full sync, so a write that has returned survives the process being killed and
// the machine losing power. Reads always go to the database: there is no cached copy to drift.
//
// Keys are case-sensitive UTF-8 byte strings. A key holds one typed value; reading it as another
// type answers the caller's default, and setting it with another type replaces it.
//
// Use from one thread (the main thread); the prepared statements are shared per store.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ef {

class SettingsStore {
  public:
    // Opens (or creates) the store file, creating missing parent folders. A damaged file, or
    // one that is not a database, is renamed to "<file>.damaged-YYYYMMDD-HHMMSS" (with its -wal
    // and -shm companions), reported as an error naming both paths, and replaced by a fresh
    // store. A path that cannot be opened or created fails with a message naming it.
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
    // file) is logged as an error, once per distinct failure, and the old value stays.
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

    const std::filesystem::path& Path() const { return path_; }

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

    struct Attempt;
    static Attempt TryOpen(const std::filesystem::path& file);

    SettingsStore(Database db, std::filesystem::path path);
    // Creates the table if needed and prepares the statements. Answers an SQLite result code.
    int Prepare();

    // Steps a statement whose parameters are bound. Answers whether a row came; a failure is
    // reported (once per distinct failure) and answers false.
    bool Step(sqlite3_stmt* statement, std::string_view action, std::string_view key) const;
    // Runs the upsert whose value (parameter 3) the caller has bound.
    void Upsert(std::string_view key, Kind kind);
    // Runs one statement without results; a failure is logged and answers false.
    bool Exec(const char* sql);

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
    int batchDepth_ = 0;
    mutable bool batchFailed_ = false;
};

}  // namespace ef
