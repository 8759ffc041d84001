#pragma once
// LinkOpener: hands an address to the desktop's opener, started directly with the address as its
// one argument, never through a shell, so no character of the address can become a command.
// Which addresses may be opened, and which program opens them, is the caller's decision; this
// only starts it.
#include <string>

namespace ef {

class LinkOpener {
  public:
    static constexpr const char* kDesktopOpener = "xdg-open";

    // Writes "open url: <url>" and starts `program` (looked up on PATH) with `url` as its one
    // argument; answers whether it started (a warning says so when it did not).
    static bool Open(const std::string& url, const std::string& program = kDesktopOpener);
};

}  // namespace ef
