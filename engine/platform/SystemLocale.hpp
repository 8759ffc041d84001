#pragma once
// SystemLocale: the locale the user chose for messages, as the environment names it
// ("pt_BR.UTF-8", "vi_VN", "C"): LC_ALL, then LC_MESSAGES, then LANG, the first that is set and
// not empty. What a locale means (which language to show) is the caller's business.
#include <string>

namespace ef {

class SystemLocale {
  public:
    // Empty when none of the three is set.
    static std::string Name();
};

}  // namespace ef
