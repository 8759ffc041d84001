#pragma once
// Cross-scene flags the level code leaves for the home screen, read each time its page is shown.
// They are process-wide and survive scene loads; all start false / 0. The home controller
// (MainMenuManager) owns them by meaning; they live here so that the splash and the levels can
// set them without depending on the home screen.
#include <cstdint>

namespace ef::game {

struct MainMenuFlags {
    static inline bool isWin = false;
    static inline bool isLose = false;
    static inline bool isHome = false;
    static inline bool isWordComplete = false;
    static inline bool isChooseLevelSelected = false;
    static inline bool isTutorialPet = false;
    static inline int32_t collectedWinGold = 0;
    // Set once the home screen has read the flags above for its visit, so that coming back to
    // the home page from one of its sub-pages does not grant the outcome of the same level
    // again; cleared when the home screen starts a level or the arena.
    static inline bool outcomeConsumed = false;

    static void Reset() {
        isWin = isLose = isHome = isWordComplete = isChooseLevelSelected = isTutorialPet = false;
        outcomeConsumed = false;
        collectedWinGold = 0;
    }
};

}  // namespace ef::game
