/*
 * Checks the portrait button that shows which character is being steered, in a scene put together
 * by hand. The fixture creates two tagged characters, a portrait with its two source images, two
 * icons and the star's name. The component has no link to the characters until the first frame, so
 * the tests run a frame before they look at Pfire and Pwater. From there they flip the flow's
 * flag, ask for an update and read the result back from the portrait, the icons and the root
 * objects of the scene.
 */
#include "AnimationFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "game/level/CharacterPortrait.hpp"

namespace ef::game::test {
namespace {

class gamelevel_changeImage : public AnimationFixture {
  protected:
    gamelevel_changeImage() {
        flow = UnstartedFlow(true);
        fireChar = scene().CreateGameObject("Fire");
        fireChar->tag = "Player";
        fireChar->transform().SetPosition({-2, 1, 0});
        iceChar = scene().CreateGameObject("Ice");
        iceChar->tag = "PlayerIce";
        iceChar->transform().SetPosition({3, 1, 0});
        // The ice character's x of 3 and rotation of 15 differ from the fire one's, so a star at
        // the wrong character would show in the checks.
        iceChar->transform().SetRotation(15);

        ef::GameObject* button = scene().CreateGameObject("Portrait");
        // Kept inactive while its fields are filled, so that the component becomes active with its
        // images, icons and star name in place.
        button->SetActive(false);
        portrait = button->AddComponent<ef::ui::Image>();
        portrait->sprite = "art/ui/portrait_empty";
        changer = button->AddComponent<CharacterPortrait>();
        // ima1 is the ice picture and ima2 the fire one; exchanging them would turn the portrait
        // round.
        changer->ima1 = MakeImage("art/ui/portrait_ice", ef::Color{0.3f, 0.6f, 1, 1});
        changer->ima2 = MakeImage("art/ui/portrait_fire", ef::Color{1, 0.4f, 0.2f, 1});
        changer->iconFire = scene().CreateGameObject("IconFire")->AddComponent<ef::Animator>();
        changer->iconWater = scene().CreateGameObject("IconWater")->AddComponent<ef::Animator>();
        changer->EffectStar = "effects/EffectStar";
        button->SetActive(true);
    }

    ef::ui::Image* MakeImage(const std::string& sprite, ef::Color color) {
        auto* img = scene().CreateGameObject(sprite)->AddComponent<ef::ui::Image>();
        img->sprite = sprite;
        img->color = color;
        return img;
    }
    // Looks at root objects only and skips stars already asked to be destroyed. The tests rely on
    // creation order: after one swap, index 1 is the newer star.
    std::vector<ef::GameObject*> Stars() {
        std::vector<ef::GameObject*> out;
        for (ef::GameObject* go : scene().rootObjects())
            if (go->name == "EffectStar" && !go->IsDestroyRequested()) out.push_back(go);
        return out;
    }
    // Changes the flag directly instead of going through the flow's own swap, so the update has to
    // be called by hand.
    void Swap() {
        flow->fire = !flow->fire;
        changer->UpdateImage();
    }
    static bool Shown(ef::Animator* icon) { return icon->gameObject().activeSelf(); }

    GameManager* flow = nullptr;  // it steers the fire character first
    ef::GameObject* fireChar = nullptr;
    ef::GameObject* iceChar = nullptr;
    ef::ui::Image* portrait = nullptr;
    CharacterPortrait* changer = nullptr;
};

TEST_F(gamelevel_changeImage, TheStarAppearsOnlyWhenTheSteeredCharacterChanges) {
    rt->RunFrames(1);  // Start: the steered character gets a star as the level begins
    ASSERT_EQ(changer->Pfire.Get(), fireChar);
    ASSERT_EQ(changer->Pwater.Get(), iceChar);
    ASSERT_EQ(Stars().size(), 1u);
    EXPECT_EQ(Stars()[0]->transform().position().x, -2);

    changer->UpdateImage();
    changer->UpdateImage();
    EXPECT_EQ(Stars().size(), 1u) << "updates without a change show no star";

    Swap();
    ASSERT_EQ(Stars().size(), 2u);
    ef::GameObject* iceStar = Stars()[1];
    EXPECT_FLOAT_EQ(iceStar->transform().position().x, 3);
    EXPECT_FLOAT_EQ(iceStar->transform().rotation(), 15);
    changer->UpdateImage();
    EXPECT_EQ(Stars().size(), 2u);

    Swap();
    EXPECT_EQ(Stars().size(), 3u) << "swapping back shows it again";
}

TEST_F(gamelevel_changeImage, ThePortraitAndIconsFollowTheSteeredCharacter) {
    rt->RunFrames(1);
    EXPECT_EQ(portrait->sprite, "art/ui/portrait_fire");
    EXPECT_FLOAT_EQ(portrait->color.g, 0.4f);
    EXPECT_TRUE(Shown(changer->iconFire.Get()));
    EXPECT_FALSE(Shown(changer->iconWater.Get()));
    EXPECT_TRUE(changer->iconFire.Get()->enabled());

    // The icon animates for 0.3 s of scaled time after each update.
    RunSeconds(0.2f);
    // The first stop was due at 0.3 s. This swap comes at 0.2 s, so at 0.4 s the ice icon must
    // still run, and at 0.55 s, 0.35 s after the swap, it must have stopped.
    Swap();
    EXPECT_EQ(portrait->sprite, "art/ui/portrait_ice");
    EXPECT_FALSE(Shown(changer->iconFire.Get()));
    EXPECT_TRUE(Shown(changer->iconWater.Get()));
    RunSeconds(0.2f);
    EXPECT_TRUE(changer->iconWater.Get()->enabled()) << "the earlier stop was cancelled";
    RunSeconds(0.15f);
    EXPECT_FALSE(changer->iconWater.Get()->enabled());
}

TEST_F(gamelevel_changeImage, WithoutAStarTemplateOrCharactersNothingAppears) {
    // Cleared before the first frame, because the star for the starting character appears there.
    changer->EffectStar.clear();
    rt->RunFrames(1);
    EXPECT_TRUE(Stars().empty());

    changer->EffectStar = "effects/EffectStar";
    // The swap makes the ice character the steered one, and with its reference gone there is no
    // place for a star.
    changer->Pwater = nullptr;
    Swap();
    EXPECT_TRUE(Stars().empty());
}

}  // namespace
}  // namespace ef::game::test
