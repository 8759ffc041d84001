#pragma once
// Command-line flags of the emberfrost executable.
#include <optional>
#include <string>
#include <vector>

#include "game/level/HazardProbe.hpp"

namespace ef::app {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::string saveDir;        // empty: the XDG data folder
    std::string contentDir;     // empty: the built-in content folder
    std::string screenshot;     // PNG of the last frame
    bool analytics = false;     // print the queued analytics events and exit
    int analyticsPage = 1;      // which page of them (--page N)
    bool dev = false;           // development host: every ad is replaced by its fake result
    bool stats = false;         // print frame costs and peak memory at exit
    std::optional<int> level;   // start in this level (1 .. 150) instead of the splash
    std::string scene;          // start in this scene (by name) instead of the splash
    // Start in the map content/levels/NAME.tmj (a showcase, not one of the numbered levels),
    // played on a store of its own in memory, so the saved progress is left as it is.
    std::string map;
    bool home = false;     // start on the home screen instead of the splash
    std::string solution;  // play this solution file in --level's level or --map's map
    // Set by the level checker, not flags: play the solution without its swap steps, and leave
    // the outcome line to the caller; play every jump late; kill a character at a hazard.
    bool solutionWithoutSwaps = false;
    bool printSolutionOutcome = true;
    float solutionJumpDelay = 0;             // every jump of the solution this much later (s)
    std::optional<game::HazardKill> killAt;  // judge a revive instead of playing to the win
    // Set by tests, not a flag: pace the frames against a fake display of this many pictures
    // per second (each exactly 1/rate seconds long) instead of the real clock; headless runs
    // then go through the window's pacing too. 0: the real clock (headless: one frame a turn).
    int fakeDisplayHz = 0;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace ef::app
