#pragma once
// Runs a program in a fresh virtual X display for the window tests.
//
// `xvfb-run -a` looks for a free display number from a fixed start, so two window tests started
// at the same moment by a parallel ctest can pick the same one; on a loaded machine a new server
// is now and then not reachable when the program starts. Starting the search from a number of
// this process makes the first unlikely, and a run that found no display is tried again.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ef::test {

inline std::string XvfbRunPrefix(int attempt = 0) {
    const int serverNumber = 100 + int((::getpid() + 97 * attempt) % 800);
    // X and GL client libraries leak at exit; that says nothing about our code.
    return "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
           std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' ";
}

// Runs `command` (program and arguments) under Xvfb with its output in `logPath`; returns the
// exit status of the last attempt. Only a run whose log says it had no display is repeated.
inline int RunUnderXvfb(const std::string& command, const std::string& logPath, int attempts = 3) {
    int rc = -1;
    for (int i = 0; i < attempts; ++i) {
        rc = std::system((XvfbRunPrefix(i) + command + " > " + logPath + " 2>&1").c_str());
        if (rc == 0) break;
        std::ifstream in(logPath);
        std::stringstream log;
        log << in.rdbuf();
        if (log.str().find("display") == std::string::npos) break;
    }
    return rc;
}

}  // namespace ef::test
