// contactsheet: draws the character skeletons into one labelled PNG with the engine's headless
// renderer.
//   contactsheet [--out FILE] [--state NAME] [--time SECONDS]   every skin of both characters
//   contactsheet --weapons [--out FILE]                          the weapons, held by skin 0
//   contactsheet --strip B7 --state win_3 [--frames N]           one skin through one animation
//   contactsheet --fighters [--state NAME]                        the arena's creep and boss skins
//   --content DIR   another content folder (default: $EF_CONTENT_DIR, else ./content)
//   --cell PIXELS   cell width (height is 1.2 times it)
//   --columns N     cells per row
//   --weapon S3     every cell also holds this weapon
//   --only B3,G7    keep only these cells of the skins or weapons sheet
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.hpp"
#include "tools/contactsheet/ContactSheet.hpp"

int main(int argc, char** argv) {
    std::string out = "contactsheet.png", state = "idle", strip, content, only, weapon;
    float time = 0.5f;
    int frames = 10, cell = 0, columns = 0;
    bool weapons = false, fighters = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "contactsheet: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out")
            out = value();
        else if (a == "--state")
            state = value();
        else if (a == "--time")
            time = std::strtof(value(), nullptr);
        else if (a == "--strip")
            strip = value();
        else if (a == "--frames")
            frames = std::atoi(value());
        else if (a == "--content")
            content = value();
        else if (a == "--cell")
            cell = std::atoi(value());
        else if (a == "--columns")
            columns = std::atoi(value());
        else if (a == "--only")
            only = "," + std::string(value()) + ",";
        else if (a == "--weapons")
            weapons = true;
        else if (a == "--weapon")
            weapon = value();
        else if (a == "--fighters")
            fighters = true;
        else {
            std::fputs(
                "usage: contactsheet [--out FILE] [--state NAME] [--time S] [--weapons] "
                "[--fighters] [--strip B7 --frames N] [--content DIR] [--cell PIXELS]\n",
                stderr);
            return 2;
        }
    }
    if (!content.empty()) ef::SpriteLibrary::SetContentRoot(content);

    ef::contactsheet::SheetLayout layout;
    if (!strip.empty()) {
        // Several states, comma separated: one row each.
        size_t start = 0;
        while (start <= state.size()) {
            const size_t end = std::min(state.find(',', start), state.size());
            auto s = ef::contactsheet::StripSheet(strip, state.substr(start, end - start), frames);
            if (!s) {
                std::fprintf(stderr, "contactsheet: %s\n", s.error().c_str());
                return 1;
            }
            if (layout.cells.empty())
                layout = s.take();
            else
                layout.cells.insert(layout.cells.end(), s->cells.begin(), s->cells.end());
            start = end + 1;
        }
        if (state.find(',') != std::string::npos) {
            layout.title = strip + ": " + state;
            layout.columns = std::max(1, frames);
        }
    } else if (fighters) {
        // The creep and the boss share only "idle" and "attack_2"; any other state is the boss's
        // (the creeps stay idle).
        const bool shared = state == "idle" || state == "attack_2" || state == "lose";
        layout = ef::contactsheet::FightersSheet(shared ? state : "idle", state, time);
    } else {
        layout =
            weapons ? ef::contactsheet::WeaponsSheet() : ef::contactsheet::SkinsSheet(state, time);
    }
    if (!only.empty()) {
        std::vector<ef::contactsheet::Cell> kept;
        for (const auto& c : layout.cells)
            if (only.find("," + c.label + ",") != std::string::npos) kept.push_back(c);
        layout.cells = std::move(kept);
        layout.columns = std::min<int>(layout.columns, std::max<int>(1, int(layout.cells.size())));
    }
    if (!weapon.empty())
        for (auto& c : layout.cells) c.weapon = "Weapon/" + weapon;
    if (columns > 0) layout.columns = columns;
    if (cell > 0) {
        layout.cellWidth = cell;
        layout.cellHeight = cell * 6 / 5;
    }
    auto image = ef::contactsheet::Render(layout);
    if (!image) {
        std::fprintf(stderr, "contactsheet: %s\n", image.error().c_str());
        return 1;
    }
    if (auto saved = ef::contactsheet::SavePng(*image, out); !saved) {
        std::fprintf(stderr, "contactsheet: %s\n", saved.error().c_str());
        return 1;
    }
    std::printf("contactsheet: %zu cells, %dx%d, %s\n", layout.cells.size(), image->width,
                image->height, out.c_str());
    return 0;
}
