/*
 * Builds grids of skeleton poses and draws them into one picture. The sheet functions only fill a
 * SheetLayout with names and times; StripSheet also loads the skeleton, because it needs the
 * animation's length. CellRectOf, SheetWidth and SheetHeight turn a layout into pixels, and Render
 * uses them for the image size, the tiles and the labels, so the three must agree. Render checks
 * the names of every cell first, then loads a scene with one Skeleton2D per cell, poses each one,
 * runs a single frame and reads the pixels back.
 */
#include "tools/contactsheet/ContactSheet.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlImageCodec.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonSkin.hpp"

namespace ef::contactsheet {

namespace {

constexpr int kTitleBand = 36;           // pixels
constexpr int kLabelBand = 24;           // pixels at the bottom of each cell
constexpr float kCellWorldWidth = 1.5f;  // world units across a cell: the character is 1.2 tall

// An untitled sheet reserves no band, so its first row starts at y = 0. Cell positions and sheet
// height both take the band from here.
int TitleBand(const SheetLayout& l) {
    return l.title.empty() ? 0 : kTitleBand;
}
// The cell width alone sets the scale, vertically too. At the default 150 pixels it is 150 / 1.5 =
// 100 pixels per unit, so a 1.2-unit character takes 120 of the 156 pixels above the label band.
float PixelsPerUnit(const SheetLayout& l) {
    return float(l.cellWidth) / kCellWorldWidth;
}

// `data` refers to the cache entry itself, so assigning it stores the skeleton, and later cells of
// the same character skip the load.
Status Check(const Cell& c, std::map<std::string, std::shared_ptr<const SkeletonData>>& cache) {
    auto& data = cache[c.skeleton];
    if (!data) {
        auto loaded = SkeletonData::Load(c.skeleton);
        if (!loaded) return Fail(loaded.error());
        data = loaded.value();
    }
    if (!data->HasSkin(c.skin)) return Fail(fmt::format("{}: no skin \"{}\"", c.skeleton, c.skin));
    if (!c.weapon.empty() && !data->HasSkin(c.weapon))
        return Fail(fmt::format("{}: no skin \"{}\"", c.skeleton, c.weapon));
    if (!data->HasAnimation(c.animation))
        return Fail(fmt::format("{}: no animation \"{}\"", c.skeleton, c.animation));
    return {};
}

// Any letter but 'G' gives the boy, so callers must pass only 'B' or 'G'; StripSheet rejects other
// letters before it gets here.
std::string SkeletonOf(char letter) {
    return letter == 'G' ? "girl" : "boy";
}

}  // namespace

SheetLayout SkinsSheet(const std::string& state, float time, int skins) {
    SheetLayout l;
    l.title = fmt::format("Skins in \"{}\" at {:.2f} s", state, time);
    for (char letter : {'B', 'G'})
        for (int n = 0; n < skins; ++n) {
            const std::string who = SkeletonOf(letter);
            l.cells.push_back({fmt::format("{}{}", letter, n), who,
                               fmt::format("Char/{}{}", letter, n), "", who + "_" + state, time});
        }
    return l;
}

SheetLayout WeaponsSheet(int weapons) {
    SheetLayout l;
    l.title = "Weapons in \"idle_sword\"";
    // One column per weapon puts the boy on the first row and the girl on the second. The minimum
    // of 1 keeps the divisions by `columns` valid when there are no weapons.
    l.columns = std::max(1, weapons);
    for (char letter : {'B', 'G'})
        for (int n = 1; n <= weapons; ++n) {
            const std::string who = SkeletonOf(letter);
            l.cells.push_back({fmt::format("S{}", n), who, fmt::format("Char/{}0", letter),
                               fmt::format("Weapon/S{}", n), who + "_idle_sword", 0.3f});
        }
    return l;
}

SheetLayout FightersSheet(const std::string& creepState, const std::string& bossState, float time) {
    SheetLayout l;
    l.title =
        fmt::format("Arena enemies in \"{}\" / \"{}\" at {:.2f} s", creepState, bossState, time);
    // Four creeps and seven bosses fill exactly one row.
    l.columns = 11;
    for (int n = 0; n < 4; ++n)
        l.cells.push_back({fmt::format("C{}", n), "creep", fmt::format("C{}", n), "",
                           "creep_" + creepState, time});
    for (int n = 1; n <= 7; ++n)
        l.cells.push_back({fmt::format("boss{}", n), "boss", fmt::format("boss{}", n), "",
                           "boss_" + bossState, time});
    return l;
}

Result<SheetLayout> StripSheet(const std::string& skin, const std::string& state, int frames) {
    // The arena's enemies wear whole skins ("C2", "boss5"); the characters a body part.
    const bool creep = skin.size() == 2 && skin[0] == 'C';
    // "boss" alone is refused. What follows the prefix is not checked here: "boss99" gets through
    // and fails in Render, when the skeleton has no such skin.
    const bool boss = skin.rfind("boss", 0) == 0 && skin.size() > 4;
    if (!creep && !boss && (skin.size() < 2 || (skin[0] != 'B' && skin[0] != 'G')))
        return Fail(fmt::format("skin \"{}\": give B<n>, G<n>, C<n> or boss<n>", skin));
    const std::string who = creep ? "creep" : boss ? "boss" : SkeletonOf(skin[0]);
    const std::string skinName = creep || boss ? skin : "Char/" + skin;
    auto data = SkeletonData::Load(who);
    if (!data) return Fail(data.error());
    const std::string anim = who + "_" + state;
    const float duration = data.value()->AnimationDuration(anim);
    // A negative duration stands for an animation the skeleton lacks.
    if (duration < 0) return Fail(fmt::format("{}: no animation \"{}\"", who, anim));
    SheetLayout l;
    frames = std::max(1, frames);
    l.columns = std::min(frames, 10);
    l.title = fmt::format("{} \"{}\", {:.2f} s", skin, anim, duration);
    // Ten frames of a 0.9 s animation fall at 0.0, 0.1 ... 0.9 s, dividing by the nine gaps
    // between them. A single frame has no gap to divide by and shows time 0.
    for (int i = 0; i < frames; ++i) {
        // Spread over one pass including its end, so a one-shot shows the pose it holds.
        const float t = frames > 1 ? duration * float(i) / float(frames - 1) : 0;
        l.cells.push_back({fmt::format("{:.2f} s", t), who, skinName, "", anim, t});
    }
    return l;
}

// Cells fill row by row. With the defaults and a title, cell 13 is in column 3 of row 1, at x =
// 450 and y = 36 + 180 = 216.
CellRect CellRectOf(const SheetLayout& l, size_t index) {
    const int col = int(index % size_t(l.columns)), row = int(index / size_t(l.columns));
    return {col * l.cellWidth, TitleBand(l) + row * l.cellHeight, l.cellWidth, l.cellHeight};
}

// A sheet with fewer cells than columns shrinks to fit: 4 cells of 150 pixels give 600, not 1500.
int SheetWidth(const SheetLayout& l) {
    return std::min<int>(l.columns, std::max<int>(1, int(l.cells.size()))) * l.cellWidth;
}

int SheetHeight(const SheetLayout& l) {
    // Rounds up so a partly filled last row counts: 11 cells in 10 columns give (11 + 9) / 10 = 2
    // rows.
    const int rows = std::max(1, int((l.cells.size() + size_t(l.columns) - 1) / size_t(l.columns)));
    return TitleBand(l) + rows * l.cellHeight;
}

Result<Image> Render(const SheetLayout& layout) {
    if (layout.cells.empty()) return Fail("the sheet has no cells");
    std::map<std::string, std::shared_ptr<const SkeletonData>> data;
    // Checking every cell up front reports a wrong name before any renderer or scene is created.
    for (const Cell& c : layout.cells)
        if (Status ok = Check(c, data); !ok) return Fail(ok.error());

    const int width = SheetWidth(layout), height = SheetHeight(layout);
    const float ppu = PixelsPerUnit(layout);
    // Pixel y grows downwards and world y upwards, hence the minus. World (0, 0) is the image's
    // top-left corner; at 100 pixels per unit, pixel (450, 216) becomes (4.5, -2.16).
    auto toWorld = [ppu](float px, float py) { return Vec3{px / ppu, -py / ppu, 0}; };

    Runtime rt;
    auto render = RenderSystem::CreateHeadless(width, height, true);
    if (!render) return Fail(render.error());
    rt.AddSystem(render->get(), RenderSystem::kSystemOrder);
    (*render)->AddOverlayPass([&layout](DrawList& dl) {
        if (!layout.title.empty())
            dl.DrawText(layout.title, 20, {1, 1, 1, 1}, {12, 0, dl.width() - 24, float(kTitleBand)},
                        TextAlignment::MiddleLeft, false);
        for (size_t i = 0; i < layout.cells.size(); ++i) {
            // The overlay takes pixel rectangles directly, without toWorld.
            const CellRect r = CellRectOf(layout, i);
            dl.DrawText(
                layout.cells[i].label, 15, {0.92f, 0.95f, 1, 1},
                {float(r.x), float(r.y + r.height - kLabelBand), float(r.width), float(kLabelBand)},
                TextAlignment::MiddleCenter, false);
        }
    });

    // Filled by the scene callback in cell order, so skeletons[i] belongs to cells[i] in the
    // posing loop below.
    std::vector<Skeleton2D*> skeletons;
    rt.scenes().Register(0, "ContactSheet", [&](Scene& s) -> Status {
        GameObject* cam = s.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        // Half the image height in world units; with the camera at the image's centre, the view
        // covers the sheet exactly and scene objects line up with the overlay labels.
        camera->orthographicSize = float(height) / 2 / ppu;
        camera->backgroundColor = {0.13f, 0.15f, 0.21f, 1};
        cam->transform().SetPosition(toWorld(width / 2.0f, height / 2.0f));
        const SpritePtr white = SpriteLibrary::Load("art/engine/white");
        // World size of the white sprite at scale 1. Dividing by it below makes tile sizes
        // independent of the picture's own resolution.
        const float whiteSize = white->sourceSize.x / white->pixelsPerUnit;
        for (size_t i = 0; i < layout.cells.size(); ++i) {
            const CellRect r = CellRectOf(layout, i);
            // A tile per cell, checkered, with a floor band under the feet.
            GameObject* tile = s.CreateGameObject("Tile");
            auto* sr = tile->AddComponent<SpriteRenderer>();
            sr->sprite = white;
            sr->sortingOrder = -100;
            // Column plus row, so rows alternate even with an even column count: with 10 columns,
            // cell 10 gives 0 + 1 and differs from cell 0 above it.
            const bool odd = ((i % size_t(layout.columns)) + i / size_t(layout.columns)) % 2 == 1;
            sr->color = odd ? Color{0.25f, 0.30f, 0.40f, 1} : Color{0.29f, 0.34f, 0.45f, 1};
            tile->transform().SetPosition(toWorld(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
            // Four pixels less than the cell leaves a 2-pixel border of background on each side.
            tile->transform().SetLocalScale(
                {(r.width - 4) / ppu / whiteSize, (r.height - 4) / ppu / whiteSize, 1});
            GameObject* floor = s.CreateGameObject("Floor");
            auto* fr = floor->AddComponent<SpriteRenderer>();
            fr->sprite = white;
            fr->sortingOrder = -99;
            fr->color = {0.18f, 0.21f, 0.28f, 1};
            // The band is 28 pixels high and centred 16 above the cell's bottom, so it spans 2 to
            // 30 pixels and ends flush with the tile. The skeleton's origin, 26 pixels up, lies
            // just inside its top edge.
            floor->transform().SetPosition(
                toWorld(r.x + r.width / 2.0f, r.y + r.height - kLabelBand / 2.0f - 4));
            floor->transform().SetLocalScale(
                {(r.width - 4) / ppu / whiteSize, (kLabelBand + 4) / ppu / whiteSize, 1});

            GameObject* go = s.CreateGameObject(layout.cells[i].label);
            go->transform().SetPosition(
                toWorld(r.x + r.width / 2.0f, float(r.y + r.height - kLabelBand - 2)));
            skeletons.push_back(go->AddComponent<Skeleton2D>());
        }
        return {};
    });
    if (Status loaded = rt.scenes().LoadSceneImmediate(0); !loaded) return Fail(loaded.error());

    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const Cell& c = layout.cells[i];
        Skeleton2D* sk = skeletons[i];
        if (!sk->Load(c.skeleton))
            return Fail(fmt::format("cell {}: skeleton \"{}\" did not load", c.label, c.skeleton));
        // Body and weapon are merged into one skin, so a single SetSkin puts on both.
        SkeletonSkin skin(c.skin);
        skin.AddSkin(*sk->data(), c.skin);
        if (!c.weapon.empty()) skin.AddSkin(*sk->data(), c.weapon);
        sk->SetSkin(skin);
        sk->SetToSetupPose();
        // Looping, so a time past the end of a one-shot still lands inside it.
        if (!sk->SetAnimation(0, c.animation, true))
            return Fail(fmt::format("cell {}: no {}", c.label, c.animation));
        // Later times are held too: in a 0.4 s animation, both 0.4 and 0.5 become 0.3999. A
        // zero-length animation keeps the requested time.
        const float duration = sk->AnimationDuration(c.animation);
        // Exactly the end of a pass wraps to its start: hold the last pose instead.
        const float t = duration > 0 && c.time >= duration ? duration - 1e-4f : c.time;
        sk->player().Update(t);
    }
    // The poses must be set by now, since the pixels read below come from this one frame.
    rt.RunFrames(1);
    Image image;
    if (!(*render)->ReadPixels(image)) return Fail("the renderer gave no pixels");
    // `render` owns the renderer and, declared after `rt`, is destroyed before it, so the runtime
    // has to let go of the raw pointer first.
    rt.RemoveSystem(render->get());
    return image;
}

Status SavePng(const Image& image, const std::string& path) {
    return SdlImageCodec::SavePng(image, path);
}

}  // namespace ef::contactsheet
