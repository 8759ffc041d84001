/*
 * Hands each log line to the live captures and then, if its level passes, to a spdlog logger on
 * stderr. Everything goes through one State, built on first use, which is also when EF_LOG is
 * read. Captures add themselves to its list when constructed and leave it when destroyed.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ef::log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> console;
    Level consoleLevel = Level::Info;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;

    State() {
        console = spdlog::stderr_color_mt("ef");
        console->set_pattern("[%L] %v");
        // Lets every level through, since Write does the filtering with consoleLevel; spdlog's
        // default of info would drop debug lines.
        console->set_level(spdlog::level::trace);
        // Values are matched exactly; anything else leaves the defaults in place.
        if (const char* env = std::getenv("EF_LOG")) {
            if (std::strcmp(env, "debug") == 0) consoleLevel = Level::Debug;
            if (std::strcmp(env, "warning") == 0) consoleLevel = Level::Warning;
            if (std::strcmp(env, "error") == 0) consoleLevel = Level::Error;
            if (std::strcmp(env, "off") == 0) consoleEnabled = false;
        }
    }
};

State& S() {
    // Built on the first call, so logging also works from the constructors of other static
    // objects.
    static State s;
    return s;
}

spdlog::level::level_enum ToSpd(Level l) {
    switch (l) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& s = S();
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(message)});
    // Relies on Level being declared from least to most severe. The message is passed as an
    // argument, not as the format, so braces in it are printed as they are.
    if (s.consoleEnabled && level >= s.consoleLevel) s.console->log(ToSpd(level), "{}", message);
}

void SetConsoleLevel(Level level) {
    S().consoleLevel = level;
}
void SetConsoleEnabled(bool enabled) {
    S().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    // The list holds this object's address, which is why a capture cannot be copied.
    S().captures.push_back(this);
}
LogCapture::~LogCapture() {
    auto& v = S().captures;
    // Removes by address instead of popping the last one, so captures may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.text.find(text) != std::string::npos; });
}
bool LogCapture::Contains(Level level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.text == text; }));
}
std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

}  // namespace ef::log
