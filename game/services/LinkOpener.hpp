#pragma once
// LinkOpener: the one way the game opens a web page (store pages, more games, any link). Only
// https:// addresses whose host is listed in services.json ("links": "allowedHosts", plus the
// store host) are opened, with the desktop's opener (xdg-open, started directly with the
// address as its one argument, never through a shell). Any other address is refused with a
// log line naming it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ef::game {

class LinkOpener {
  public:
    // True when the address was handed to the opener.
    static bool Open(const std::string& url);
    // Whether Open would open it; `why` says why not.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);

    // Starts the opener with argv (argv[0] is the program); answers whether it started.
    // Tests replace it; ResetLauncher puts back the real one.
    static std::function<bool(const std::vector<std::string>& argv)> launcher;
    static void ResetLauncher();
};

}  // namespace ef::game
