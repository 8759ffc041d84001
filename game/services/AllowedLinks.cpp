/*
 * Vets a web address and passes it to LinkOpener only when it qualifies; Open asks IsAllowed
 * first, so a check made beforehand and the actual opening follow the same rules.
 */
#include "game/services/AllowedLinks.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/LinkOpener.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {

bool AllowedLinks::IsAllowed(std::string_view url, std::string* why) {
    const auto parsed = HttpUrl::Parse(url);
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // The parse comes first because the scheme and host tests read its result.
    if (!parsed) return refuse("it is not a plain http(s) address");
    if (parsed->scheme != "https") return refuse("only https:// links are opened");
    const auto& hosts = ServicesConfig::Current().linkHosts;
    // Entries are compared whole, so a listed host does not admit its subdomains.
    if (std::find(hosts.begin(), hosts.end(), parsed->host) == hosts.end())
        return refuse("its host \"" + parsed->host +
                      "\" is not in the allowed hosts of services.json");
    return true;
}

bool AllowedLinks::Open(const std::string& url) {
    std::string why;
    if (!IsAllowed(url, &why)) {
        log::Warningf("link not opened: \"{}\": {}", url, why);
        return false;
    }
    return LinkOpener::Open(url, ServicesConfig::Current().linkOpener);
}

}  // namespace ef::game
