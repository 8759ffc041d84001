/*
 * Checks how MixSkinManager composes a body part and a weapon part into one skin, on a skeleton in
 * the world and on one in the interface. A table drives seven member calls through the locked and
 * the unlocked sword skill; the other tests cover the debug line, unknown parts and skeletons that
 * can't be dressed. Results are read back from the dressed skeleton's player, and refusals from
 * the captured log.
 */
#include "AnimationFixture.hpp"
#include "engine/skeleton/SkeletonImage.hpp"

namespace ef::game::test {
namespace {

// Skin 3 and skill 1 are selected before each test, so a call that gives no index must come out as
// Char/B3 or Char/G3 with Weapon/S1. Both skeletons get the same data, which lets one set of
// expectations serve the world and the preview.
class gamelevel_MixSkin : public AnimationFixture {
  protected:
    gamelevel_MixSkin() {
        GameConfig::SetSelectedSkin(3);
        GameConfig::SetSelectedSkill(1);
        mix = scene().CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
        world = scene().CreateGameObject("World")->AddComponent<ef::Skeleton2D>();
        world->player().SetData(CharsSkeleton());
        preview = scene().CreateGameObject("Preview")->AddComponent<ef::ui::SkeletonImage>();
        preview->player().SetData(CharsSkeleton());
    }
    MixSkinManager* mix = nullptr;
    ef::Skeleton2D* world = nullptr;
    ef::ui::SkeletonImage* preview = nullptr;
};

struct MemberCase {
    const char* member;
    std::function<void(MixSkinManager&, ef::Skeleton2D*, ef::ui::SkeletonImage*)> call;
    bool interface;             // dresses the preview skeleton
    std::string body;           // expected body part (selected skin is 3)
    std::string weapon;         // the weapon part it would add
    bool weaponEvenWhenLocked;  // adds it whatever "UnlockUseSwordSkill" says
};

// Seven rows, each run locked and unlocked. The indexes in a call differ from the selection to
// show which one wins: (0, 2, "girl") gives Char/G0 with Weapon/S2, while SetSkillSkeleton(2,
// "girl") keeps the selected skin and gives Char/G3 with Weapon/S2.
TEST_F(gamelevel_MixSkin, EveryMemberComposesBodyAndWeaponByItsRule) {
    const std::vector<MemberCase> cases = {
        {"SetSkinSkeleton(selected)", [](auto& m, auto* w, auto*) { m.SetSkinSkeleton(w, "boy"); },
         false, "Char/B3", "Weapon/S1", false},
        {"SetSkinSkeleton(index)",
         [](auto& m, auto* w, auto*) { m.SetSkinSkeleton(w, 0, 2, "girl"); }, false, "Char/G0",
         "Weapon/S2", false},
        {"SetSkinSkeletonEnableSkill",
         [](auto& m, auto* w, auto*) { m.SetSkinSkeletonEnableSkill(w, "boy"); }, false, "Char/B3",
         "Weapon/S1", true},
        {"SetSkillSkeleton", [](auto& m, auto* w, auto*) { m.SetSkillSkeleton(w, 2, "girl"); },
         false, "Char/G3", "Weapon/S2", true},
        {"SetSkinSkeletonPreview(index)",
         [](auto& m, auto*, auto* p) { m.SetSkinSkeletonPreview(p, 0, 2, "boy"); }, true, "Char/B0",
         "Weapon/S2", false},
        {"SetSkinSkeletonPreview(selected)",
         [](auto& m, auto*, auto* p) { m.SetSkinSkeletonPreview(p, "girl"); }, true, "Char/G3",
         "Weapon/S1", false},
        {"SetSkillSkeletonPreview",
         [](auto& m, auto*, auto* p) { m.SetSkillSkeletonPreview(p, 2, "boy"); }, true, "Char/B3",
         "Weapon/S2", true},
    };
    for (const MemberCase& c : cases) {
        for (bool unlocked : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (unlocked ? " unlocked" : " locked"));
            GameConfig::SetUnlockUseSwordSkill(unlocked);
            // Both skeletons go back to a skin without parts first; otherwise the dress left by
            // the previous run could pass for the result of this one.
            world->player().SetSkin(ef::SkeletonSkin("none"));
            preview->player().SetSkin(ef::SkeletonSkin("none"));
            c.call(*mix, world, preview);
            const ef::SkeletonPlayer& dressed = c.interface ? preview->player() : world->player();
            std::vector<std::string> expected = {c.body};
            // The vectors are compared in order, so the body has to be the first part and the
            // weapon the second.
            if (unlocked || c.weaponEvenWhenLocked) expected.push_back(c.weapon);
            EXPECT_EQ(dressed.skin().parts(), expected);
            EXPECT_EQ(dressed.skin().name(), c.body) << "named after its body part";
            EXPECT_EQ(ShowsWeapon(dressed), expected.size() == 2);
            const ef::SkeletonSlotPose* body = dressed.FindSlot("body");
            ASSERT_NE(body, nullptr);
            EXPECT_NE(body->attachment, nullptr) << "the body shows in the current pose at once";
        }
    }
}

TEST_F(gamelevel_MixSkin, OnlyTheSelectedPreviewWritesItsDebugLineWhenItAddsTheWeapon) {
    GameConfig::SetUnlockUseSwordSkill(false);
    mix->SetSkinSkeletonPreview(preview, "boy");
    EXPECT_EQ(logs.Count("3"), 0);
    GameConfig::SetUnlockUseSwordSkill(true);
    mix->SetSkinSkeletonPreview(preview, "boy");
    EXPECT_EQ(logs.Count("3"), 1);
    // The same skin and weapon as the selected ones, but given by index: the count stays at 1
    // because this overload doesn't write the line.
    mix->SetSkinSkeletonPreview(preview, 3, 1, "boy");
    EXPECT_EQ(logs.Count("3"), 1);
}

TEST_F(gamelevel_MixSkin, AnUnknownSkinKeepsTheDressAndAnUnknownWeaponIsLeftOff) {
    GameConfig::SetUnlockUseSwordSkill(true);
    mix->SetSkinSkeleton(world, 3, 1, "boy");
    ASSERT_EQ(world->player().skin().name(), "Char/B3");

    // The weapon index is valid here, so the missing body alone makes the call keep the earlier
    // dress.
    mix->SetSkinSkeleton(world, 17, 1, "boy");
    EXPECT_EQ(world->player().skin().name(), "Char/B3") << "no invisible character";
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "\"Char/B17\""));

    // A missing weapon doesn't stop the change: the body still goes from Char/B3 to Char/B0.
    mix->SetSkinSkeleton(world, 0, 9, "boy");
    EXPECT_EQ(world->player().skin().parts(), std::vector<std::string>{"Char/B0"});
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "Weapon/S9"));
    EXPECT_FALSE(ShowsWeapon(world->player()));

    // Every other name means the girl's set.
    EXPECT_EQ(MixSkinManager::BodyPartName("girl", 12), "Char/G12");
    // The name is compared with its case, so "Boy" falls to the girl's set.
    EXPECT_EQ(MixSkinManager::BodyPartName("Boy", 12), "Char/G12");
    EXPECT_EQ(MixSkinManager::BodyPartName("boy", 12), "Char/B12");
}

TEST_F(gamelevel_MixSkin, ASkeletonWithoutDataIsReportedAndLeftAlone) {
    auto* empty = scene().CreateGameObject("Empty")->AddComponent<ef::Skeleton2D>();
    mix->SetSkinSkeleton(empty, "boy");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "skeletonName"));
    mix->SetSkinSkeleton(static_cast<ef::Skeleton2D*>(nullptr), "boy");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "no skeleton to dress"));
}

}  // namespace
}  // namespace ef::game::test
