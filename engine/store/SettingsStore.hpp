#pragma once
// The persistent key-value store of typed settings (int, float, string) that holds all of the
// player's progress. One SQLite database file; every Set is its own committed transaction in
// WAL mode with full sync, so a write that has returned survives the process being killed and
// the machine losing power. Reads always go to the database: there is no cached copy to drift.
//
// Keys are case-sensitive UTF-8 byte strings. A key holds one typed value; reading it as another
// type answers the caller's default, and setting it with another type replaces it.
//
// What the player should be told about the store (it was damaged and set aside, it can only be
// read, it is temporary, saving fails) is kept as notices for the game to show.
//
// Use from one thread (the main thread); the prepared statements are shared per store.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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

    // The file; empty in memory. A read-only copy answers the file it was read from.
    const std::filesystem::path& Path() const { return path_; }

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
    // Runs the upsert whose value (parameter 3) the caller has bound.
    void Upsert(std::string_view key, Kind kind);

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
};

}  // namespace ef
