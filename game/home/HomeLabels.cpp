/*
 * Builds the home screen's texts from the translation table, with built-in wording as the
 * fallback. Fixed texts go through Translate; texts with a value go through WithValue, which
 * receives the finished fallback so that a bad table row still yields a readable label.
 */
#include "game/home/HomeLabels.hpp"

#include <fmt/format.h>

#include "game/localization/CustomLocalization.hpp"
#include "game/localization/LocalizationFormats.hpp"

namespace ef::game {
namespace {

// A translated pattern with "{0}" where `value` goes; the fallback when the table has none or
// its pattern does not format.
std::string WithValue(std::string_view key, std::string_view value, std::string fallback) {
    const std::string pattern = CustomLocalization::Get(key);
    if (pattern.empty()) return fallback;
    try {
        // The pattern is known only at run time, so a malformed one throws here rather than
        // failing the build.
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return fallback;
    }
}

}  // namespace

std::string HomeLabels::Translate(std::string_view key, std::string_view fallback) {
    std::string text = LocalizationFormats::UnescapeLineBreaks(CustomLocalization::Get(key));
    return text.empty() ? std::string(fallback) : text;
}

std::string HomeLabels::Continue() {
    return Translate(kContinueKey, kContinue);
}

std::string HomeLabels::PlayLevel(int level) {
    const std::string n = std::to_string(level);
    return WithValue(kPlayLevelKey, n, kPlayLevelPrefix + n);
}

// Level 7 gives "07" and level 12 gives "12", in the translated pattern and the fallback alike.
std::string HomeLabels::Level(int level) {
    const std::string n = level < 10 ? "0" + std::to_string(level) : std::to_string(level);
    return WithValue(kLevelKey, n, kLevelPrefix + n);
}

std::string HomeLabels::Tip(std::string_view tip) {
    // Falls back to the tip itself when it is not a key.
    const std::string text = Translate(tip, tip);
    return WithValue(kTipKey, text, kTipPrefix + text);
}

std::string HomeLabels::ComingSoon() {
    return Translate(kComingSoonKey, kComingSoon);
}

}  // namespace ef::game
