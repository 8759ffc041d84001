// skingen: writes the two character skeletons, the arena's two enemy skeletons and every SVG
// part of their skins and weapons.
//   skingen <content-folder>
// The output is the same, byte for byte, on every run; files the generator no longer makes are
// removed from the folders it owns (content/art/characters).
#include <cstdio>
#include <string_view>

#include "tools/skingen/SkinGen.hpp"

int main(int argc, char** argv) {
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::puts(
                "usage: skingen <content-folder>\n"
                "  Writes skeletons/{boy,girl,creep,boss}.skel.json and art/characters/.");
            return 0;
        }
        if (out == nullptr && !arg.starts_with("-")) {
            out = argv[i];
        } else {
            std::fprintf(stderr, "skingen: unexpected argument '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (out == nullptr) {
        std::fputs("skingen: give the content folder, for example: skingen content\n", stderr);
        return 2;
    }
    int written = 0, removed = 0;
    const ef::Status status = ef::skingen::WriteAll(out, &written, &removed);
    if (!status) {
        std::fprintf(stderr, "skingen: %s\n", status.error().c_str());
        return 1;
    }
    std::printf("skingen: %zu files in %s (%d written, %d stale removed)\n",
                ef::skingen::GenerateAll().size(), out, written, removed);
    return 0;
}
