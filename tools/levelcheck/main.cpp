// levelcheck: plays every shipped level's solution headlessly in the real game and says, one
// line per level, whether it was won:
//
//   level 001: won in 455 frames, coins 5, deaths 0; revives 2 of 2 safe; jumps 0.15 s late: won
//   level 011: won in 1400 frames, coins 4, deaths 0, operated DynamicBox, GateButton
//   level 002: NOT WON (step 3: run_to 12 did not arrive in 30 s (Ice stuck at x = 9.75); ...)
//
// Each run is the game itself (app/GameApp with --headless --level N --solution FILE) on a
// fresh save folder of its own. For a level whose map says `needsBoth` (the default), the
// solution without its swap steps must not win: a level that one character can finish alone
// fails the check. The element kinds a run operated (a button pressed, an elevator moved ...)
// end its line; a map whose `teaches` names a kind its solution never operated fails.
// Then each character is killed at each hazard its solution passes (HazardProbe) and must come
// back on safe ground ("revives N of N safe"; any other revive fails the level), and the
// solution is played once more with every jump 0.15 s late, as a slower player would: a level
// whose late run is not won fails, since its timings leave no margin a person can hit.
// Exit status: 0 when every level passed, 1 otherwise, 2 for bad arguments.
//
//   levelcheck [--content DIR] [--level N [--solution FILE]] [--repeat R] [--gallery DIR]
//              [--wins-only] [--verbose]
//     --level N        check level N only; --solution FILE plays FILE instead of its own
//     --repeat R       play each solution R times; runs that differ in any way fail
//     --gallery DIR    instead of checking, draw the first frame of every level to
//                      DIR/level_NNN.png (software renderer)
//     --wins-only      only the checks of the win (no revive or late-jump runs)
//     --verbose        show the game's log
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/tiled/TiledLoader.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace {

namespace fs = std::filesystem;
using ef::game::LevelSceneLoader;
using ef::game::SolutionOutcome;

struct Args {
    std::string content;
    int level = 0;
    std::string solution;
    int repeat = 1;
    std::string gallery;
    bool verbose = false;
    bool winsOnly = false;
};

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

int Usage(const std::string& error) {
    std::fprintf(stderr,
                 "levelcheck: %s\nusage: levelcheck [--content DIR] [--level N [--solution FILE]] "
                 "[--repeat R] [--gallery DIR] [--wins-only] [--verbose]\n",
                 error.c_str());
    return 2;
}

// The shipped levels: every content/levels/level_NNN.tmj, in level order.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    const std::regex name(R"(level_(\d{3})\.tmj)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ef::paths::Content("levels"), ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1].str()));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A fresh save folder for one run, removed when the run is over.
struct TempSave {
    fs::path dir;
    explicit TempSave(int n) {
        dir = fs::temp_directory_path() /
              ("levelcheck-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempSave() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

int gRunCount = 0;
constexpr float kLateJumpSeconds = 0.15f;

ef::app::Options BaseOptions(const Args& args, int level) {
    ef::app::Options o;
    o.headless = true;
    o.level = level;
    o.contentDir = args.content;
    o.printSolutionOutcome = false;
    return o;
}

struct Variant {
    bool withoutSwaps = false;
    float jumpDelay = 0;
    std::optional<ef::game::HazardKill> kill;
};

SolutionOutcome Play(const Args& args, int level, const std::string& solution,
                     const Variant& variant = {}) {
    TempSave save(++gRunCount);
    ef::app::Options o = BaseOptions(args, level);
    o.solution = solution;
    o.solutionWithoutSwaps = variant.withoutSwaps;
    o.solutionJumpDelay = variant.jumpDelay;
    o.killAt = variant.kill;
    o.saveDir = save.dir.string();
    SolutionOutcome outcome;
    const int code = ef::app::RunGame(o, &outcome);
    if (code != 0 && outcome.error.empty() && !outcome.won && outcome.frames == 0 &&
        !outcome.reviveVerdict)
        outcome.error = "the game did not start (exit " + std::to_string(code) + ")";
    return outcome;
}

bool Same(const SolutionOutcome& a, const SolutionOutcome& b) {
    return a.won == b.won && a.winFrame == b.winFrame && a.frames == b.frames &&
           a.coins == b.coins && a.deaths == b.deaths && a.error == b.error &&
           a.operated == b.operated && a.fireAt == b.fireAt && a.iceAt == b.iceAt;
}

// One level: its line, and whether it passed.
bool Check(const Args& args, int level) {
    const std::string solution =
        !args.solution.empty() ? args.solution : LevelSceneLoader::SolutionPath(level).string();
    std::error_code ec;
    if (!fs::is_regular_file(solution, ec)) {
        std::printf("level %03d: NOT WON (no solution: %s)\n", level, solution.c_str());
        return false;
    }
    auto map = ef::LoadMap(LevelSceneLoader::MapPath(level));
    if (!map) {
        std::printf("level %03d: NOT WON (%s)\n", level, map.error().c_str());
        return false;
    }
    auto design = LevelSceneLoader::DesignOf(*map);
    if (!design) {
        std::printf("level %03d: NOT WON (%s)\n", level, design.error().c_str());
        return false;
    }

    const SolutionOutcome first = Play(args, level, solution);
    std::string line = first.Describe(level);
    bool ok = first.won;
    for (int r = 1; r < args.repeat && ok; ++r) {
        const SolutionOutcome again = Play(args, level, solution);
        if (!Same(first, again)) {
            line += "; but run " + std::to_string(r + 1) + " differs: " + again.Describe(level);
            ok = false;
        }
    }
    for (const std::string& kind : design->teaches) {
        if (ok &&
            std::find(first.operated.begin(), first.operated.end(), kind) == first.operated.end()) {
            line += "; but its solution never operated " + kind + ", which the map says it teaches";
            ok = false;
        }
    }
    if (ok && design->needsBoth) {
        const SolutionOutcome alone =
            Play(args, level, solution, {.withoutSwaps = true, .jumpDelay = 0, .kill = {}});
        if (alone.won) {
            line += "; but it is also won without swapping (the map says needsBoth)";
            ok = false;
        }
    }
    if (ok && !args.winsOnly) {
        // Each character killed at each hazard it passes comes back on safe ground.
        int safe = 0;
        std::string faults;
        for (const ef::game::HazardPass& pass : first.passes) {
            const SolutionOutcome probe =
                Play(args, level, solution,
                     {.withoutSwaps = false,
                      .jumpDelay = 0,
                      .kill = ef::game::HazardKill{pass.isFire, pass.hazard}});
            const std::string verdict =
                probe.reviveVerdict ? *probe.reviveVerdict
                                    : "the kill was never made (" + probe.Describe(level) + ")";
            if (verdict.empty())
                ++safe;
            else
                faults += "; " + verdict;
        }
        line += "; revives " + std::to_string(safe) + " of " + std::to_string(first.passes.size()) +
                " safe" + faults;
        if (!faults.empty()) ok = false;
    }
    if (ok && !args.winsOnly) {
        // A player reacts later than the proof: every jump 0.15 s late must still win.
        const SolutionOutcome late =
            Play(args, level, solution,
                 {.withoutSwaps = false, .jumpDelay = kLateJumpSeconds, .kill = {}});
        line += late.won ? "; jumps 0.15 s late: won"
                         : "; but with jumps 0.15 s late: " + late.Describe(level).substr(11);
        if (!late.won) ok = false;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return ok;
}

bool Picture(const Args& args, int level) {
    fs::create_directories(args.gallery);
    TempSave save(++gRunCount);
    ef::app::Options o = BaseOptions(args, level);
    o.saveDir = save.dir.string();
    o.frames = 1;
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.png", level);
    o.screenshot = (fs::path(args.gallery) / name).string();
    const int code = ef::app::RunGame(o);
    std::error_code ec;
    const bool written = code == 0 && fs::is_regular_file(o.screenshot, ec);
    std::printf("level %03d: %s\n", level, written ? o.screenshot.c_str() : "NO PICTURE");
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::vector<std::string> a(argv + 1, argv + argc);
    for (size_t i = 0; i < a.size(); ++i) {
        auto value = [&](std::string& out) {
            if (i + 1 >= a.size()) return false;
            out = a[++i];
            return true;
        };
        std::string v;
        if (a[i] == "--content") {
            if (!value(args.content)) return Usage("--content needs a folder");
        } else if (a[i] == "--level") {
            if (!value(v) || !ParseInt(v, args.level) || args.level < 1 || args.level > 150)
                return Usage("--level needs a level number from 1 to 150");
        } else if (a[i] == "--solution") {
            if (!value(args.solution)) return Usage("--solution needs a file");
        } else if (a[i] == "--repeat") {
            if (!value(v) || !ParseInt(v, args.repeat) || args.repeat < 1)
                return Usage("--repeat needs a count of 1 or more");
        } else if (a[i] == "--gallery") {
            if (!value(args.gallery)) return Usage("--gallery needs a folder");
        } else if (a[i] == "--verbose") {
            args.verbose = true;
        } else if (a[i] == "--wins-only") {
            args.winsOnly = true;
        } else {
            return Usage("unknown option \"" + a[i] + "\"");
        }
    }
    if (!args.solution.empty() && args.level == 0) return Usage("--solution needs --level N");
    if (!args.content.empty()) ef::paths::SetContentRoot(args.content);
    ef::log::SetConsoleEnabled(args.verbose);

    std::vector<int> levels = args.level ? std::vector<int>{args.level} : ShippedLevels();
    if (args.level && !LevelSceneLoader::HasMap(args.level)) {
        std::printf("level %03d: NOT WON (no map: %s)\n", args.level,
                    LevelSceneLoader::MapPath(args.level).string().c_str());
        return 1;
    }
    if (levels.empty()) {
        std::printf("levelcheck: no levels in %s\n", ef::paths::Content("levels").string().c_str());
        return 1;
    }
    int failed = 0;
    for (int level : levels)
        if (!(args.gallery.empty() ? Check(args, level) : Picture(args, level))) ++failed;
    if (failed) std::printf("levelcheck: %d of %zu levels failed\n", failed, levels.size());
    return failed ? 1 : 0;
}
