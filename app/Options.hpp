#pragma once
// Command-line flags of the emberfrost executable.
#include <optional>
#include <string>
#include <vector>

namespace ef::app {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::string saveDir;        // empty: the XDG data folder
    std::string contentDir;     // empty: the built-in content folder
    std::string screenshot;     // PNG of the last frame
    bool analytics = false;     // print the queued analytics events and exit
    bool dev = false;           // development host: every ad is replaced by its fake result
    std::optional<int> level;   // start in this level (1 .. 150) instead of the splash
    bool home = false;          // start on the home screen instead of the splash
    std::string solution;       // play this solution file in --level's level
    // Set by the level checker, not flags: play the solution without its swap steps, and leave
    // the outcome line to the caller.
    bool solutionWithoutSwaps = false;
    bool printSolutionOutcome = true;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace ef::app
