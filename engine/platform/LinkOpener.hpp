#pragma once
// LinkOpener: hands an address to the desktop's opener (xdg-open), started directly with the
// address as its one argument, never through a shell, so no character of the address can become
// a command. Which addresses may be opened is the caller's decision; this only opens.
#include <functional>
#include <string>
#include <vector>

namespace ef {

class LinkOpener {
  public:
    // Writes "open url: <url>" and starts the opener; answers whether it started (a warning
    // says so when it did not).
    static bool Open(const std::string& url);

    // Starts the opener with argv (argv[0] is the program); answers whether it started.
    // Tests replace it; ResetLauncher puts back the real one.
    static std::function<bool(const std::vector<std::string>& argv)> launcher;
    static void ResetLauncher();
};

}  // namespace ef
