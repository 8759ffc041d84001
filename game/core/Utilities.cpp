#include "game/core/Utilities.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "game/core/CoreServices.hpp"

namespace ef::game {

bool Utilities::IsInternetAvailable() {
    return CoreServices::Get().InternetAvailable();
}

bool Utilities::AnyNetworkInterfaceUp() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it("/sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == "lo") continue;
        std::ifstream in(it->path() / "operstate");
        std::string state;
        if (in >> state && state == "up") return true;
    }
    return false;
}

}  // namespace ef::game
