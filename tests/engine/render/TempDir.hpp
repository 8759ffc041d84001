/*
 * Gives a test its own folder, a way to write files into it and a way to read files back as raw
 * bytes.
 */
#pragma once
// A fresh folder under the system temp folder, removed with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ef::test {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        // The process id separates parallel runs and the counter separates objects within one run,
        // even with equal tags.
        path = std::filesystem::temp_directory_path() /
               ("ef_render_" + tag + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload does not throw on a file system error, which in a destructor
        // would end the program.
        std::filesystem::remove_all(path, ec);
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path p = path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
};

// A file that cannot be opened gives an empty string, not an error, so callers should check the
// size.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ef::test
