/*
 * Starts the opener as a child process and reports only whether it started; its exit status is
 * dropped, so a link it fails to show still counts as opened.
 */
#include "engine/platform/LinkOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/core/Log.hpp"

extern char** environ;

namespace ef {
namespace {

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings of argv, which must stay alive and unchanged until the spawn
    // call returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The null pointer marks the end of the argument list.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener returns quickly; reap it so no zombie is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool LinkOpener::Open(const std::string& url, const std::string& program) {
    log::Infof("open url: {}", url);
    if (!SpawnDetached({program, url})) {
        log::Warningf("link not opened: \"{}\": the desktop's opener ({}) could not be started",
                      url, program);
        return false;
    }
    return true;
}

}  // namespace ef
