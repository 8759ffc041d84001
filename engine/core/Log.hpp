#pragma once
// The engine's log: one process-wide logger (spdlog underneath) with four levels.
// Tests attach a LogCapture to read what was written, so exact warning texts can be asserted.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace ef::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

inline void Debug(std::string_view m) {
    Write(Level::Debug, m);
}
inline void Info(std::string_view m) {
    Write(Level::Info, m);
}
inline void Warning(std::string_view m) {
    Write(Level::Warning, m);
}
inline void Error(std::string_view m) {
    Write(Level::Error, m);
}

template <typename... A>
void Debugf(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Lowest level that reaches the console (Info by default; EF_LOG=debug lowers it).
void SetConsoleLevel(Level level);
// Silences the console entirely (captures still see everything).
void SetConsoleEnabled(bool enabled);

struct Entry {
    Level level;
    std::string text;
};

// Records every line written while it lives. Captures nest; each sees every line.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(Level level, std::string_view text) const;
    // Number of lines that equal text exactly.
    int Count(std::string_view text) const;
    // Texts only, in order; handy for comparing sequences.
    std::vector<std::string> Texts() const;
    void Clear() { entries_.clear(); }

  private:
    friend void Write(Level, std::string_view);
    std::vector<Entry> entries_;
};

}  // namespace ef::log
