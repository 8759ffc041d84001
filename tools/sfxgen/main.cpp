// sfxgen: writes every sound of the game and the sounds.json manifest into a folder.
//   sfxgen <output-folder> [--stats]
// The output is the same, byte for byte, on every run.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "tools/sfxgen/SoundBank.hpp"

// Exits with 0 on success or help, 1 when writing fails and 2 for wrong arguments, so a build
// script can tell them apart.
int main(int argc, char** argv) {
    const char* out = nullptr;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "-h" || arg == "--help") {
            // Help ends the run at once, before later arguments are looked at and before anything
            // is written.
            std::puts(
                "usage: sfxgen <output-folder> [--stats]\n"
                "  Writes every effect, music loop and clip as 16-bit mono WAV, plus sounds.json.\n"
                "  --stats  print duration, peak, RMS and DC offset of each file");
            return 0;
        } else if (out == nullptr && !arg.starts_with("--")) {
            // The first plain argument is the folder and a second one is refused. The option may
            // stand before or after it.
            out = argv[i];
        } else {
            std::fprintf(stderr, "sfxgen: unexpected argument '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (out == nullptr) {
        std::fputs("sfxgen: give the output folder, for example: sfxgen content/audio\n", stderr);
        return 2;
    }
    // A null stream turns the stats off; otherwise they go to standard output, while errors go to
    // stderr.
    const ef::Status written = ef::sfxgen::SoundBank::WriteAll(out, stats ? &std::cout : nullptr);
    if (!written) {
        std::fprintf(stderr, "sfxgen: %s\n", written.error().c_str());
        return 1;
    }
    // The count is the length of the list, which equals the files written because WriteAll()
    // succeeds only after going through all of it.
    std::printf("sfxgen: wrote %zu files and sounds.json to %s\n",
                ef::sfxgen::SoundBank::Files().size(), out);
    return 0;
}
