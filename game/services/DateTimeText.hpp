#pragma once
// DateTimeText: the date-time text form the services store in the settings ("StartDay") and
// write in log lines: local time as "YYYY-MM-DD HH:MM:SS".
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace ef::game {

class DateTimeText {
  public:
    static std::string Format(std::time_t time);
    // None when the text is not in that form.
    static std::optional<std::time_t> Parse(std::string_view text);
};

}  // namespace ef::game
