// Runs the real executable: the splash's boot sequence ends in the first level, and the store
// on disk says so afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/store/SettingsStore.hpp"
#include "engine/store/StoreLock.hpp"
#include "tests/support/LocalServer.hpp"

// POSIX leaves this declaration to the program; posix_spawn below takes it so that the child runs
// in the test's own environment.
extern char** environ;

namespace {

// code is the exit status, or -1 when the pipe could not be opened or the shell did not exit
// normally; output holds stdout and stderr together.
struct ProcessRun {
    int code;
    std::string output;
};

// The line is run by a shell, so env may be a whole command placed before the executable (such as
// "env -u NAME"), and args must already be quoted as a shell needs. 2>&1 merges stderr into the
// pipe, since the tests look for log lines and errors alike.
ProcessRun Exec(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + EF_GAME_EXE + " " + args + " 2>&1";
    ProcessRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The loop above reads to end of file first: closing the pipe while the child still writes
    // would cut its output short and could end it with a broken pipe. pclose then waits for the
    // shell and gives its wait status, which is not yet the exit code.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The process id keeps test processes running at once apart, and leftovers under the same name are
// removed. The folder itself is not created; a test that needs it before the game starts makes it.
std::filesystem::path TempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() /
             ("ef-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d;
}

TEST(HeadlessRun, FirstStartBootsIntoLevelOneAndSecondStartRemembers) {
    const auto dir = TempDir("boot");
    ProcessRun first = Exec("--headless --frames 400 --save-dir " + dir.string());
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("Loaded scene 2 (Level1)"), std::string::npos) << first.output;
    {
        // The inner scope closes the store before the second process opens the same file.
        auto store = ef::SettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("LoadedGame"), 2);
        EXPECT_EQ((*store)->GetInt("CurrentLevel"), 1);
        // Pretend levels 1-7 were won.
        (*store)->SetInt("LevelUnlocked", 7);
    }
    // Scene numbers run one ahead of levels: level 1 was scene 2 above, so with seven levels
    // unlocked the game has to go on at level 8, which is scene 9.
    ProcessRun second = Exec("--headless --frames 400 --save-dir " + dir.string());
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find("Loaded scene 9 (Level8)"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("StartSPL_Only"), std::string::npos)
        << "only the first start logs it";
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, UsageErrorsAndMissingDisplay) {
    ProcessRun bad = Exec("--bogus");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("usage: emberfrost"), std::string::npos);

    const auto dir = TempDir("nodisplay");
    // Without these three variables no display server can be found and no video driver is forced,
    // even when the tests run on a desktop.
    ProcessRun noDisplay = Exec("--frames 1 --save-dir " + dir.string(),
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(noDisplay.code, 0);
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, UnwritableSaveFolderIsReportedWithItsPath) {
    const auto dir = TempDir("file");
    std::filesystem::create_directories(dir);
    // A regular file stands where the save folder's parent should be, so creating the folder fails
    // whatever the user's rights; permission bits would not stop root.
    const auto blocker = dir / "not-a-folder";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    ProcessRun r = Exec("--headless --frames 10 --save-dir " + (blocker / "save").string());
    EXPECT_EQ(r.code, 0) << "the game still plays, with a temporary store";
    EXPECT_NE(r.output.find((blocker / "save").string()), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

// The player sees, in the window, what the log says about the save.
TEST(HeadlessRun, ASecondCopyOrAnEmptyStoreIsToldOnScreenAndTheGamePlays) {
    const auto dir = TempDir("notices");
    std::filesystem::create_directories(dir);
    {
        // The test process plays the first copy. The lock lives to the end of this scope, so it is
        // held for the second copy's whole run and released before the store is emptied below.
        auto firstCopy = ef::StoreLock::TryAcquire(dir / "settings.db");
        ASSERT_EQ(firstCopy->outcome(), ef::StoreLock::Outcome::Held);
        ProcessRun second = Exec("--headless --frames 30 --save-dir " + dir.string());
        EXPECT_EQ(second.code, 0) << second.output;
        EXPECT_NE(
            second.output.find("another copy of the game is using the save folder " + dir.string()),
            std::string::npos)
            << second.output;
        EXPECT_NE(second.output.find("save notice: Progress cannot be saved"), std::string::npos)
            << second.output;
    }
    // Leaves settings.db present but zero bytes long.
    std::ofstream(dir / "settings.db", std::ios::trunc).close();
    ProcessRun empty = Exec("--headless --frames 30 --save-dir " + dir.string());
    EXPECT_EQ(empty.code, 0) << empty.output;
    // The text ends at "damaged-" because the kept file's name goes on with a suffix the test does
    // not predict.
    EXPECT_NE(empty.output.find("save notice: Your saved progress could not be read, so a new "
                                "game was started. The old save was kept as " +
                                (dir / "settings.db.damaged-").string()),
              std::string::npos)
        << empty.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, ALevelThatCannotLoadExitsWithOneAndTheEmptySaveFolderIsRefused) {
    const auto dir = TempDir("badlevel");
    const auto content = dir / "content";
    std::filesystem::create_directories(dir);
    // The level is broken in a private copy, so the content folder the other tests read stays
    // whole.
    std::filesystem::copy(EF_TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Opening for writing truncates the map, leaving JSON that stops in the middle of a value.
    std::ofstream(content / "levels" / "level_003.tmj") << "{\"width\": ";
    ProcessRun r =
        Exec("--headless --level 3 --solution " +
             (std::filesystem::path(EF_TEST_CONTENT_DIR) / "levels" / "level_003.solution.json")
                 .string() +
             " --content " + content.string() + " --save-dir " + (dir / "save").string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("level 3 could not be loaded"), std::string::npos) << r.output;

    // The escaped quotes pass through the shell as an empty argument. Without them --save-dir
    // would come last with no value, which is a different error.
    ProcessRun empty = Exec("--headless --save-dir \"\"");
    EXPECT_EQ(empty.code, 2);
    EXPECT_NE(empty.output.find("--save-dir needs a folder"), std::string::npos) << empty.output;
    std::filesystem::remove_all(dir);
}

// SIGTERM while the remote configuration's server holds the answer for a minute: the game quits
// at once, with its progress on disk.
TEST(HeadlessRun, SigtermDuringAHangingRequestQuitsWithinASecond) {
    ef::test::LocalServer server;
    // Set by the server's handler while the test's thread polls it, hence atomic.
    std::atomic<bool> asked{false};
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        server.Hold(std::chrono::seconds(60));
        res.set_content("{}", "application/json");
    });
    const auto dir = TempDir("sigterm");
    const auto content = dir / "content";
    std::filesystem::create_directories(dir);
    std::filesystem::copy(EF_TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    {
        nlohmann::json services;
        std::ifstream(content / "config" / "services.json") >> services;
        // Both limits are far longer than the 10 s the test waits after the signal, so a request
        // that times out by itself cannot pass for a prompt quit.
        services["remoteConfig"]["url"] = server.Url("/config");
        services["remoteConfig"]["timeoutSeconds"] = 60;
        services["remoteConfig"]["waitSeconds"] = 60;
        std::ofstream(content / "config" / "services.json") << services.dump(2);
    }
    const std::string out = (dir / "out.txt").string();
    const std::string save = (dir / "save").string();
    const std::string contentArg = content.string();
    // The game is spawned directly, not through Exec, because the signal needs its process id. The
    // frame count is high enough that the run does not end by itself, and the strings behind the
    // c_str() pointers are named variables so that they outlive the spawn.
    const char* argv[] = {EF_GAME_EXE,        "--headless", "--frames",   "100000000", "--content",
                          contentArg.c_str(), "--save-dir", save.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The order matters: descriptor 1 is opened on the file first and 2 is then made a copy of it.
    // The other way round, stderr would go to the test's own stdout.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, EF_GAME_EXE, &files, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&files);

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!asked && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(asked) << "the game never asked for its remote configuration";
    // Past the splash, so the first start's progress is being written.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG waitpid gives 0 while the child runs and its id once it has ended, so ended ==
    // 0 after the loop means the 10 s ran out.
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto took = std::chrono::steady_clock::now() - sent;
    // The kill and the blocking wait leave no process behind, while ended stays 0 so that the
    // assertion below still fails.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    // Comes before the assertions, since a failing ASSERT returns from the test at once and would
    // skip it.
    server.Release();
    std::ifstream log(out);
    const std::string output(std::istreambuf_iterator<char>(log), {});
    ASSERT_EQ(ended, pid) << "still running 10 s after SIGTERM\n" << output;
    // Under the sanitizers tearing the game down alone takes a good part of a second.
    EXPECT_LT(took, std::chrono::milliseconds(1500)) << output;
    // A process ended by SIGTERM's default action has no exit status, so this holds only if the
    // game caught the signal and left in the normal way.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    auto store = ef::SettingsStore::Open(dir / "save" / "settings.db");
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_NE((*store)->GetInt("LoadedGame"), 0) << output;
    std::filesystem::remove_all(dir);
}

}  // namespace
