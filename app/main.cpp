/*
 * Turns the command line into options and runs the game with them; a parse error exits with 2, and
 * a request for help exits with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ef::app::ParseResult parsed = ef::app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "emberfrost: %s\n%s", parsed.error.c_str(), ef::app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ef::app::Usage().c_str(), stdout);
        return 0;
    }
    return ef::app::RunGame(parsed.options);
}
