// The generated characters: the committed files are what the generator makes today, both
// skeletons load through the engine's loader with every animation the game plays (plain and
// magnet), every skin and weapon, and every picture they name; landings end standing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SdlImageCodec.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonPlayer.hpp"
#include "tools/skingen/SkinGen.hpp"

namespace ef::skingen {
namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
    const char* content = std::getenv("EF_CONTENT_DIR");
    return fs::path(content != nullptr ? content : "content");
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every state the level characters, doors, springs and the arena ask for, spelled as they
// spell it.
const std::vector<std::string> kStates = {
    "idle",   "run",         "push",        "push_2",     "jump_up",   "jump_down",
    "air_on", "air_off",     "die",         "win_1",      "win_2",     "win_3",
    "win_4",  "win_5",       "win_6",       "win_7",      "win_8",     "win_9",
    "win_10", "win_11",      "door_1",      "idle_sword", "run_sword", "jump",
    "lose",   "win_sword_1", "win_sword_2", "attack1",    "attack2",   "attack3",
};

std::shared_ptr<const SkeletonData> LoadOrFail(const std::string& name) {
    SkeletonData::ClearCache();
    auto loaded = SkeletonData::Load(name);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? loaded.value() : nullptr;
}

TEST(SkingenOutput, CommittedFilesMatchGenerator) {
    const std::vector<GeneratedFile> files = GenerateAll();
    ASSERT_GT(files.size(), 100u);
    std::set<fs::path> made;
    int stale = 0;
    for (const GeneratedFile& f : files) {
        made.insert((ContentDir() / f.path).lexically_normal());
        if (ReadText(ContentDir() / f.path) != f.text && ++stale <= 5)
            ADD_FAILURE() << "content/" << f.path
                          << " differs from the generator; run skingen content";
    }
    EXPECT_EQ(stale, 0) << "files out of date";
    // Nothing left over in the folders the generator owns.
    for (const std::string& folder : GeneratedFolders())
        for (const auto& e : fs::recursive_directory_iterator(ContentDir() / folder)) {
            if (e.is_regular_file()) {
                EXPECT_TRUE(made.count(e.path().lexically_normal()))
                    << e.path() << " is not generated any more";
            }
        }
}

TEST(SkingenOutput, SameTextOnEveryRun) {
    const GeneratedFile a = GenerateSkeleton(Character::Girl),
                        b = GenerateSkeleton(Character::Girl);
    EXPECT_EQ(a.path, "skeletons/girl.skel.json");
    EXPECT_TRUE(a.text == b.text);
}

class CharacterSkeleton : public ::testing::TestWithParam<Character> {};

TEST_P(CharacterSkeleton, HoldsEveryStateSkinAndWeapon) {
    const std::string who = CharacterName(GetParam());
    auto data = LoadOrFail(who);
    ASSERT_TRUE(data);
    for (const std::string& state : kStates) {
        for (const std::string& name : {who + "_" + state, who + "_" + state + "_magnet"}) {
            EXPECT_TRUE(data->HasAnimation(name)) << name;
            EXPECT_GT(data->AnimationDuration(name), 0.05f) << name;
        }
        // The magnet form is the same motion: the same length, so timings read from the
        // plain form hold for both.
        EXPECT_FLOAT_EQ(data->AnimationDuration(who + "_" + state),
                        data->AnimationDuration(who + "_" + state + "_magnet"))
            << state;
    }
    for (int n = 0; n < 30; ++n)
        EXPECT_TRUE(
            data->HasSkin("Char/" + std::string(1, SkinLetter(GetParam())) + std::to_string(n)))
            << n;
    EXPECT_FALSE(data->HasSkin("Char/" + std::string(1, SkinLetter(GetParam())) + "30"));
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(data->HasSkin("Weapon/S" + std::to_string(n))) << n;
    EXPECT_NEAR(data->height(), 1.2f, 1e-4f);
}

TEST_P(CharacterSkeleton, EverySkinDressesTheWholeBodyAndNoTwoAreAlike) {
    const std::string who = CharacterName(GetParam());
    auto data = LoadOrFail(who);
    ASSERT_TRUE(data);
    std::set<std::string> looks;
    for (int n = 0; n < 30; ++n) {
        const std::string name =
            "Char/" + std::string(1, SkinLetter(GetParam())) + std::to_string(n);
        const SkeletonSkinData* skin = data->FindSkin(name);
        ASSERT_NE(skin, nullptr) << name;
        for (const char* slot : {"torso", "arm_front", "arm_back", "hand_front", "leg_front",
                                 "leg_back", "foot_front", "hair_front", "hair_back"}) {
            const int s = data->FindSlot(slot);
            ASSERT_GE(s, 0) << slot;
            EXPECT_NE(skin->Find(s, data->slots()[size_t(s)].attachment), nullptr)
                << name << " has no " << slot;
        }
        std::string look;
        for (const SkeletonSkinEntry& e : skin->entries) look += e.attachment.sprite + ";";
        EXPECT_TRUE(looks.insert(look).second) << name << " looks like another skin";
    }
}

// Both landings lock the idle animation for their whole length although they play two or
// three times faster: their last pose must be the standing (set-up) pose that is then held.
TEST_P(CharacterSkeleton, LandingsEndStanding) {
    const std::string who = CharacterName(GetParam());
    auto data = LoadOrFail(who);
    ASSERT_TRUE(data);
    for (const std::string state : {"jump_down", "air_off", "jump_down_magnet"}) {
        SCOPED_TRACE(state);
        SkeletonPlayer player;
        player.SetData(data);
        player.SetSkin("Char/" + std::string(1, SkinLetter(GetParam())) + "0");
        ASSERT_NE(player.SetAnimation(0, who + "_" + state, false), nullptr);
        player.Update(data->AnimationDuration(who + "_" + state) + 0.1f);
        for (size_t i = 0; i < data->bones().size(); ++i) {
            const std::string& bone = data->bones()[i].name;
            if (state.ends_with("_magnet") && (bone == "arm_front"))
                continue;  // holds the magnet up
            EXPECT_NEAR(player.bones()[i].rotation, data->bones()[i].rotation, 0.01f) << bone;
            EXPECT_NEAR(player.bones()[i].y, data->bones()[i].y, 1e-4f) << bone;
            EXPECT_NEAR(player.bones()[i].scaleY, data->bones()[i].scaleY, 1e-4f) << bone;
        }
    }
    // The landing shows its impact within the first quarter: at double speed that is the first
    // 0.05 s of a 0.4 s animation, short enough that the character never seems to float.
    EXPECT_LE(data->AnimationDuration(who + "_jump_down"), 0.5f);
    EXPECT_LE(data->AnimationDuration(who + "_air_off"), 0.6f);
    // A celebration lasts one pass before the character enters its door.
    for (int i = 1; i <= 11; ++i) {
        const float d = data->AnimationDuration(who + "_win_" + std::to_string(i));
        EXPECT_GE(d, 0.8f) << i;
        EXPECT_LE(d, 2.0f) << i;
    }
}

TEST_P(CharacterSkeleton, EveryPictureExistsWithItsDefinitionsFirst) {
    const std::string who = CharacterName(GetParam());
    auto data = LoadOrFail(who);
    ASSERT_TRUE(data);
    std::set<std::string> sprites;
    for (const SkeletonSkinEntry& e : data->defaultSkin().entries)
        sprites.insert(e.attachment.sprite);
    for (const std::string& name : data->SkinNames())
        for (const SkeletonSkinEntry& e : data->FindSkin(name)->entries)
            sprites.insert(e.attachment.sprite);
    EXPECT_GT(sprites.size(), 150u);
    for (const std::string& sprite : sprites) {
        const fs::path path = ContentDir() / (sprite + ".svg");
        const std::string text = ReadText(path);
        ASSERT_FALSE(text.empty()) << path;
        auto size = SdlImageCodec::SvgSize(text);
        ASSERT_TRUE(size.ok()) << path << ": " << size.error();
        // nanosvg resolves gradients only against definitions it has already read.
        const size_t open = text.find('>', text.find("<svg"));
        const size_t first = text.find('<', open);
        EXPECT_EQ(text.compare(first, 6, "<defs>"), 0) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(BoyAndGirl, CharacterSkeleton,
                         ::testing::Values(Character::Boy, Character::Girl),
                         [](const auto& testInfo) {
                             return std::string(CharacterName(testInfo.param));
                         });

}  // namespace
}  // namespace ef::skingen
