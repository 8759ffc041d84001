/*
 * Converts between time_t and local date-time text, with the same format string in both
 * directions.
 */
#include "game/services/DateTimeText.hpp"

namespace ef::game {

std::string DateTimeText::Format(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::optional<std::time_t> DateTimeText::Parse(std::string_view text) {
    const std::string copy(text);
    std::tm local{};
    const char* end = strptime(copy.c_str(), "%Y-%m-%d %H:%M:%S", &local);
    if (!end || *end != '\0') return std::nullopt;
    // -1 makes mktime work out whether daylight saving applies; the 0 left by the initialiser
    // would mean standard time.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

}  // namespace ef::game
