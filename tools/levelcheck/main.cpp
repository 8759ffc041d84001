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
// The showcases (content/levels/showcase_*.tmj, maps placing a theme's elements side by side,
// not numbered levels) are checked one at a time with --map NAME, as "map NAME", and drawn
// after the levels by --gallery.
//
//   levelcheck [--content DIR] [--level N | --map NAME [--solution FILE]] [--repeat R]
//              [--gallery DIR] [--wins-only] [--verbose]
//     --level N        check level N only; --solution FILE plays FILE instead of its own
//     --map NAME       check the map content/levels/NAME.tmj only, with NAME.solution.json
//     --repeat R       play each solution R times; runs that differ in any way fail
//     --gallery DIR    instead of checking, draw the first frame of every level to
//                      DIR/level_NNN.png, and of every showcase to DIR/NAME.png (software
//                      renderer)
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
    std::string map;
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
                 "levelcheck: %s\nusage: levelcheck [--content DIR] [--level N | --map NAME "
                 "[--solution FILE]] [--repeat R] [--gallery DIR] [--wins-only] [--verbose]\n",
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

// The showcases: every content/levels/showcase_*.tmj, by name (without .tmj), in name order.
std::vector<std::string> Showcases() {
    std::vector<std::string> names;
    const std::regex name(R"((showcase_[A-Za-z0-9_]+)\.tmj)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ef::paths::Content("levels"), ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) names.push_back(m[1].str());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What one check plays: a numbered level, or a map by name (played as level 0).
struct Target {
    int level = 0;
    std::string map;    // empty: the level
    fs::path mapFile;   // the map's file
    fs::path solution;  // its own solution
    std::string label;  // "level 007" or "map showcase_mechanisms"

    static Target Level(int level) {
        char label[16];
        std::snprintf(label, sizeof label, "level %03d", level);
        return {level, "", LevelSceneLoader::MapPath(level), LevelSceneLoader::SolutionPath(level),
                label};
    }
    // A name that leads out of the content folder or names no map: the reason.
    static ef::Result<Target> Map(const std::string& name) {
        auto file = LevelSceneLoader::NamedMapPath(name);
        if (!file) return ef::Fail(file.error());
        return Target{LevelSceneLoader::kNamedMapLevel, name, *file,
                      LevelSceneLoader::NamedSolutionPath(*file), "map " + name};
    }
    // An outcome's line ("level 000: won ...") under this target's label.
    std::string Line(const SolutionOutcome& outcome) const {
        return label + outcome.Describe(level).substr(9);
    }
};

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

ef::app::Options BaseOptions(const Args& args, const Target& target) {
    ef::app::Options o;
    o.headless = true;
    if (target.map.empty())
        o.level = target.level;
    else
        o.map = target.map;
    o.contentDir = args.content;
    o.printSolutionOutcome = false;
    return o;
}

struct Variant {
    bool withoutSwaps = false;
    float jumpDelay = 0;
    std::optional<ef::game::HazardKill> kill;
};

SolutionOutcome Play(const Args& args, const Target& target, const std::string& solution,
                     const Variant& variant = {}) {
    TempSave save(++gRunCount);
    ef::app::Options o = BaseOptions(args, target);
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

// One level or map: its line, and whether it passed.
bool Check(const Args& args, const Target& target) {
    const std::string solution = !args.solution.empty() ? args.solution : target.solution.string();
    const char* label = target.label.c_str();
    std::error_code ec;
    if (!fs::is_regular_file(solution, ec)) {
        std::printf("%s: NOT WON (no solution: %s)\n", label, solution.c_str());
        return false;
    }
    auto map = ef::LoadMap(target.mapFile);
    if (!map) {
        std::printf("%s: NOT WON (%s)\n", label, map.error().c_str());
        return false;
    }
    auto design = LevelSceneLoader::DesignOf(*map);
    if (!design) {
        std::printf("%s: NOT WON (%s)\n", label, design.error().c_str());
        return false;
    }

    const SolutionOutcome first = Play(args, target, solution);
    std::string line = target.Line(first);
    bool ok = first.won;
    for (int r = 1; r < args.repeat && ok; ++r) {
        const SolutionOutcome again = Play(args, target, solution);
        if (!Same(first, again)) {
            line += "; but run " + std::to_string(r + 1) + " differs: " + target.Line(again);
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
            Play(args, target, solution, {.withoutSwaps = true, .jumpDelay = 0, .kill = {}});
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
                Play(args, target, solution,
                     {.withoutSwaps = false,
                      .jumpDelay = 0,
                      .kill = ef::game::HazardKill{pass.isFire, pass.hazard}});
            const std::string verdict =
                probe.reviveVerdict ? *probe.reviveVerdict
                                    : "the kill was never made (" + target.Line(probe) + ")";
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
            Play(args, target, solution,
                 {.withoutSwaps = false, .jumpDelay = kLateJumpSeconds, .kill = {}});
        line += late.won ? "; jumps 0.15 s late: won"
                         : "; but with jumps 0.15 s late: " + late.Describe(0).substr(11);
        if (!late.won) ok = false;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return ok;
}

bool Picture(const Args& args, const Target& target) {
    fs::create_directories(args.gallery);
    TempSave save(++gRunCount);
    ef::app::Options o = BaseOptions(args, target);
    o.saveDir = save.dir.string();
    o.frames = 1;
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.png", target.level);
    o.screenshot =
        (fs::path(args.gallery) / (target.map.empty() ? std::string(name) : target.map + ".png"))
            .string();
    const int code = ef::app::RunGame(o);
    std::error_code ec;
    const bool written = code == 0 && fs::is_regular_file(o.screenshot, ec);
    std::printf("%s: %s\n", target.label.c_str(), written ? o.screenshot.c_str() : "NO PICTURE");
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
        } else if (a[i] == "--map") {
            if (!value(args.map) || args.map.empty())
                return Usage("--map needs a map's name (a file of content/levels without .tmj)");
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
    if (!args.solution.empty() && args.level == 0 && args.map.empty())
        return Usage("--solution needs --level N or --map NAME");
    if (args.level && !args.map.empty())
        return Usage("--level and --map each name one check; give one");
    if (!args.content.empty()) ef::paths::SetContentRoot(args.content);
    ef::log::SetConsoleEnabled(args.verbose);

    std::vector<Target> targets;
    if (!args.map.empty()) {
        auto map = Target::Map(args.map);
        if (!map) {
            std::printf("map %s: NOT WON (%s)\n", args.map.c_str(), map.error().c_str());
            return 1;
        }
        targets.push_back(*map);
    } else if (args.level) {
        if (!LevelSceneLoader::HasMap(args.level)) {
            std::printf("level %03d: NOT WON (no map: %s)\n", args.level,
                        LevelSceneLoader::MapPath(args.level).string().c_str());
            return 1;
        }
        targets.push_back(Target::Level(args.level));
    } else {
        for (int level : ShippedLevels()) targets.push_back(Target::Level(level));
        // The showcases are drawn with the levels; each is checked on its own (--map NAME).
        for (const std::string& name :
             args.gallery.empty() ? std::vector<std::string>{} : Showcases()) {
            auto map = Target::Map(name);
            if (!map) {
                std::printf("map %s: NOT WON (%s)\n", name.c_str(), map.error().c_str());
                return 1;
            }
            targets.push_back(*map);
        }
    }
    if (targets.empty()) {
        std::printf("levelcheck: no levels in %s\n", ef::paths::Content("levels").string().c_str());
        return 1;
    }
    int failed = 0;
    for (const Target& target : targets)
        if (!(args.gallery.empty() ? Check(args, target) : Picture(args, target))) ++failed;
    if (failed) std::printf("levelcheck: %d of %zu levels failed\n", failed, targets.size());
    return failed ? 1 : 0;
}
