/*
 * Holds the save and content folders in two function-local statics. Each is worked out on first
 * access and then kept, so later changes to the environment have no effect on it; the setters
 * overwrite it, and a reference handed out earlier then shows the new path.
 */
#include "engine/platform/Paths.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace ef::paths {
namespace {

std::filesystem::path& SaveRef() {
    static std::filesystem::path p = DefaultSaveFolder();
    return p;
}

std::filesystem::path InitialContent() {
    if (const char* env = std::getenv("EF_CONTENT_DIR"); env && *env) return env;
#ifdef EF_DEFAULT_CONTENT_DIR
    return EF_DEFAULT_CONTENT_DIR;
#else
    return "content";
#endif
}

std::filesystem::path& ContentRef() {
    static std::filesystem::path p = InitialContent();
    return p;
}

}  // namespace

std::filesystem::path DefaultSaveFolder() {
    // A relative XDG_DATA_HOME is skipped like an empty one, so that it cannot tie the folder to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "emberfrost";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "emberfrost";
    return std::filesystem::current_path() / "emberfrost-save";
}

void SetSaveFolder(std::filesystem::path folder) {
    SaveRef() = std::move(folder);
}
const std::filesystem::path& SaveFolder() {
    return SaveRef();
}

Status PrepareSaveFolder() {
    const auto& dir = SaveFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        return Fail("cannot create the save folder " + dir.string() +
                    (ec ? ": " + ec.message() : ""));
    const auto probe = dir / ".write-test";
    {
        // The inner scope closes the probe before it is removed. A failed removal is not reported,
        // since the write has already succeeded.
        std::ofstream f(probe);
        if (!f || !(f << "ok")) return Fail("the save folder " + dir.string() + " is not writable");
    }
    std::filesystem::remove(probe, ec);
    return {};
}

void SetContentRoot(std::filesystem::path folder) {
    ContentRef() = std::move(folder);
}
const std::filesystem::path& ContentRoot() {
    return ContentRef();
}
std::filesystem::path Content(const std::filesystem::path& relative) {
    // An absolute argument replaces the root, as operator/ does for paths.
    return ContentRoot() / relative;
}

}  // namespace ef::paths
