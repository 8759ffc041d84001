#pragma once
// AllowedLinks: the one way the game opens a web page (store pages, more games, any link). Only
// https:// addresses whose host is listed in services.json ("links": "allowedHosts", plus the
// store host) are handed to the platform's LinkOpener, which starts the program "links":
// "opener" names (xdg-open unless set). Any other address is refused with a log
// line naming it.
#include <string>
#include <string_view>

namespace ef::game {

class AllowedLinks {
  public:
    // True when the address was handed to the opener.
    static bool Open(const std::string& url);
    // Whether Open would open it; `why` says why not.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
};

}  // namespace ef::game
