#pragma once
// ContactSheet: pictures of the character skeletons in a labelled grid, drawn by the engine's
// own renderer on its headless software surface (the same pixels on every run), for looking
// at every skin at once or at one animation frame by frame.
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/render/Image.hpp"

namespace ef::contactsheet {

struct Cell {
    std::string label;
    std::string skeleton;   // "boy", "girl", "creep" or "boss"
    std::string skin;       // "Char/B7"
    std::string weapon;     // "Weapon/S3", or empty
    std::string animation;  // full name, "boy_idle"
    float time = 0;         // seconds into the animation
};

struct SheetLayout {
    std::string title;
    std::vector<Cell> cells;
    int columns = 10;
    int cellWidth = 150;   // pixels
    int cellHeight = 180;  // pixels, the label band included
};

// Position of cell i in the image (pixels, top-left origin).
struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Every skin of both characters ("B0" ... "G29") in `state` ("idle", "run_magnet", ...) at
// `time` seconds into it.
SheetLayout SkinsSheet(const std::string& state = "idle", float time = 0.5f, int skins = 30);
// Each weapon held by skin 0 of both characters in idle_sword.
SheetLayout WeaponsSheet(int weapons = 12);
// Every skin of the arena's creep ("C0" ... "C3") and boss ("boss1" ... "boss7").
SheetLayout FightersSheet(const std::string& creepState = "idle",
                          const std::string& bossState = "idle", float time = 0.5f);
// One skin through one state: `frames` poses spread over one pass of the animation.
// `skin` is "B7", "G3", "C1" or "boss4"; the duration is read from the skeleton file.
Result<SheetLayout> StripSheet(const std::string& skin, const std::string& state, int frames = 10);

CellRect CellRectOf(const SheetLayout& layout, size_t index);
int SheetWidth(const SheetLayout& layout);
int SheetHeight(const SheetLayout& layout);

// Draws the sheet. Fails when a skeleton, skin or animation of a cell does not exist.
Result<Image> Render(const SheetLayout& layout);
Status SavePng(const Image& image, const std::string& path);

}  // namespace ef::contactsheet
