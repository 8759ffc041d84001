/*
 * Checks an address against the scheme and host rules, then passes it to a replaceable launcher
 * that by default spawns the opener as a child process. Open goes through IsAllowed first, so a
 * refused address never reaches the launcher. With the default launcher, a true answer means the
 * child was started, not that a page appeared.
 */
#include "game/services/LinkOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.hpp"
#include "game/services/HttpUrl.hpp"
#include "game/services/ServicesConfig.hpp"

extern char** environ;

namespace ef::game {
namespace {

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call. The list must end in a
    // null pointer, and argv must not be empty, since args[0] names the program.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener returns quickly; reap it so no zombie is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

std::function<bool(const std::vector<std::string>&)> LinkOpener::launcher = SpawnDetached;

void LinkOpener::ResetLauncher() {
    launcher = SpawnDetached;
}

bool LinkOpener::IsAllowed(std::string_view url, std::string* why) {
    const auto parsed = HttpUrl::Parse(url);
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!parsed) return refuse("it is not a plain http(s) address");
    if (parsed->scheme != "https") return refuse("only https:// links are opened");
    const auto& hosts = ServicesConfig::Current().linkHosts;
    // The whole host must match an entry, so listing a domain does not admit its subdomains.
    if (std::find(hosts.begin(), hosts.end(), parsed->host) == hosts.end())
        return refuse("its host \"" + parsed->host +
                      "\" is not in the allowed hosts of services.json");
    return true;
}

bool LinkOpener::Open(const std::string& url) {
    std::string why;
    if (!IsAllowed(url, &why)) {
        log::Warningf("link not opened: \"{}\": {}", url, why);
        return false;
    }
    log::Infof("open url: {}", url);
    // An empty launcher counts as a failed start; calling an empty std::function would throw.
    if (!launcher || !launcher({"xdg-open", url})) {
        log::Warningf(
            "link not opened: \"{}\": the desktop's opener (xdg-open) could not be started", url);
        return false;
    }
    return true;
}

}  // namespace ef::game
