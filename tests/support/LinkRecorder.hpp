#pragma once
// LinkRecorder: a real opener program for the tests of opening links. It is a small shell script
// in a folder of its own that appends its whole argument list, one line per start, to a log
// beside it, so a test sees exactly what the game handed to the program it started (and proves
// that no shell read the address on the way). Openers run detached, so Opened waits for them.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace ef::test {

class LinkRecorder {
  public:
    LinkRecorder() {
        char pattern[] = "/tmp/ef_links_XXXXXX";
        dir_ = mkdtemp(pattern);
        program = (dir_ / "opener").string();
        log_ = dir_ / "opened.log";
        std::ofstream(program) << "#!/bin/sh\n"
                               << "IFS=\"$(printf '\\t')\"\n"
                               << "printf '%s\\n' \"$0$IFS$*\" >> '" << log_.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    ~LinkRecorder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    // The argument lists of the starts so far (argv[0] first), once at least `expected` have
    // been written (at most 5 s) and a moment more, so a start too many shows too.
    std::vector<std::vector<std::string>> Opened(size_t expected) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Read().size() < expected && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return Read();
    }

    std::string program;  // the path to give as the opener

  private:
    std::vector<std::vector<std::string>> Read() const {
        std::vector<std::vector<std::string>> out;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> argv;
            size_t start = 0;
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                argv.push_back(line.substr(start, tab - start));
            argv.push_back(line.substr(start));
            out.push_back(std::move(argv));
        }
        return out;
    }

    std::filesystem::path dir_;
    std::filesystem::path log_;
};

}  // namespace ef::test
