/*
 * Reads the environment anew on each call and returns the value as written, encoding suffix
 * included.
 */
#include "engine/platform/SystemLocale.hpp"

#include <cstdlib>

namespace ef {

std::string SystemLocale::Name() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace ef
