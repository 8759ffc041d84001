#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/render/SoftwareCanvas.hpp"

namespace ef::test {
namespace {

// Every SVG under content/art/ui/home (small: atlas-packed) and the theme backgrounds (large:
// textures of their own), by sprite name in a fixed order.
std::vector<std::string> ArtNames() {
    const std::filesystem::path root = SpriteLibrary::ContentRoot();
    std::vector<std::string> names;
    for (const char* dir : {"art/ui/home", "art/backgrounds"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / dir))
            if (e.path().extension() == ".svg") {
                std::filesystem::path name = std::filesystem::relative(e.path(), root);
                names.push_back(name.replace_extension().generic_string());
            }
    std::sort(names.begin(), names.end());
    return names;
}

struct Loaded {
    std::vector<Rect> rects;
    std::vector<size_t> pageOf;  // index into pages, in first-use order
    std::vector<std::vector<uint8_t>> pages;
    std::vector<bool> placeholder;
};

Loaded LoadAll(const std::vector<std::string>& names) {
    Loaded out;
    std::map<const Texture*, size_t> pageIndex;
    for (const std::string& name : names) {
        SpritePtr s = SpriteLibrary::Load(name);
        out.placeholder.push_back(s->placeholder);
        out.rects.push_back(s->textureRect);
        auto [it, added] = pageIndex.emplace(s->texture.get(), pageIndex.size());
        out.pageOf.push_back(it->second);
        if (added) out.pages.push_back({});
    }
    for (const auto& [texture, index] : pageIndex) out.pages[index] = texture->image().pixels;
    return out;
}

// Pictures decoded on several threads land in the atlas as loading them one by one in the same
// order places them, to the byte; a name without a file is left to Load, which reports it.
TEST(render_SpriteLoading, ManyThreadsMakeTheSamePagesAsOneByOne) {
    std::vector<std::string> names = ArtNames();
    ASSERT_GT(names.size(), 10u);
    const size_t missing = names.size() / 2;
    names.insert(names.begin() + long(missing), "art/ui/home/no-such-picture");

    SpriteLibrary::ClearCache();
    const Loaded serial = LoadAll(names);
    SpriteLibrary::ClearCache();
    SpriteLibrary::Preload(names);
    const Loaded preloaded = LoadAll(names);
    SpriteLibrary::ClearCache();

    ASSERT_EQ(preloaded.rects.size(), serial.rects.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(preloaded.placeholder[i], serial.placeholder[i]) << names[i];
        EXPECT_EQ(preloaded.pageOf[i], serial.pageOf[i]) << names[i];
        EXPECT_EQ(preloaded.rects[i].x, serial.rects[i].x) << names[i];
        EXPECT_EQ(preloaded.rects[i].y, serial.rects[i].y) << names[i];
        EXPECT_EQ(preloaded.rects[i].width, serial.rects[i].width) << names[i];
    }
    EXPECT_TRUE(serial.placeholder[missing]);
    ASSERT_EQ(preloaded.pages.size(), serial.pages.size());
    for (size_t p = 0; p < serial.pages.size(); ++p)
        EXPECT_TRUE(preloaded.pages[p] == serial.pages[p]) << "page " << p;
}

// A picture with a texture of its own lets go of its pixels once a renderer holds them, and
// makes the same bytes again from its file for a renderer that needs them later.
TEST(render_SpriteLoading, LargeArtDropsItsPixelsOnceUploadedAndMakesThemAgain) {
    SpriteLibrary::ClearCache();
    SpritePtr background = SpriteLibrary::Load("art/backgrounds/theme1");
    ASSERT_FALSE(background->placeholder);
    const Texture& texture = *background->texture;
    ASSERT_TRUE(texture.hasSource()) << "a background is larger than the atlas takes";
    const std::vector<uint8_t> decoded = texture.image().pixels;

    auto draw = [&](SoftwareCanvas& canvas) {
        canvas.backend->BeginFrame(Color::Black());
        canvas.list->DrawSprite(*background, {0, 0, 64, 36});
        return canvas.Pixels().pixels;
    };
    SoftwareCanvas canvas(64, 36);
    const std::vector<uint8_t> first = draw(canvas);
    EXPECT_FALSE(texture.holdsPixels());
    EXPECT_EQ(texture.width() * texture.height() * 4, int(decoded.size()));

    SDL_Event lost{};
    lost.type = SDL_RENDER_DEVICE_RESET;
    canvas.backend->OnSdlEvent(lost);
    EXPECT_EQ(draw(canvas), first) << "uploaded again after the device was lost";
    SoftwareCanvas second(64, 36);
    EXPECT_EQ(draw(second), first) << "a second renderer";
    EXPECT_FALSE(texture.holdsPixels());
    EXPECT_TRUE(texture.image().pixels == decoded);

    // Atlas pages keep theirs: new pictures are still copied into them.
    SpritePtr small = SpriteLibrary::Load("art/ui/home/icon_gear");
    EXPECT_FALSE(small->texture->hasSource());
    SpriteLibrary::ClearCache();
}

}  // namespace
}  // namespace ef::test
