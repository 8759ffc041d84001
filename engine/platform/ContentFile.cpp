#include "engine/platform/ContentFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/Paths.hpp"

namespace ef {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

fs::path AbsoluteNormal(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// True when `path` (both absolute and normalised) is `root` or below it.
bool Below(const fs::path& root, const fs::path& path) {
    const fs::path rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Opens without blocking (a FIFO would wait for a writer) and checks what was opened, so the
// answer holds for the file actually read, not for one swapped in after a check.
Result<int> OpenRegular(const fs::path& file, std::uintmax_t maxBytes, std::uintmax_t& size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return Fail("cannot find " + Quoted(file));
        return Fail("cannot read " + Quoted(file) + ": " + std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(Quoted(file) + " is not a regular file");
    }
    size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return Fail(Quoted(file) + " is larger than " +
                    (maxBytes >= ContentFile::kMiB
                         ? std::to_string(maxBytes / ContentFile::kMiB) + " MiB"
                         : std::to_string(maxBytes) + " bytes"));
    }
    return fd;
}

}  // namespace

Result<std::string> ContentFile::Read(const fs::path& file, std::uintmax_t maxBytes) {
    std::uintmax_t size = 0;
    Result<int> fd = OpenRegular(file, maxBytes, size);
    if (!fd) return Fail(fd.error());
    // Read up to the cap, plus one byte to notice a file that grew past it.
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    char probe = 0;
    for (;;) {
        char* at = got < text.size() ? text.data() + got : &probe;
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(*fd, at, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(*fd);
            return Fail("cannot read " + Quoted(file) + ": " + std::strerror(e));
        }
        if (n == 0) break;
        if (at == &probe) {
            ::close(*fd);
            return Fail(Quoted(file) + " changed while it was read");
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(*fd);
    text.resize(got);
    return text;
}

Status ContentFile::Check(const fs::path& file, std::uintmax_t maxBytes) {
    std::uintmax_t size = 0;
    Result<int> fd = OpenRegular(file, maxBytes, size);
    if (!fd) return Fail(fd.error());
    ::close(*fd);
    return {};
}

Result<fs::path> ContentFile::Resolve(const fs::path& root, const fs::path& dir,
                                      std::string_view written) {
    if (written.empty()) return fs::path();
    if (written.find('\0') != std::string_view::npos)
        return Fail("\"" + std::string(written.substr(0, written.find('\0'))) +
                    "...\" holds a NUL character");
    const fs::path w(written);
    if (root.empty()) return (dir / w).lexically_normal();
    if (w.has_root_directory() || w.has_root_name())
        return Fail("\"" + std::string(written) +
                    "\" is an absolute path; name files relative to the file that names them");
    const fs::path resolved = (dir / w).lexically_normal();
    if (!Inside(root, resolved))
        return Fail("\"" + std::string(written) + "\" leads outside the content folder " +
                    Quoted(root));
    return resolved;
}

bool ContentFile::Inside(const fs::path& root, const fs::path& path) {
    const fs::path r = AbsoluteNormal(root);
    const fs::path p = AbsoluteNormal(path);
    if (!Below(r, p)) return false;
    // A link inside the folder may still lead out of it; only an existing file has a target.
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(r, ec);
    if (ec) return true;
    // A path whose links cannot be followed (a name too long, a loop) cannot be opened either;
    // the read that follows says why.
    const fs::path realPath = fs::weakly_canonical(p, ec);
    if (ec) return true;
    return Below(realRoot, realPath);
}

fs::path ContentFile::RootFor(const fs::path& file) {
    const fs::path root = paths::ContentRoot();
    if (Below(AbsoluteNormal(root), AbsoluteNormal(file))) return root;
    return {};
}

Status ContentFile::CheckJsonNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return Fail("nests deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                            std::to_string(i) + ")");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace ef
