/*
 * Exercises a settings store kept in an SQLite file, or in memory, by opening it, writing typed
 * values and mostly reading them back through a second open. Each test works in a folder of its
 * own, and the shared helpers open the store there and find the damaged files it has set aside.
 * Trouble is made from outside the store: a forked child is killed, file bytes are overwritten, a
 * raw SQLite connection holds the write lock, or the process limits its own file size. The order
 * of steps matters, because a store has to be closed before its file is damaged or reopened, and a
 * held lock has to be released before queued writes can land. Capturing the log lets some tests
 * check how a problem was reported as well as what was kept.
 */
#include "engine/store/SettingsStore.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/StoreLock.hpp"

namespace fs = std::filesystem;

namespace ef {
namespace {

// Reads through stream buffer iterators, which skip no whitespace and convert nothing, so the
// result can be compared byte for byte. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the caller opens a store on it. Old content is dropped even when the new bytes are shorter.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // Names of parameterized suites and tests contain slashes, such as
            // "Cases/DamagedStoreTest"; left in, they would turn the one test folder into nested
            // ones.
            if (c == '/') c = '_';
        }
        // The process id keeps test processes running at the same time out of each other's
        // folders. Leftovers of an earlier run that had the same id are removed next.
        dir_ = fs::temp_directory_path() / fmt::format("ef_store_{}_{}", getpid(), name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Uses EXPECT because ASSERT cannot return from a function that returns a value. After a
    // failed open the failure is already recorded, and the in-memory store only spares the caller
    // a null pointer.
    std::unique_ptr<SettingsStore> OpenFile() {
        auto opened = SettingsStore::Open(file_);
        EXPECT_TRUE(opened.ok()) << opened.error();
        return opened ? opened.take() : SettingsStore::OpenInMemory();
    }

    // Files in the folder named like a set-aside copy of the store.
    std::vector<fs::path> SetAsideFiles() const {
        // The whole name has to match, so a "-wal" file moved along with a damaged store is not
        // counted as a second copy. The optional last number covers copies that share one time
        // stamp.
        static const std::regex pattern(R"(settings\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (std::regex_match(entry.path().filename().string(), pattern)) {
                out.push_back(entry.path());
            }
        }
        // Directory iteration has no defined order.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndMissingKeysAnswerDefaults) {
    // The in-memory store has to answer exactly like the one on disk, so both go through the same
    // checks.
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        auto store = onDisk ? OpenFile() : SettingsStore::OpenInMemory();
        EXPECT_EQ(store->GetInt("Coin"), 0);
        EXPECT_EQ(store->GetInt("Coin", 7), 7);
        EXPECT_EQ(store->GetFloat("mk_volume", 0.5f), 0.5f);
        EXPECT_EQ(store->GetString("Language", "English"), "English");
        EXPECT_FALSE(store->HasKey("Coin"));

        store->SetInt("Coin", INT_MIN);
        store->SetInt("coin", INT_MAX);  // keys are case-sensitive
        store->SetFloat("mk_volume", 0.1f);
        store->SetFloat("MagnetTime", -INFINITY);
        // SQLite stores a NaN bound as a double as NULL, so this value shows that the store keeps
        // floats in a way that survives it. NaN also differs from itself, hence the isnan check
        // below.
        store->SetFloat("NaN", NAN);
        store->SetString("Language", "Tiếng Việt");
        store->SetString("Empty", "");
        // The explicit length of 3 keeps the zero byte and the "b"; built from the bare literal,
        // the string would end after "a".
        store->SetString("Bytes", std::string("a\0b", 3));
        store->SetInt("皮肤7", 1);

        EXPECT_EQ(store->GetInt("Coin", 5), INT_MIN);
        EXPECT_EQ(store->GetInt("coin", 5), INT_MAX);
        EXPECT_EQ(store->GetFloat("mk_volume"), 0.1f);
        EXPECT_EQ(store->GetFloat("MagnetTime"), -INFINITY);
        EXPECT_TRUE(std::isnan(store->GetFloat("NaN")));
        EXPECT_EQ(store->GetString("Language"), "Tiếng Việt");
        // An empty string that was stored counts as a value, so the default must not take its
        // place.
        EXPECT_EQ(store->GetString("Empty", "default"), "");
        EXPECT_EQ(store->GetString("Bytes"), std::string("a\0b", 3));
        EXPECT_EQ(store->GetInt("皮肤7"), 1);
        EXPECT_EQ(store->GetInt("皮肤8", -1), -1);
    }
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeAnswersDefaultAndSettingAnotherTypeReplaces) {
    auto store = SettingsStore::OpenInMemory();
    store->SetFloat("Heart", 3.0f);
    // A value of another type is not converted: 3.0 does not read as the integer 3. The reads must
    // also leave the float as it was, which the third check shows.
    EXPECT_EQ(store->GetInt("Heart", -1), -1);
    EXPECT_EQ(store->GetString("Heart", "none"), "none");
    EXPECT_EQ(store->GetFloat("Heart"), 3.0f);

    store->SetString("Heart", "3");
    EXPECT_EQ(store->GetFloat("Heart", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("Heart", -1), -1);
    EXPECT_EQ(store->GetString("Heart"), "3");

    store->SetInt("Heart", 4);
    EXPECT_EQ(store->GetInt("Heart"), 4);
    EXPECT_EQ(store->GetString("Heart", "none"), "none");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("皮肤1", 1.5f);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("A"));

    store->DeleteKey("a");
    // Deleting a key that does not exist must pass quietly and leave the other keys alone.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("皮肤1"));
    store->SetInt("a", 2);
    EXPECT_EQ(store->GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopen) {
    {
        // The inner scope destroys this store before the file is opened again, so the values below
        // come from disk and not from a live object.
        auto store = OpenFile();
        EXPECT_EQ(store->Path(), file_);
        store->SetInt("LevelUnlocked", 42);
        store->SetFloat("mk_volume", 0.3f);
        store->SetString("Language", "English");
        store->SetInt("皮肤7", 1);
        store->SetInt("Deleted", 1);
        store->DeleteKey("Deleted");
    }
    auto store = OpenFile();
    EXPECT_EQ(store->GetInt("LevelUnlocked"), 42);
    EXPECT_EQ(store->GetFloat("mk_volume"), 0.3f);
    EXPECT_EQ(store->GetString("Language"), "English");
    EXPECT_EQ(store->GetInt("皮肤7"), 1);
    EXPECT_FALSE(store->HasKey("Deleted"));
}

TEST_F(SettingsStoreTest, CreatesMissingFolders) {
    file_ = dir_ / "save" / "deeper" / "settings.db";
    // The store returned here is a temporary and closes at the end of the statement, before the
    // next line opens the same file.
    OpenFile()->SetInt("x", 1);
    EXPECT_EQ(OpenFile()->GetInt("x"), 1);
}

// A child writes in a loop and reports each write after Set returns; it is killed without
// warning at some point in the loop. Every reported write must be in the reopened store.
TEST_F(SettingsStoreTest, AcknowledgedWritesSurviveKill) {
    constexpr int kWritesBeforeKill = 150;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The fork comes before any store is opened, since an SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto opened = SettingsStore::Open(file_);
        // The child leaves through _exit, so it runs none of the test framework's exit handlers.
        // The code tells the parent which step failed.
        if (!opened) _exit(2);
        SettingsStore& store = *opened.value();
        for (int i = 0;; ++i) {
            store.SetInt(fmt::format("k{}", i), i);
            store.SetString("last", std::to_string(i));
            // A pipe write this small is atomic, so the parent cannot read half an index. The
            // index is sent only after both Set calls have returned, which is what makes it an
            // acknowledgement.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent has to drop its own write end, otherwise the draining read after the kill would
    // wait forever instead of seeing the end of the pipe.
    close(fds[1]);
    int acknowledged = -1;
    int index = 0;
    // Stops once index 150 has been read, or earlier at the end of the pipe if the child gave up
    // by itself.
    while (acknowledged < kWritesBeforeKill && read(fds[0], &index, sizeof index) == sizeof index) {
        acknowledged = index;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Writes acknowledged between the last read and the kill still count.
    while (read(fds[0], &index, sizeof index) == sizeof index) acknowledged = index;
    close(fds[0]);
    // A child that ended through one of its _exit calls was not killed, and the test would then
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_GE(acknowledged, kWritesBeforeKill);

    auto store = OpenFile();
    for (int i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(store->GetInt(fmt::format("k{}", i), -1), i) << "write " << i << " lost";
    }
    // May be ahead of the acknowledged index: the child can be killed after storing "last" as 161
    // but before reporting 161.
    EXPECT_GE(std::stoi(store->GetString("last", "-1")), acknowledged);
    EXPECT_TRUE(SetAsideFiles().empty()) << "a store with a pending WAL was taken for damaged";
}

// One way to ruin a store file. The damage is a plain function pointer, so the lambdas in the list
// below can capture nothing.
struct DamageCase {
    const char* name;
    // Builds damaged bytes from the bytes of a healthy store holding many keys.
    std::string (*damage)(const std::string& healthy);
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStoreTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideReportedAndReplacedByAFreshStore) {
    {
        // 500 values of 200 characters make about 100,000 bytes, so the file has many pages to cut
        // off or overwrite. Closing the last connection folds SQLite's write-ahead log into the
        // main file, which therefore holds everything when it is read below.
        auto store = OpenFile();
        for (int i = 0; i < 500; ++i)
            store->SetString(fmt::format("key{}", i), std::string(200, 'x'));
    }
    const std::string damaged = GetParam().damage(ReadBytes(file_));
    WriteBytes(file_, damaged);
    const std::string staleWal = "stale write-ahead log";
    // The log beside a damaged file has to move away with it; left in place, it would lie next to
    // the fresh store that takes over the name.
    WriteBytes(fs::path(file_.string() + "-wal"), staleWal);

    log::LogCapture capture;
    auto store = OpenFile();

    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), staleWal);
    const bool reported =
        std::any_of(capture.Entries().begin(), capture.Entries().end(), [&](const log::Entry& e) {
            // The space after the path matters: the name of the set-aside copy begins with the
            // same path, so without it a message naming only the copy would pass.
            return e.level == log::Level::Error &&
                   e.text.find(file_.string() + " ") != std::string::npos &&
                   e.text.find(aside[0].string()) != std::string::npos;
        });
    EXPECT_TRUE(reported) << ::testing::PrintToString(capture.Texts());
    ASSERT_EQ(store->Notices().size(), 1u) << "the game is told, to tell the player";
    EXPECT_EQ(store->Notices()[0].kind, StoreNotice::Kind::SetAside);
    EXPECT_EQ(store->Notices()[0].keptAt, aside[0]);

    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("Coin", 5);
    // Closes the replacement store, so that the next line proves it saves to disk like an ordinary
    // one.
    store.reset();
    EXPECT_EQ(OpenFile()->GetInt("Coin"), 5);
}

// An empty file is a case of its own because SQLite would open it as a new database without
// complaint, yet the store has to report it. The 50 bytes of the cut header are fewer than the 100
// of SQLite's file header.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamageCase{"ZeroBytes", [](const std::string&) { return std::string(); }},
                      DamageCase{"RandomBytes",
                                 [](const std::string&) {
                                     // A fixed seed gives the same bytes on every run, so a
                                     // failure can be repeated.
                                     std::mt19937 random(7);
                                     std::string bytes(8192, '\0');
                                     for (char& c : bytes) c = static_cast<char>(random());
                                     return bytes;
                                 }},
                      DamageCase{"TruncatedDatabase",
                                 [](const std::string& healthy) {
                                     // The header survives here, but it describes more pages than
                                     // the file still has.
                                     return healthy.substr(0, healthy.size() / 2);
                                 }},
                      DamageCase{"TruncatedHeader",
                                 [](const std::string& healthy) { return healthy.substr(0, 50); }},
                      DamageCase{"OverwrittenPages",
                                 [](const std::string& healthy) {
                                     std::string bytes = healthy;
                                     // Starts at 4096 to leave the beginning of the file with its
                                     // header intact, then overwrites the 64 bytes at 4096, 8192
                                     // and so on. The file keeps its length, so the damage shows
                                     // only when later pages are looked at.
                                     for (size_t i = 4096; i < bytes.size(); i += 4096)
                                         bytes.replace(i, 64, 64, '\xA5');
                                     return bytes;
                                 }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Runs in a child that gives up the root's right to ignore permissions, as a player's copy runs.
TEST_F(SettingsStoreTest, AReadOnlySaveFolderIsReadAndOnlySavingIsRefused) {
    {
        auto store = OpenFile();
        store->SetInt("LevelUnlocked", 12);
    }
    // Read and execute without write lets files in the folder be opened but none be created, which
    // also rules out the side files SQLite would put next to the database.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Version 3 of the capability interface splits each set into two 32-bit words, hence the
        // array of two. The pid of 0 means the calling thread, so the parent keeps its rights.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        if (syscall(SYS_capget, &header, caps) != 0) _exit(10);
        // Capability n is bit n % 32 of word n / 32. These three are numbers 1, 2 and 3, so bits 1
        // to 3 of the first word are cleared and the second word stays as it was.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            caps[cap / 32].effective &= ~(1u << (cap % 32));
        if (syscall(SYS_capset, &header, caps) != 0) _exit(11);
        auto opened = SettingsStore::Open(file_);
        if (!opened) _exit(12);
        auto& store = *opened;
        if (store->GetInt("LevelUnlocked") != 12) _exit(13);
        // Exactly one notice is expected, and it has to be the read-only one; a store taken for
        // damaged would give another kind.
        if (store->Notices().size() != 1 || store->Notices()[0].kind != StoreNotice::Kind::ReadOnly)
            _exit(14);
        store->SetInt("LevelUnlocked", 13);  // this session goes on with it
        if (store->GetInt("LevelUnlocked") != 13) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Given back before the checks that can end the test early, so that TearDown is able to delete
    // the folder.
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's check that failed (see the exit codes)";
    // The 13 lived only in the child's session, so the file still holds the value written before
    // the folder was closed to writing.
    EXPECT_EQ(OpenFile()->GetInt("LevelUnlocked"), 12) << "nothing was written";
}

// Another program (a tool reading the save) holds the file's write lock for a while.
TEST_F(SettingsStoreTest, WritesThatFindTheFileLockedNeverHoldTheCallerAndAreNotLost) {
    auto store = OpenFile();
    store->SetInt("Coin", 1);
    store->SetString("Old", "x");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write statement. The lock belongs to this raw connection, so the store meets it as it would
    // another program's.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    store->SetInt("Coin", 5);
    store->DeleteKey("Old");
    store->SetFloat("Volume", 0.5f);
    // The order is the point: this wipes the 5 written to "Coin" above, while "Name", set
    // afterwards, has to survive.
    store->DeleteAll();
    store->SetString("Name", "after");
    const auto spent = std::chrono::steady_clock::now() - start;
    // Five writes against a held lock; waiting for it would take seconds.
    EXPECT_LT(spent, std::chrono::milliseconds(500));
    EXPECT_GT(store->PendingWrites(), 0u);
    EXPECT_EQ(store->GetInt("Coin", -1), -1) << "reads answer the pending writes, in order";
    EXPECT_EQ(store->GetString("Name"), "after");
    EXPECT_FALSE(store->HasKey("Old"));
    // Flush answers false as long as writes are still waiting.
    EXPECT_FALSE(store->Flush(50)) << "the lock is still held";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush(5000));
    EXPECT_EQ(store->PendingWrites(), 0u);
    store->SetInt("Level", 3);
    store.reset();
    auto reopened = OpenFile();
    // The file held "Coin" as 1 before the lock, so its absence shows that the queued DeleteAll
    // reached the disk and not just the answers given meanwhile.
    EXPECT_FALSE(reopened->HasKey("Coin"));
    EXPECT_EQ(reopened->GetString("Name"), "after");
    EXPECT_EQ(reopened->GetInt("Level"), 3);
}

// A batch is all or nothing also against another program's lock: refused at its start, none of
// its writes lands, not even later through the queue, while the writes queued before it still do.
TEST_F(SettingsStoreTest, ABatchAgainstAHeldLockIsRefusedWholeAndTheQueueStillLands) {
    auto store = OpenFile();
    store->SetInt("Coin", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The first round starts the batch with nothing waiting, the second with "Level" already
    // queued; the batch has to be refused in both.
    for (const bool queuedBefore : {false, true}) {
        SCOPED_TRACE(queuedBefore);
        if (queuedBefore) store->SetInt("Level", 4);  // waits for the lock
        store->BeginBatch();
        store->SetInt("Coin", 500);
        store->SetString("lastDay", "claimed");
        EXPECT_FALSE(store->CommitBatch());
        // A refused batch is undone for readers too: "Coin" goes back from 500 to the 1 it had
        // before BeginBatch.
        EXPECT_EQ(store->GetInt("Coin"), 1);
        EXPECT_FALSE(store->HasKey("lastDay"));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush(5000));

    store->BeginBatch();
    store->SetInt("Coin", 2);
    EXPECT_TRUE(store->CommitBatch()) << "the lock is free again";
    store.reset();
    auto reopened = OpenFile();
    EXPECT_EQ(reopened->GetInt("Coin"), 2);
    EXPECT_EQ(reopened->GetInt("Level"), 4);
    // This is the check that proves the refused batches did not land late. "Coin" cannot show it,
    // because the last batch would have overwritten a stray 500 with 2.
    EXPECT_FALSE(reopened->HasKey("lastDay"));
}

TEST_F(SettingsStoreTest, ClosingWaitsForPendingWritesWhileTheLockIsReleased) {
    auto store = OpenFile();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Coin", 7);
    // From here on only this thread touches the raw connection. It lets go of the lock after 300
    // ms, while the main thread is already closing the store.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    // The destructor has to wait out the lock and write the 7; if it gave up at once, the reopened
    // file would have no "Coin".
    store.reset();
    release.join();
    EXPECT_EQ(OpenFile()->GetInt("Coin"), 7);
}

TEST_F(SettingsStoreTest, PendingWritesSurviveAKillAndReachTheFileAtTheNextStart) {
    OpenFile()->SetInt("Coin", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Taken before the fork, so the child finds the file locked from its first write on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::Open(file_);
        if (!store) _exit(2);
        (*store)->SetInt("Coin", 9);
        (*store)->SetString("Name", std::string("\xff\n two words"));
        (*store)->SetFloat("Volume", 0.25f);
        // Without queued writes the kill would put nothing at risk.
        if ((*store)->PendingWrites() == 0) _exit(3);
        const char done = 'x';
        if (write(pipeFds[1], &done, 1) != 1) _exit(4);
        // Keeps the child alive until it is killed, so no destructor gets the chance to flush the
        // queue.
        for (;;) pause();
    }
    // With this end closed, a child that exits early makes the read below return 0 instead of
    // blocking.
    close(pipeFds[1]);
    char done = 0;
    const bool ready = read(pipeFds[0], &done, 1) == 1;
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(ready) << "the child failed with " << WEXITSTATUS(status);
    // Released only after the child is dead and reaped, so the values can reach the database only
    // through what the child left on disk.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A line cut short by the kill is skipped; what came before it is kept.
    { std::ofstream(file_.string() + ".pending", std::ios::app) << "S 1 436f"; }
    // Set up before the open, because the pending file is read and its bad line reported while the
    // store opens.
    log::LogCapture capture;
    auto store = OpenFile();
    EXPECT_EQ(store->GetInt("Coin"), 9);
    // The value holds a byte that is not valid UTF-8, a line break and spaces, which a file of
    // lines has to encode to keep them from ending or splitting an entry.
    EXPECT_EQ(store->GetString("Name"), std::string("\xff\n two words"));
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_FALSE(fs::exists(file_.string() + ".pending"));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "1 unreadable line"));
}

TEST_F(SettingsStoreTest, TheLockFileKeepsASecondCopyOffTheStore) {
    auto first = StoreLock::TryAcquire(file_);
    EXPECT_EQ(first->outcome(), StoreLock::Outcome::Held);
    // Both attempts come from the same process, so the lock has to tell holders apart and not just
    // processes.
    auto second = StoreLock::TryAcquire(file_);
    EXPECT_EQ(second->outcome(), StoreLock::Outcome::TakenByPeer);
    EXPECT_NE(second->detail().find("another copy of the game"), std::string::npos);
    first.reset();
    EXPECT_EQ(StoreLock::TryAcquire(file_)->outcome(), StoreLock::Outcome::Held)
        << "the lock goes with its holder; the file it leaves locks nobody out";
    // A folder that does not exist is no sign of a second copy, so the outcome must differ from
    // TakenByPeer.
    EXPECT_EQ(StoreLock::TryAcquire(dir_ / "missing" / "settings.db")->outcome(),
              StoreLock::Outcome::Unavailable);
}

TEST_F(SettingsStoreTest, EachDamagedFileGetsItsOwnName) {
    WriteBytes(file_, "first damaged file, not a database at all");
    // The returned store is dropped at once, which closes the file before it is overwritten again.
    // Both rounds can fall within one second, so the time stamp alone would not keep the two names
    // apart.
    OpenFile();
    WriteBytes(file_, "second damaged file, also not a database");
    OpenFile();
    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Compares the contents as a set, so the test does not depend on which copy's name sorts
    // first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first damaged file, not a database at all");
    EXPECT_EQ(contents[1], "second damaged file, also not a database");
}

TEST_F(SettingsStoreTest, UnopenablePathFailsNamingIt) {
    WriteBytes(dir_ / "file.txt", "a regular file");
    fs::create_directories(dir_ / "folder");
    // The first path needs a folder where a regular file stands, the second is itself a folder.
    // Neither can become a database, and the error has to carry the path.
    for (const fs::path& bad : {dir_ / "file.txt" / "settings.db", dir_ / "folder"}) {
        SCOPED_TRACE(bad.string());
        auto opened = SettingsStore::Open(bad);
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().find(bad.string()), std::string::npos) << opened.error();
    }
    EXPECT_EQ(ReadBytes(dir_ / "file.txt"), "a regular file");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"))
        << "a folder must not be taken for a damaged file";
}

// Runs as root in CI, where permissions do not stop writes; a file size limit does.
TEST_F(SettingsStoreTest, FailedWriteIsReportedOnceAndKeepsTheOldValue) {
    auto store = OpenFile();
    store->SetString("Name", "before");
    store->SetInt("Coin", 10);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    rlimit limited = saved;
    limited.rlim_cur = 256 * 1024;  // bytes; far below the value written next
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the store can report.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    log::LogCapture capture;
    // 1 MiB against a limit of 256 KiB, so the value cannot fit. It is written twice to show that
    // the second failure adds no second log entry.
    const std::string huge(1 << 20, 'z');
    store->SetString("Name", huge);
    store->SetString("Name", huge);

    // The limit holds for the whole process, so it is lifted before any ASSERT can leave the test
    // and pass it on to later ones.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    ASSERT_EQ(capture.Entries().size(), 1u) << ::testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Entries()[0].level, log::Level::Error);
    EXPECT_NE(capture.Entries()[0].text.find(file_.string()), std::string::npos);
    EXPECT_EQ(store->GetString("Name"), "before");

    // The store has to stay usable after the failure, and this write has to reach the disk.
    store->SetInt("Coin", 11);
    store.reset();
    auto reopened = OpenFile();
    EXPECT_EQ(reopened->GetString("Name"), "before");
    EXPECT_EQ(reopened->GetInt("Coin"), 11);
}

}  // namespace
}  // namespace ef
