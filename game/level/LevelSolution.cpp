/*
 * Turns the JSON text of a level's solution into a checked list of steps. Load reads the file and
 * hands its text to Parse, which checks the document's outer shape and passes each entry of
 * "steps" to ParseStep; that in turn uses Number and ExpectTrue for single values. The first
 * problem found ends the work, and its message travels back up as a failed Result or Status, so a
 * caller gets a complete solution or none. Messages start with the solution's name and, inside a
 * step, its number. HasSwap and WithoutSwaps work on the finished list.
 */
#include "game/level/LevelSolution.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/ContentFile.hpp"

namespace ef::game {
namespace {

using json = nlohmann::json;

// ParseStep accepts a key as an action only if it stands here, and then picks its branch by the
// same text. A new entry also needs its own branch there, because whatever is not matched falls
// through to "wait".
constexpr std::string_view kActions[] = {"hold", "jump", "swap", "run_to", "wait", "close_page"};

// Far beyond any level's proof (the longest has a few dozen steps and lasts about a minute), so
// a damaged file cannot keep the checker busy for hours.
constexpr size_t kMaxSteps = 10000;
constexpr size_t kMaxJumpsPerRun = 1000;
constexpr double kMaxSeconds = 3600;  // any time in a step
constexpr double kMaxRunTo = 1e5;     // world units

// The key must be present, since at() throws on a missing one; callers test with contains() or
// have already matched the key as the step's action.
Result<float> Number(const json& step, const char* key, const std::string& where) {
    const json& v = step.at(key);
    if (!v.is_number())
        return Fail(fmt::format("{}: \"{}\" must be a number of {}, not {}", where, key,
                                std::string_view(key) == "run_to" ? "world units" : "seconds",
                                v.dump()));
    // The range is checked in double, before narrowing: 1e300 is a valid double but does not fit a
    // float.
    const double d = v.get<double>();
    if (std::string_view(key) == "run_to") {
        // Written as a negated "within" test so that a NaN, for which every comparison is false,
        // would be refused too. The sign is free here, as a level position may be negative, unlike
        // a time.
        if (!(std::fabs(d) <= kMaxRunTo))
            return Fail(fmt::format("{}: \"run_to\" is {}, outside -{} .. {} world units", where, d,
                                    kMaxRunTo, kMaxRunTo));
    } else {
        if (d < 0) return Fail(fmt::format("{}: \"{}\" must not be negative ({})", where, key, d));
        if (!(d <= kMaxSeconds))
            return Fail(fmt::format("{}: \"{}\" is {} s, more than the {} s a solution may take",
                                    where, key, d, kMaxSeconds));
    }
    return static_cast<float>(d);
}

// Actions without a value of their own are written as {"jump": true}; false, 1 or "true" is
// refused.
Status ExpectTrue(const json& step, const char* key, const std::string& where) {
    if (!step.at(key).is_boolean() || !step.at(key).get<bool>())
        return Fail(fmt::format("{}: \"{}\" must be true", where, key));
    return {};
}

// Works in two passes: first all keys are sorted into actions and modifiers, then the single
// action decides which values are read. The order of keys in the file therefore does not matter.
Result<SolutionStep> ParseStep(const json& step, const std::string& where) {
    if (!step.is_object()) return Fail(where + ": a step is an object such as {\"run_to\": 4}");
    std::vector<std::string_view> actions;
    for (const auto& [key, value] : step.items()) {
        const auto* action = std::find(std::begin(kActions), std::end(kActions), key);
        if (action != std::end(kActions)) {
            // Stores the table's own entry, not the key, so the view refers to a string literal
            // and stays valid after the loop.
            actions.push_back(*action);
        } else if (key != "t" && key != "for" && key != "jump_at" && key != "comment") {
            // A misspelt modifier such as "jumpat" fails here instead of being silently ignored.
            return Fail(
                fmt::format("{}: unknown key \"{}\" (a step has one of hold, jump, swap, run_to, "
                            "wait, close_page; "
                            "and may have t, for, jump_at)",
                            where, key));
        }
    }
    // {"t": 2} has no action and {"jump": true, "swap": true} has two; both are refused. Past this
    // point actions[0] exists.
    if (actions.size() != 1)
        return Fail(
            fmt::format("{}: a step does exactly one thing (hold, jump, swap, run_to, wait or "
                        "close_page); this "
                        "one has "
                        "{}",
                        where, actions.size()));

    SolutionStep s;
    if (step.contains("t")) {
        Result<float> t = Number(step, "t", where);
        if (!t) return Fail(t.error());
        s.t = *t;
    }
    const std::string_view action = actions[0];
    const bool takesFor = action == "hold" || action == "jump";
    if (step.contains("for") && !takesFor)
        return Fail(fmt::format("{}: \"for\" belongs to hold and jump, not {}", where, action));
    if (step.contains("jump_at") && action != "run_to")
        return Fail(fmt::format("{}: \"jump_at\" belongs to run_to, not {}", where, action));

    if (action == "hold") {
        const json& dir = step.at("hold");
        // The type is tested first; a number or list is then reported through dump(), which can
        // print any JSON value.
        if (!dir.is_string() || (dir != "left" && dir != "right"))
            return Fail(
                fmt::format("{}: \"hold\" is \"left\" or \"right\", not {}", where, dir.dump()));
        s.kind = SolutionStep::Kind::Hold;
        s.direction = dir == "left" ? -1.0f : 1.0f;
        if (!step.contains("for"))
            return Fail(fmt::format("{}: \"hold\" needs \"for\" (seconds to hold)", where));
    } else if (action == "jump") {
        if (Status st = ExpectTrue(step, "jump", where); !st) return Fail(st.error());
        s.kind = SolutionStep::Kind::Jump;
        // The default press length; a "for" in the step replaces it at the end of the function.
        s.duration = SolutionStep::kJumpPressSeconds;
    } else if (action == "swap") {
        if (Status st = ExpectTrue(step, "swap", where); !st) return Fail(st.error());
        s.kind = SolutionStep::Kind::Swap;
    } else if (action == "run_to") {
        Result<float> x = Number(step, "run_to", where);
        if (!x) return Fail(x.error());
        s.kind = SolutionStep::Kind::RunTo;
        s.x = *x;
        if (step.contains("jump_at")) {
            const json& at = step.at("jump_at");
            if (!at.is_array())
                return Fail(fmt::format("{}: \"jump_at\" is a list of x positions", where));
            if (at.size() > kMaxJumpsPerRun)
                return Fail(fmt::format("{}: \"jump_at\" holds {} positions, more than {}", where,
                                        at.size(), kMaxJumpsPerRun));
            for (const json& j : at) {
                // The type test must come first, because get<double>() throws on a string or an
                // object. Positions are kept in the file's order, neither sorted nor merged, and
                // an empty list is accepted.
                if (!j.is_number() || !(std::fabs(j.get<double>()) <= kMaxRunTo))
                    return Fail(
                        fmt::format("{}: \"jump_at\" holds x positions within -{} .. {}, "
                                    "not {}",
                                    where, kMaxRunTo, kMaxRunTo, j.dump()));
                s.jumpAt.push_back(j.get<float>());
            }
        }
    } else if (action == "close_page") {
        const json& page = step.at("close_page");
        if (!page.is_string() || page.get<std::string>().empty())
            return Fail(fmt::format("{}: \"close_page\" names a page, not {}", where, page.dump()));
        s.kind = SolutionStep::Kind::ClosePage;
        s.page = page.get<std::string>();
    } else {
        // Only "wait" can get here, as every other entry of kActions has its branch above.
        Result<float> w = Number(step, "wait", where);
        if (!w) return Fail(w.error());
        s.kind = SolutionStep::Kind::Wait;
        s.duration = *w;
    }
    // Must follow the branches: {"jump": true, "for": 0.5} first gets kJumpPressSeconds and then
    // 0.5, while a plain jump keeps the default. A hold always has "for" by now.
    if (takesFor && step.contains("for")) {
        Result<float> f = Number(step, "for", where);
        if (!f) return Fail(f.error());
        s.duration = *f;
    }
    return s;
}

}  // namespace

bool LevelSolution::HasSwap() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const SolutionStep& s) { return s.kind == SolutionStep::Kind::Swap; });
}

// The remaining steps keep their order and their values, including `t`; nothing is shifted to fill
// the gap. A solution made only of swaps yields an empty list, which Parse itself would never
// return.
LevelSolution LevelSolution::WithoutSwaps() const {
    LevelSolution out{name + " without its swaps", {}};
    for (const SolutionStep& s : steps)
        if (s.kind != SolutionStep::Kind::Swap) out.steps.push_back(s);
    return out;
}

Result<LevelSolution> LevelSolution::Load(const std::filesystem::path& file) {
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    if (!text)
        return Fail(fmt::format("{}: the solution file cannot be read: {}",
                                file.filename().string(), text.error()));
    return Parse(*text, file.filename().string());
}

Result<LevelSolution> LevelSolution::Parse(std::string_view text, std::string name) {
    // Runs on the raw text, so a document nested too deeply is refused before a JSON tree is built
    // from it.
    if (Status nesting = ContentFile::CheckJsonNesting(text); !nesting)
        return Fail(name + ": " + nesting.error());
    // With exceptions off, a syntax error gives a discarded value, which has to be tested before
    // anything else is asked of `doc`.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Fail(name + ": not valid JSON");
    if (!doc.is_object() || !doc.contains("steps") || !doc.at("steps").is_array())
        return Fail(name + ": a solution is an object with a list \"steps\"");
    for (const auto& [key, value] : doc.items())
        if (key != "steps" && key != "comment")
            return Fail(
                fmt::format("{}: unknown key \"{}\" (a solution has \"steps\" and an "
                            "optional \"comment\")",
                            name, key));
    LevelSolution solution{name, {}};
    const json& steps = doc.at("steps");
    // Checked before the loop, so an oversized list costs no step parsing.
    if (steps.size() > kMaxSteps)
        return Fail(fmt::format("{}: {} steps are more than the {} a solution may have", name,
                                steps.size(), kMaxSteps));
    for (size_t i = 0; i < steps.size(); ++i) {
        // Steps are counted from 1 in messages: a fault in steps[0] is reported as "step 1".
        Result<SolutionStep> s = ParseStep(steps[i], fmt::format("{}: step {}", name, i + 1));
        if (!s) return Fail(s.error());
        solution.steps.push_back(s.take());
    }
    if (solution.steps.empty()) return Fail(name + ": the solution has no steps");
    return solution;
}

}  // namespace ef::game
