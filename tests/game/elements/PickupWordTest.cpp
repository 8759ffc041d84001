// Letters of the hidden word and hint signs through real physics triggers.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

// Moves physics bodies into the triggers of word letters and hint signs, steps the world, and
// checks the pick-up, the level flow's collected list and the letter flying on the interface. The
// fixture fills the pool's alphabet before a test places anything, so the letters find their
// pictures there. These two paths serve both the table and the expectations, which keeps them in
// step.
constexpr const char* kGreenA = "art/ui/hud/icon_heart";
constexpr const char* kGreenB = "art/ui/hud/icon_coin";

class PickupWordTest : public PickupFixture {
  protected:
    // u'A' is listed twice so that order matters: a lookup taking the last match would show
    // icon_magnet instead of kGreenA and fail the first test.
    PickupWordTest() {
        PoolingManager* pool = PoolingManager::Find();
        // Shipped pictures stand for the letters: the interface loads the one it flies.
        pool->alphabetSprite = {{u'B', kGreenB, "art/ui/hud/icon_cross"},
                                {u'A', kGreenA, "art/ui/hud/icon_check"},
                                {u'A', "art/ui/hud/icon_magnet", "art/ui/hud/icon_music"}};
    }
    // The picture on the interface's flying letter.
    std::string FlyingLetterSprite() {
        // Reads the last fake in the list, whose picture sits on its first child. The list must
        // not be empty, so the caller first asserts that one letter is flying.
        ef::GameObject* copy = hud->listObjFake.back().Get();
        return copy->transform().GetChild(0)->gameObject().GetComponent<ef::ui::Image>()->sprite;
    }
};

TEST_F(PickupWordTest, LetterIsTakenWithTheFirstMatchingSpriteOfTheAlphabet) {
    ef::GameObject* o = Place("Letter", {2, 1});
    auto* letter = o->GetComponent<LetterInGameController>();
    ASSERT_TRUE(letter->displayLetterSpriteRender);
    ASSERT_TRUE(letter->myCollider);
    letter->SetLetter({3, u'A'});
    EXPECT_EQ(letter->shownSprite(), kGreenA);
    EXPECT_EQ(letter->displayLetterSpriteRender->spriteName, kGreenA);

    ef::GameObject* ice = Body(false, {-2, 0});
    Steps(1);
    // The body starts at x = -2, clear of the letter at x = 2, so this move is what brings it into
    // the trigger.
    MoveTo(ice, {2, 0.5f});
    Steps(2);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(Count("LetterColect"), 1);
    EXPECT_EQ(flow->letterCurrentCollected, (std::vector<LetterInGameInfo>{{3, u'A'}}));
    ASSERT_EQ(Flying(hud, "LetterFake"), 1) << "the letter flies to the word bar";
    EXPECT_EQ(FlyingLetterSprite(), kGreenA);
}

TEST_F(PickupWordTest, LettersStayHiddenWithTheWordFeatureOff) {
    WordFeature(false);
    ef::GameObject* o = Place("Letter", {2, 1});
    EXPECT_FALSE(o->activeSelf());
    // The level flow still finds the pick-up (it hands out letters to every one it finds).
    const auto found = LevelElements::Get().LetterPickups();
    ASSERT_EQ(found.size(), 1u);
    LevelElements::Get().SetLetter(*found[0], {0, u'B'});
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->GetComponent<LetterInGameController>()->shownSprite(), kGreenB);

    WordFeature(true);
    EXPECT_TRUE(Place("Letter", {4, 1})->activeSelf());
    // The count is 2 because the letter placed with the feature off is still hidden but still
    // found.
    EXPECT_EQ(LevelElements::Get().LetterPickups().size(), 2u);
}

TEST_F(PickupWordTest, LetterWithoutALetterIsNotTaken) {
    ef::GameObject* o = Place("Letter", {2, 1});
    ef::GameObject* fire = Body(true, {-2, 0});
    Steps(1);
    MoveTo(fire, {2, 0.5f});
    Steps(2);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(flow->letterCurrentCollected.empty());
}

TEST_F(PickupWordTest, HintShowsOnTheFirstVisitOnly) {
    ef::GameObject* o = Place("Hint", {2, 0});
    auto* hint = o->GetComponent<HintOfItem>();
    ASSERT_TRUE(hint->hint);
    EXPECT_FALSE(hint->hint->activeSelf());
    ef::GameObject* fire = Body(true, {-3, 0});
    // Each pair is a position and whether the hint shows there: 2 is the first visit, -3 leaves
    // the sign, and 2.3 is a second visit that must stay hidden.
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
