// The arena as a player meets it: the shipped scene, its fight button, its upgrade panel and
// its result panel, with the stored state read back after each run.
#include <algorithm>

#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/arena/BossStickClashController.hpp"
#include "game/arena/CharacterStickClashAnimationController.hpp"
#include "game/arena/CharacterStickClashBoyController.hpp"
#include "game/arena/CreepStickClashController.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/arena/GotoSceneButtonController.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace ef::game::test {
namespace {

using Arena = ArenaFixture;

// Matches whole strings only. An analytics line from Analytics() therefore has to be given with
// its string parameters, and a bare event name matches only an event that carries none.
bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// One press of the fight button plays the whole run: each won step goes on to the next by itself
// until a loss or the beaten boss brings up the result panel. The state is the default one, so the
// characters start at strength 5.
TEST_F(Arena, AFreshRunBeatsFourCreepsThenLosesToTheTutorialBoss) {
    LoadArena();
    EXPECT_EQ(core.music.back(), "BossBG");
    EXPECT_EQ(TextOf(screen()->levelGameText), "关卡 1");
    EXPECT_EQ(TextOf(screen()->stepGameText), "Step 1");
    EXPECT_FALSE(Shown(screen()->upgradePanel));  // the attack tutorial comes first
    EXPECT_TRUE(Shown(screen()->handAttack));
    // Loading the scene leaves a usable skill selected even on a fresh store; both ends of the
    // range are allowed.
    const int skill = GameConfig::SelectedSkill();
    EXPECT_GE(skill, 1);
    EXPECT_LE(skill, 12);

    // Strength 5 against 1, 2, 3, 4 wins each creep step in one run; the boss is 6.
    std::vector<int> enemies;
    Press(screen()->fightButton);
    ASSERT_TRUE(RunUntil([&] {
        // The condition is evaluated before each frame, so it doubles as a sampler: a strength is
        // added only when it differs from the last one seen, which turns hundreds of frames into
        // one entry per enemy.
        if (enemies.empty() || enemies.back() != GameConfig::StickClashEnemyStrength())
            enemies.push_back(GameConfig::StickClashEnemyStrength());
        return Shown(screen()->resultPanel);
    }));
    // There is no 5 in the list because the tutorial table gives 6 for enemy level 5. That makes
    // the boss one stronger than the characters' 5, and this run has to end in a loss.
    EXPECT_EQ(enemies, (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(GameConfig::StickClashCurrentLevel(), 1);
    EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 5);  // the boss is retried
    EXPECT_EQ(GameConfig::StickClashEnemyLevel(), 5);
    EXPECT_TRUE(GameConfig::TutorialAttack());
    const int earned = GameConfig::CurrentGoldEarnStep();
    // Four beaten creeps pay 200 to 800 each, so the run holds 800 to 3200 coins. The lost boss
    // fight adds nothing to either bound.
    EXPECT_GE(earned, 4 * 200);
    EXPECT_LE(earned, 4 * 800);
    EXPECT_TRUE(rules()->isLose);
    EXPECT_TRUE(Has(Analytics(), "arena_failed_lv_1"));
    EXPECT_TRUE(Has(core.sounds, "Die"));
    EXPECT_TRUE(Has(core.sounds, "EnemyDead"));
    EXPECT_TRUE(Has(core.sounds, "EnemyYeah"));

    StickClashResultPanel* panel = result();
    EXPECT_EQ(TextOf(panel->resultTitleText), "失败");
    EXPECT_EQ(TextOf(panel->levelText), "关卡 1");
    EXPECT_EQ(TextOf(panel->currentCoinEarnStepValueText), "+" + std::to_string(earned));
    // The button shows the doubled sum and not the bonus alone: with 1000 earned it reads "+2000".
    EXPECT_EQ(TextOf(panel->xRewardCoinValueBtnText), "+" + std::to_string(2 * earned));
    EXPECT_FALSE(Shown(panel->replayButton));  // coins were earned: the doubled claim instead
    EXPECT_TRUE(Shown(panel->x2CoinRewardButton));
    EXPECT_FALSE(Shown(panel->noThanksButton));
    // The refusal button is held back for about three seconds after the panel opens; 3.1 s is 186
    // frames, just past that delay.
    Seconds(3.1f);
    ASSERT_TRUE(Shown(panel->noThanksButton));

    // No thanks: the run's coins are paid, and the arena waits at the boss step again.
    const float gold = GameConfig::Gold();
    Press(panel->noThanksButton);
    // A single frame is much shorter than the flight of the icons, so the gold checked next cannot
    // have been paid by their landing.
    Frames(1);
    EXPECT_EQ(GameConfig::Gold(), gold + float(earned)) << "credited before the icons land";
    EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), 0);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->gamePlayPanel); }, 5));
    EXPECT_EQ(TextOf(screen()->stepGameText), "Step 5");
    EXPECT_TRUE(Shown(screen()->upgradePanel));
    EXPECT_TRUE(Shown(screen()->handUpgrade));
    EXPECT_TRUE(screen()->fightButton->interactable);
}

// Starts at the boss step with the attack tutorial done, the state in which the upgrade panel is
// offered. Three presses follow the three outcomes in turn: free, refused for lack of coins, and
// paid.
TEST_F(Arena, TheFirstUpgradeIsFreeAndTheNextCostsThePriceOrAsksForCoins) {
    GameConfig::SetTutorialAttack(true);
    GameConfig::SetStickClashCurrentStepOfLevel(5);
    GameConfig::SetStickClashEnemyStrength(6);
    LoadArena();
    ASSERT_TRUE(Shown(screen()->upgradePanel));
    EXPECT_EQ(TextOf(screen()->upgradeValueText), "免费");
    EXPECT_EQ(TextOf(screen()->upgradeDameNextValueText), "+ 10 伤害");

    // The free upgrade adds the 10 shown on the label to the default strength: 5 + 10 = 15.
    Press(screen()->upgradeButton);  // no coins at all
    EXPECT_EQ(GameConfig::StickClashCharacterStrength(), 15);
    EXPECT_TRUE(GameConfig::TutorialUpgrade());
    // The size of the following upgrade is already stored at this point. The label and the later
    // purchase must both use this stored number, or the player would get something other than what
    // was shown.
    const int next = GameConfig::StickClashCharacterCurrentDameUpgrade();
    EXPECT_GE(next, 10);
    EXPECT_LE(next, 20);
    EXPECT_EQ(TextOf(screen()->upgradeValueText), "3000");
    EXPECT_EQ(TextOf(screen()->upgradeDameNextValueText), "+ " + std::to_string(next) + " 伤害");
    EXPECT_EQ(TextOf(screen()->characterStrengthInfoText), "15");
    EXPECT_FALSE(Shown(screen()->handUpgrade));
    const auto events = Analytics();
    EXPECT_TRUE(Has(events, "upgrade_arena level_name=1"));
    // The event reports the strength from before the upgrade, 5 and not 15.
    EXPECT_TRUE(Has(events, "upgrade_arena current_damage=5"));
    Seconds(0.6f);
    EXPECT_TRUE(Has(core.sounds, "LevelUp"));

    // A refused purchase only opens the coin request; the strength must stay at 15.
    Press(screen()->upgradeButton);  // short of 3000
    EXPECT_TRUE(Shown(screen()->coinRequestPanel));
    EXPECT_EQ(GameConfig::StickClashCharacterStrength(), 15);

    // 3500 less the price of 3000 leaves 500. Press goes straight to the click list, so a coin
    // request panel still lying over the button does not get in the way.
    GameConfig::SetGold(3500);
    Press(screen()->upgradeButton);
    EXPECT_EQ(GameConfig::Gold(), 500);
    EXPECT_EQ(GameConfig::StickClashCharacterStrength(), 15 + next);
}

// Follows a won level through the stored progress, the box animation, the payment and the return
// to the fight screen, once for the first level and once for a later one.
TEST_F(Arena, ABeatenBossAdvancesTheLevelOpensTheBoxAndPaysTheRun) {
    struct Case {
        int level;
    };
    // Both cases run on the same runtime and store, so each writes every value it depends on
    // before loading. The analytics queue is not emptied between them; the level number in the
    // event name keeps the two wins apart.
    for (const Case c : {Case{1}, Case{4}}) {
        SCOPED_TRACE(c.level);
        GameConfig::SetTutorialAttack(true);
        GameConfig::SetStickClashCurrentLevel(c.level);
        GameConfig::SetStickClashCurrentStepOfLevel(5);
        GameConfig::SetStickClashEnemyStrength(30);
        GameConfig::SetStickClashCharacterStrength(30);  // a tie wins
        GameConfig::SetCurrentGoldEarnStep(1200);
        GameConfig::SetGold(100);
        LoadArena();
        ASSERT_TRUE(FightToTheResult());
        EXPECT_EQ(GameConfig::StickClashCurrentLevel(), c.level + 1);
        EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 1);
        EXPECT_TRUE(Has(Analytics(), "arena_win_lv_" + std::to_string(c.level)));
        EXPECT_TRUE(Has(core.sounds, "OpenBox"));
        EXPECT_EQ(rules()->currentBoxAnimState, "open");
        // The next enemy is the beaten one raised by 2 to 8, hence 32 to 38 from 30. No rise in
        // that range can land on the characters' 30, so the one-below rule does not come into play
        // here.
        const int enemy = GameConfig::StickClashEnemyStrength();
        EXPECT_GE(enemy, 32);
        EXPECT_LE(enemy, 38);
        StickClashResultPanel* panel = result();
        EXPECT_EQ(TextOf(panel->resultTitleText), "胜利");
        EXPECT_EQ(TextOf(panel->levelText), "关卡 " + std::to_string(c.level));
        // The won level pays at once: the 1200 already earned and the boss's 1000 … 1500.
        const float paid = GameConfig::Gold() - 100;
        // The starting 100 is already taken off, so the bounds are 2200 and 2700. Unlike after a
        // loss, nothing has to be pressed for this payment.
        EXPECT_GE(paid, 1200 + 1000);
        EXPECT_LE(paid, 1200 + 1500);
        EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), 0);
        EXPECT_TRUE(Has({"+5000", "+10000", "+15000"}, TextOf(panel->coinAdsRewardValueText)));
        Seconds(3.1f);
        Press(panel->noThanksButton);
        ASSERT_TRUE(RunUntil([&] { return Shown(screen()->gamePlayPanel); }, 5));
        Frames(2);
        EXPECT_EQ(TextOf(screen()->levelGameText), "关卡 " + std::to_string(c.level + 1));
        EXPECT_EQ(rules()->currentBoxAnimState, "close");
        EXPECT_FALSE(rules()->boxSkeleton->gameObject().activeSelf());
        // Without this the second case would find the "OpenBox" of the first and pass even if its
        // own box stayed silent.
        core.sounds.clear();
    }
}

TEST_F(Arena, ATieWinsAndALossKeepsTheStep) {
    struct Case {
        int step, characters, enemy;
        bool wins;
    };
    // Each kind of step, creep and boss, is tried once at equal strength and once with the
    // characters a single point short, so the cases sit right on the edge of the rule.
    for (const Case c : {Case{3, 12, 12, true}, Case{3, 11, 12, false}, Case{5, 40, 40, true},
                         Case{5, 39, 40, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "step " << c.step << ", " << c.characters << " vs " << c.enemy);
        GameConfig::SetTutorialAttack(true);
        GameConfig::SetStickClashCurrentLevel(2);
        GameConfig::SetStickClashCurrentStepOfLevel(c.step);
        GameConfig::SetStickClashCharacterStrength(c.characters);
        GameConfig::SetStickClashEnemyStrength(c.enemy);
        LoadArena();
        Press(screen()->fightButton);
        // Stops at the verdict and not at the result panel: a won creep step goes straight on to
        // the next fight, and by the time the panel appeared the stored step could have moved
        // again.
        ASSERT_TRUE(RunUntil([&] { return rules()->isWin || rules()->isLose; }));
        EXPECT_EQ(rules()->isWin, c.wins);
        // A loss keeps the step, a won creep step moves on by one (3 to 4), and a beaten boss
        // starts the next level at step 1.
        const int step = !c.wins ? c.step : c.step < 5 ? c.step + 1 : 1;
        EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), step);
    }
}

// The default strength of 5 loses to 50 at once, and no coins were set or won. With nothing to
// double or to pay out, the replay is the one way on.
TEST_F(Arena, ALossWithoutCoinsOffersTheReplayOnly) {
    GameConfig::SetTutorialAttack(true);
    GameConfig::SetStickClashCurrentStepOfLevel(2);
    GameConfig::SetStickClashEnemyStrength(50);
    LoadArena();
    ASSERT_TRUE(FightToTheResult());
    StickClashResultPanel* panel = result();
    EXPECT_TRUE(Shown(panel->replayButton));
    EXPECT_FALSE(Shown(panel->x2CoinRewardButton));
    EXPECT_FALSE(Shown(panel->noThanksButton));
    // Well past the three seconds after which the button appears in a run with coins, so its
    // absence is not just the delay.
    Seconds(3.5f);
    EXPECT_FALSE(Shown(panel->noThanksButton));
    Press(panel->replayButton);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->gamePlayPanel); }, 2));
    EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 2);
}

TEST_F(Arena, NoThanksGoesOnWhenTheInterstitialNeverAnswers) {
    GameConfig::SetTutorialAttack(true);
    GameConfig::SetStickClashCurrentStepOfLevel(5);
    GameConfig::SetStickClashEnemyStrength(50);
    GameConfig::SetCurrentGoldEarnStep(900);
    LoadArena();
    ASSERT_TRUE(FightToTheResult());
    Seconds(3.1f);
    // Has to be set before the press, since the press is what asks for the ad.
    HoldAds();  // the interstitial stays up and never calls back
    const float gold = GameConfig::Gold();
    Press(result()->noThanksButton);
    // The panel still being up after two seconds shows that the flow really waits for the ad;
    // otherwise the timeout below would not be tested.
    Seconds(2);
    EXPECT_TRUE(Shown(screen()->resultPanel));
    // The limit follows the panel's own timeout constant, with three seconds to spare for the
    // coins and the change of panel.
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->gamePlayPanel); },
                         StickClashResultPanel::kInterstitialTimeout + 3));
    EXPECT_EQ(GameConfig::Gold(), gold + 900);
}

TEST_F(Arena, LeavingWhileTheCoinsFlyKeepsThem) {
    GameConfig::SetTutorialAttack(true);
    GameConfig::SetStickClashCurrentStepOfLevel(5);
    GameConfig::SetStickClashEnemyStrength(50);
    GameConfig::SetCurrentGoldEarnStep(700);
    LoadArena();
    ASSERT_TRUE(FightToTheResult());
    Seconds(3.1f);
    Press(result()->noThanksButton);
    Frames(2);
    // Guards the test itself: if no icon were in the air now, leaving the scene would prove
    // nothing.
    ASSERT_GT(ArenaRewardFlyIn::Existing()->CoinsInFlight(), 0);
    // The player quits with the icons in the air.
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kHomeSceneIndex).ok());
    Frames(2);
    // Gold started at zero, so exactly 700 means the coins were paid once, neither lost with the
    // scene nor credited again while it was torn down.
    EXPECT_EQ(GameConfig::Gold(), 700);
    EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), 0);
}

TEST_F(Arena, HomeShowsAnInterstitialFromMainLevelTen) {
    struct Case {
        int level, interstitials;
    };
    // The two levels on either side of the threshold: 9 shows no ad, 10 shows one.
    for (const Case c : {Case{9, 0}, Case{10, 1}}) {
        SCOPED_TRACE(c.level);
        GameConfig::SetCurrentLevel(c.level);
        LoadArena();
        // The facade's call count runs on through both cases, so only the difference across the
        // press is compared.
        const int before = facade->Calls("ShowInterstitial");
        Press(screen()->homeButton);
        ASSERT_TRUE(RunUntil(
            [&] { return rt->scenes().activeScene()->buildIndex() == kHomeSceneIndex; }, 5));
        EXPECT_EQ(facade->Calls("ShowInterstitial") - before, c.interstitials);
        EXPECT_TRUE(MainMenuFlags::isHome);
        EXPECT_FALSE(GameConfig::UnlockUseSwordSkill());
    }
}

TEST_F(Arena, TheSceneButtonOpensTheArenaFromHome) {
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kHomeSceneIndex).ok());
    ef::GameObject* go = rt->scenes().activeScene()->CreateGameObject("PlayStickClashMode");
    go->AddComponent<ef::ui::RectTransform>();
    auto* button = go->AddComponent<ef::ui::Button>();
    go->AddComponent<GotoSceneButtonController>()->GotoSceneName = kArenaSceneName;
    // One frame passes between adding the component and the click, so that its start-up can run
    // with the scene name already set.
    Frames(1);
    button->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return rules() != nullptr; }, 3));
    EXPECT_EQ(rt->scenes().activeScene()->name(), kArenaSceneName);
}

// Checks the fighters below the level of the rules: which enemy is active, when an animation
// restarts, how a fade advances, and what plays during a fight.
TEST_F(Arena, TheFightersPlayOnTheirSkeletons) {
    LoadArena();
    auto* boy = rules()->characterBoyController.Get();
    auto* creep = rules()->enemyController.Get();
    auto* boss = rules()->bossController.Get();
    auto* boySke = boy->gameObject().GetComponent<ef::Skeleton2D>();
    auto* creepAnim = creep->enemyAnimationController.Get();
    EXPECT_EQ(creepAnim->playerSkeleton->player().skin().name(), "C0");
    EXPECT_TRUE(creep->isActive);
    EXPECT_FALSE(boss->isActive);
    EXPECT_EQ(boss->enemyAnimationController->alphaSkeleton, 0);

    // The same animation twice keeps running; the force flag starts it over.
    auto* boyAnim = boy->characterAnimationController.Get();
    boyAnim->SetAnimation("idle_sword", true);
    Seconds(0.3f);
    const float t = boySke->GetCurrent(0)->trackTime;
    boyAnim->SetAnimation("idle_sword", true);
    // No frame runs between the two reads, so the track time must match exactly; a restart would
    // have put it back to 0.
    EXPECT_EQ(boySke->GetCurrent(0)->trackTime, t);
    creepAnim->SetAnimation("idle", true);
    Seconds(0.3f);
    creepAnim->SetAnimation("idle", true, 1, true);
    EXPECT_EQ(creepAnim->playerSkeleton->GetCurrent(0)->trackTime, 0);

    // An enemy fade-in from 0 reaches 1 after 0.5 s (2 alpha units a second).
    creepAnim->WaitSetAlpha(0);
    // At 2 units a second, 0.25 s gives 0.5. One frame is worth about 0.033, so the tolerance
    // allows for roughly a frame either way. After 31 frames in all the sum would be 1.03, and the
    // value has to stop at exactly 1.
    creepAnim->SetFade(true);
    Seconds(0.25f);
    EXPECT_NEAR(creepAnim->alphaSkeleton, 0.5f, 0.05f);
    Seconds(0.27f);
    EXPECT_EQ(creepAnim->alphaSkeleton, 1);
    EXPECT_EQ(creepAnim->playerSkeleton->color.a, 1);

    // An inactive enemy ignores a fight request.
    const float bossX = boss->transform().position().x;
    // At step 1 the creep is the active enemy, so the boss must not move even when it is called
    // directly.
    boss->Fight();
    Seconds(1.2f);
    EXPECT_EQ(boss->transform().position().x, bossX);

    // The fight: the characters run with their swords, then attack.
    Press(screen()->fightButton);
    // The two waits sample two phases of one fight: 1.3 s after the press the characters are still
    // running, at 2.4 s they are attacking.
    Seconds(1.3f);
    EXPECT_EQ(boyAnim->currentAnimationState, "run_sword");
    Seconds(1.1f);
    // Compares only the beginning of the name, so any of the attack animations will do.
    EXPECT_TRUE(boyAnim->currentAnimationState.rfind("attack", 0) == 0)
        << boyAnim->currentAnimationState;
    EXPECT_TRUE(creepAnim->AttackLoopRunning());
    const auto& parts = boySke->player().skin().parts();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const std::string& p) {
        return p.rfind("Weapon/S", 0) == 0;
    })) << "the arena's weapon is worn";
}

}  // namespace
}  // namespace ef::game::test
