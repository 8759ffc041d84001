#pragma once
// The prefix of a shell command that runs a program in a fresh virtual X display.
//
// `xvfb-run -a` looks for a free display number from a fixed start, so two window tests started
// at the same moment by a parallel ctest can pick the same one and one of them finds no display.
// Starting the search from a number of this process makes that collision unlikely.
#include <unistd.h>

#include <string>

namespace ef::test {

inline std::string XvfbRunPrefix() {
    const int serverNumber = 100 + int(::getpid() % 800);
    // X and GL client libraries leak at exit; that says nothing about our code.
    return "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
           std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' ";
}

}  // namespace ef::test
