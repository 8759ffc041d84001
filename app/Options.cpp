/*
 * Turns the words of the command line into an Options value and refuses combinations that cannot
 * run together. ParseOptions walks the words once from left to right, filling the options as it
 * goes, then checks the finished set for flags that conflict or need one another. Nothing is
 * thrown or printed here: a failure is a non-empty error beside options that may be half filled,
 * so the caller must look at the error before using them. The help text is kept by hand next to
 * the parser, and a change to a flag has to be made in both.
 */
#include "app/Options.hpp"

#include <charconv>

namespace ef::app {
namespace {

// The upper bound for --level. Usage spells out 150 in its text instead of reading this constant,
// so the two must change together.
constexpr int kMaxLevel = 150;

// Reads a whole decimal number with no locale involved. A minus sign is accepted, so range checks
// are left to the callers; a plus sign, a leading space or an empty string fails.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // Both tests are needed: from_chars stops happily at the first character it cannot use, so
    // "12x" gives 12 with no error but p short of e. A number too large for int sets ec and leaves
    // `out` as it was.
    return ec == std::errc{} && p == e;
}

}  // namespace

// Adjacent literals join into one string, so each printed line needs its own \n. The numbers in it
// (600 frames, 3 s, 150 levels) are plain text, not taken from the constants the run uses.
std::string Usage() {
    return "usage: emberfrost [--headless] [--frames N] [--save-dir DIR] [--content DIR] "
           "[--screenshot FILE] [--analytics [--page N]] [--dev] [--stats] [--home] [--level N "
           "[--solution FILE [--late-jumps S]]] [--map NAME [--solution FILE]] [--scene NAME] "
           "[--help]\n"
           "  --headless       run without a window or sound (deterministic, never sleeps)\n"
           "  --frames N       stop after N frames (a frame is 1/60 s of game time, in a window "
           "too)\n"
           "  --save-dir DIR   keep the settings store in DIR (default: "
           "$XDG_DATA_HOME/emberfrost)\n"
           "  --content DIR    read the game's data from DIR instead of the built-in content "
           "folder\n"
           "  --screenshot F   write a PNG of frame N (--frames N, else 600) to F, or of the last "
           "frame when\n"
           "                   the run ends sooner (a --solution run)\n"
           "  --analytics      print the analytics events still queued in the save folder, then "
           "exit\n"
           "  --page N         with --analytics: the page to print (100 events a page)\n"
           "  --dev            run as the development host: ads are replaced by their immediate "
           "fake result\n"
           "  --stats          at exit, print the cost of a frame's update and draw (p50, p99) "
           "and the peak\n"
           "                   memory\n"
           "  --home           start on the home screen instead of the splash\n"
           "  --level N        start in level N (1 .. 150) instead of the splash\n"
           "  --map NAME       start in the map content/levels/NAME.tmj (a showcase), on a "
           "temporary store\n"
           "  --solution FILE  play FILE's steps in --level's level (or --map's map): in the "
           "window to watch (it "
           "closes 3 s\n"
           "                   after the level ends), or with --headless (it stops when the level "
           "ends);\n"
           "                   exit 0 when won, 3 when not, and print how it went\n"
           "  --late-jumps S   with --solution: press every jump S seconds (0 .. 1) later, as a "
           "slower player\n"
           "                   would (levelcheck's late-jump run is --late-jumps 0.15)\n"
           "  --scene NAME     start in the scene NAME (\"StickClashModeScene\") instead of the "
           "splash\n"
           "  --help           print this text\n"
           "Keys: arrows or A D move, Space W or Up jump, T swaps the characters, Esc pauses and "
           "resumes.\n"
           "The interface is in Chinese; LANG=en_*, pt_* or vi_* picks English, Portuguese or "
           "Vietnamese.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // Fetches the word after a flag, or sets the error and returns null, on which the caller
    // returns at once. The pointer leads into args, so nothing is copied until the option is
    // stored.
    auto needValue = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return nullptr;
        }
        // Moves the loop's own index onto the value, so the loop's ++i then steps past it. The
        // value is not inspected: in "--scene --dev" the scene is named "--dev".
        return &args[++i];
    };
    // A flag given twice simply overwrites its option, so the last one wins. The first bad word
    // ends the parse.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--frames") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            int n = 0;
            if (!ParseInt(*v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return r;
            }
            // An explicit 0 stays distinct from no flag at all. Without the flag a headless run
            // picks its own limit, and a windowed one has none.
            r.options.frames = n;
        } else if (a == "--save-dir") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            // An empty folder name would quietly mean the default one.
            if (v->empty()) {
                r.error = "--save-dir needs a folder, not an empty name";
                return r;
            }
            r.options.saveDir = *v;
        } else if (a == "--content") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            // An empty folder name would quietly mean the default one.
            if (v->empty()) {
                r.error = "--content needs a folder, not an empty name";
                return r;
            }
            r.options.contentDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            r.options.screenshot = *v;
        } else if (a == "--analytics") {
            r.options.analytics = true;
        } else if (a == "--page") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            int n = 0;
            if (!ParseInt(*v, n) || n < 1) {
                r.error = "--page needs a page number from 1, not \"" + *v + "\"";
                return r;
            }
            r.options.analyticsPage = n;
        } else if (a == "--dev") {
            r.options.dev = true;
        } else if (a == "--stats") {
            r.options.stats = true;
        } else if (a == "--home") {
            r.options.home = true;
        } else if (a == "--level") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            int n = 0;
            // The run loads scene N + 1 for level N, so this range also bounds the scene index:
            // level 150 asks for scene 151.
            if (!ParseInt(*v, n) || n < 1 || n > kMaxLevel) {
                r.error = "--level needs a level number from 1 to " + std::to_string(kMaxLevel) +
                          ", not \"" + *v + "\"";
                return r;
            }
            r.options.level = n;
        } else if (a == "--scene") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            r.options.scene = *v;
        } else if (a == "--map") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            // An empty map name is how the options say that no map was asked for, so accepting one
            // would start the splash instead.
            if (v->empty()) {
                r.error = "--map needs a map's name (a file of content/levels without .tmj)";
                return r;
            }
            r.options.map = *v;
        } else if (a == "--solution") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            r.options.solution = *v;
        } else if (a == "--late-jumps") {
            const std::string* v = needValue(i, a);
            if (!v) return r;
            float s = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
            // Written as a negated range so that "nan", which from_chars accepts, is refused too:
            // every comparison with it is false. Testing s < 0 || s > 1 would let it through.
            if (ec != std::errc{} || p != v->data() + v->size() || !(s >= 0 && s <= 1)) {
                r.error = "--late-jumps needs seconds from 0 to 1, not \"" + *v + "\"";
                return r;
            }
            r.options.solutionJumpDelay = s;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later unknown flag still yields an error along with
            // help set.
            r.options.help = true;
        } else {
            // Flags are compared as whole words, so "--level=3" ends here as well as stray words.
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    // These checks wait until all words are read, so the order of flags does not matter. There is
    // one error slot, and a later check may replace this message.
    if (r.options.home && r.options.level) r.error = "--home and --level exclude each other";
    // The map conflict comes first; a map with no rival falls through to the remaining tests,
    // where it counts as something for --solution to solve. A delay of 0 equals the default, so
    // "--late-jumps 0" passes without a solution.
    if (!r.options.map.empty() && (r.options.level || !r.options.scene.empty() || r.options.home))
        r.error = "--map names the first scene, as --level, --scene and --home do; give one";
    else if (!r.options.solution.empty() && !r.options.level && r.options.map.empty())
        r.error = "--solution needs --level N or --map NAME (what it solves)";
    else if (r.options.solutionJumpDelay > 0 && r.options.solution.empty())
        r.error = "--late-jumps needs --solution FILE (the jumps it delays)";
    else if (r.options.level && !r.options.scene.empty())
        r.error = "--level and --scene each name the first scene; give one";
    // Stands apart from the chain above, so its message replaces an earlier one. Only a page other
    // than the default shows that the flag was used, so "--page 1" alone passes.
    if (r.options.analyticsPage != 1 && !r.options.analytics)
        r.error = "--page needs --analytics (it pages the queued events)";
    return r;
}

}  // namespace ef::app
