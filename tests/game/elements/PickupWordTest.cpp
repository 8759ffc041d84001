// Letters of the hidden word and hint signs through real physics triggers.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

class PickupWordTest : public PickupFixture {
  protected:
    PickupWordTest() {
        auto* pool = scene().CreateGameObject("Pool")->AddComponent<PoolingManager>();
        pool->alphabetSprite = {{u'B', "letters/green_B", "letters/gray_B"},
                                {u'A', "letters/green_A", "letters/gray_A"},
                                {u'A', "letters/green_A2", "letters/gray_A2"}};
    }
};

TEST_F(PickupWordTest, LetterIsTakenWithTheFirstMatchingSpriteOfTheAlphabet) {
    ef::GameObject* o = Place("Letter", {2, 1});
    auto* letter = o->GetComponent<LetterInGameController>();
    ASSERT_TRUE(letter->displayLetterSpriteRender);
    ASSERT_TRUE(letter->myCollider);
    letter->SetLetter({3, u'A'});
    EXPECT_EQ(letter->shownSprite(), "letters/green_A");
    EXPECT_EQ(letter->displayLetterSpriteRender->spriteName, "letters/green_A");

    ef::GameObject* ice = Body(false, {-2, 0});
    Steps(1);
    MoveTo(ice, {2, 0.5f});
    Steps(2);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(Count("LetterColect"), 1);
    EXPECT_EQ(calls.letters, (std::vector<LetterInGameInfo>{{3, u'A'}}));
    ASSERT_EQ(calls.letterFlights.size(), 1u);
    EXPECT_EQ(calls.letterFlights[0].id, 3);
    EXPECT_EQ(calls.letterFlights[0].sprite, "letters/green_A");
    EXPECT_NEAR(calls.letterFlights[0].start.x, 2, 1e-4f);
}

TEST_F(PickupWordTest, LettersStayHiddenWithTheWordFeatureOff) {
    wordFeature = false;
    ef::GameObject* o = Place("Letter", {2, 1});
    EXPECT_FALSE(o->activeSelf());
    // The level flow still finds the pick-up (it hands out letters to every one it finds).
    const auto found = LevelElements::Get().LetterPickups();
    ASSERT_EQ(found.size(), 1u);
    LevelElements::Get().SetLetter(*found[0], {0, u'B'});
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->GetComponent<LetterInGameController>()->shownSprite(), "letters/green_B");

    wordFeature = true;
    EXPECT_TRUE(Place("Letter", {4, 1})->activeSelf());
    EXPECT_EQ(LevelElements::Get().LetterPickups().size(), 2u);
}

TEST_F(PickupWordTest, LetterWithoutALetterIsNotTaken) {
    ef::GameObject* o = Place("Letter", {2, 1});
    ef::GameObject* fire = Body(true, {-2, 0});
    Steps(1);
    MoveTo(fire, {2, 0.5f});
    Steps(2);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(calls.letters.empty());
}

TEST_F(PickupWordTest, HintShowsOnTheFirstVisitOnly) {
    ef::GameObject* o = Place("Hint", {2, 0});
    auto* hint = o->GetComponent<HintOfItem>();
    ASSERT_TRUE(hint->hint);
    EXPECT_FALSE(hint->hint->activeSelf());
    ef::GameObject* fire = Body(true, {-3, 0});
    const std::vector<std::pair<float, bool>> visits = {
        {2, true}, {-3, false}, {2.3f, false}, {-3, false}};
    for (const auto& [x, shown] : visits) {
        SCOPED_TRACE(x);
        MoveTo(fire, {x, 0});
        Steps(2);
        EXPECT_EQ(hint->hint->activeSelf(), shown);
    }
    EXPECT_TRUE(hint->active);
}

}  // namespace
}  // namespace ef::game::test
