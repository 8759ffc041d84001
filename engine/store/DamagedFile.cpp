/*
 * Moves a damaged database file and its companions to a free timestamped name by renaming. The
 * main file goes first and the companions follow under the same new stem, because SQLite finds
 * them by the database's name.
 */
#include "engine/store/DamagedFile.hpp"

#include <fmt/format.h>

#include "engine/time/WallClock.hpp"

#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace ef {
namespace {

std::string Timestamp() {
    const auto now = static_cast<std::time_t>(WallClock::UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Looks at the link itself, so a dangling symlink also counts as a taken name. A status that
// cannot be read counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

}  // namespace

Result<fs::path> DamagedFile::SetAside(const fs::path& file, std::string_view what) {
    const fs::path base = WithSuffix(file, ".damaged-" + Timestamp());
    fs::path target = base;
    // A leftover "-wal" also makes a name taken, since it would be paired with the moved file. The
    // suffix is put on base, giving "-2" then "-3" and not "-2-3".
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, fmt::format("-{}", n));
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        return Fail(fmt::format("Cannot move the damaged {} {} to {}: {}", what, file.string(),
                                target.string(), ec.message()));
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            return Fail(fmt::format("Cannot move {} aside with the damaged {} {}: {}",
                                    from.string(), what, target.string(), ec.message()));
        }
    }
    return target;
}

}  // namespace ef
