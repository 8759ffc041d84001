// The arena's rules as numbers: the enemy table read within its bounds, the rise that never
// lands on the characters' strength, and what the health bars keep.
#include <gtest/gtest.h>

#include "game/arena/GameStickClashManager.hpp"
#include "game/arena/StickClashUIManager.hpp"

namespace ef::game {
namespace {

TEST(ArenaRules, TheTutorialTableIsReadWithinItsBounds) {
    struct Case {
        int enemyLevel, strength;
    };
    // Levels past the table (a stored level after a reset of the tutorial flag) read its last
    // entry instead of memory past the array.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{5, 6}, Case{6, 6}, Case{40, 6},
                         Case{0, 1}, Case{-3, 1}})
        EXPECT_EQ(GameStickClashManager::TutorialEnemyStrength(c.enemyLevel), c.strength)
            << "enemy level " << c.enemyLevel;
}

TEST(ArenaRules, ARiseOntoTheCharactersStrengthEndsOneBelowIt) {
    struct Case {
        int strength, rise, characters, result;
    };
    for (const Case c :
         {Case{20, 5, 25, 24}, Case{20, 5, 30, 25}, Case{20, 8, 25, 28}, Case{6, 2, 8, 7}})
        EXPECT_EQ(GameStickClashManager::RaisedEnemyStrength(c.strength, c.rise, c.characters),
                  c.result);
}

TEST(ArenaRules, TheWinnersBarKeepsItsMarginAndTheLosersEmpties) {
    // Characters 30 against 20: the enemy's bar empties, the player's keeps one third.
    auto kept = StickClashUIManager::KeptWidths(30, 20, 300);
    EXPECT_NEAR(kept[0], 100, 0.01);
    EXPECT_FLOAT_EQ(kept[1], 0);
    kept = StickClashUIManager::KeptWidths(10, 40, 400);
    EXPECT_FLOAT_EQ(kept[0], 0);
    EXPECT_NEAR(kept[1], 300, 0.01);
    kept = StickClashUIManager::KeptWidths(6, 6, 300);  // a tie: both empty, the player wins
    EXPECT_FLOAT_EQ(kept[0], 0);
    EXPECT_FLOAT_EQ(kept[1], 0);
}

}  // namespace
}  // namespace ef::game
