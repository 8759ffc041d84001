// Playing a level: the hidden word's letters, swapping, death and the revive page, checkpoints.
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "tests/game/level/LevelFlowFixture.hpp"

namespace ef::game::test {
namespace {

// Adds the two steps the word tests share: taking the offered letters and finishing the level.
// Held letters reach the stored settings only with the victory, so a test that checks them must
// win and wait, not just collect.
class FlowLifeTest : public LevelFlowFixture {
  protected:
    // The player picks up every letter the level offered.
    void CollectOffered() {
        // A pick-up without a letter is inactive and gives an empty optional, so both are checked
        // before the value is read.
        for (LetterInGameController* l : Letters())
            if (l->gameObject().activeSelf() && Given(l)) flow()->CollectLetterInGame(*Given(l));
    }
    void WinAndWait() {
        IntoDoors();
        // The victory follows the win after 3 s; 3.1 s lands just past it, when the letters are
        // stored and the next scene is loaded.
        Seconds(3.1f);
    }
};

// --- the hidden word ---------------------------------------------------------------------------

TEST_F(FlowLifeTest, PickUpsOfferTheMissingLettersInWordOrder) {
    GameConfig::SetCurrentIDWordIngame(3);  // "RED"
    // The stored form is a position in the word, a space and the letter. Holding "1 E" leaves R at
    // 0 and D at 2, so two of the three pick-ups get a letter and the last one is hidden.
    GameConfig::SetCurrentLetterIngameCollected("1 E;");
    specs[2].letterPickups = 3;
    specs[2].levelInterface = true;
    Play(2);
    const std::vector<LetterInGameController*> letters = Letters();
    ASSERT_EQ(letters.size(), 3u);
    ASSERT_TRUE(Given(letters[0]) && Given(letters[1]));
    EXPECT_EQ(*Given(letters[0]), (LetterInGameInfo{0, u'R'}));
    EXPECT_EQ(*Given(letters[1]), (LetterInGameInfo{2, u'D'}));
    EXPECT_FALSE(letters[2]->gameObject().activeSelf()) << "more pick-ups than missing letters";
    EXPECT_EQ(Slots(), 3u);
    EXPECT_TRUE(flow()->IsIdLetterCollected(1));
    EXPECT_FALSE(flow()->IsWordComplete());
}

TEST_F(FlowLifeTest, AWinWithoutTheWholeWordSavesTheHeldLettersInOrder) {
    GameConfig::SetCurrentIDWordIngame(3);  // "RED"
    specs[2].letterPickups = 1;
    specs[3].letterPickups = 1;
    Play(2);
    // Takes D before the offered R, so that the order of collecting, 2 then 0, differs from the
    // order in the word. The saved text must keep the former.
    flow()->CollectLetterInGame({2, u'D'});
    CollectOffered();  // position 0, "R"
    WinAndWait();
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "2 D;0 R;");
    EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 3);
    EXPECT_FALSE(MainMenuFlags::isWordComplete);

    // The next level offers what is still missing.
    ASSERT_EQ(sceneIndex(), 4);
    Steps(1);
    ASSERT_TRUE(Given(Letters()[0]));
    EXPECT_EQ(*Given(Letters()[0]), (LetterInGameInfo{1, u'E'}));
}

TEST_F(FlowLifeTest, CompletingTheWordMovesToTheNextWordOnce) {
    GameConfig::SetCurrentIDWordIngame(3);
    // With R already stored, the two pick-ups carry the two missing letters, and taking both fills
    // the word. The win then moves the word id from 3 to 4 and empties the stored letters, so the
    // new word starts with none held.
    GameConfig::SetCurrentLetterIngameCollected("0 R;");
    specs[2].letterPickups = 2;
    Play(2);
    CollectOffered();
    EXPECT_TRUE(flow()->IsWordComplete());
    WinAndWait();
    EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 4);
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "");
    EXPECT_TRUE(MainMenuFlags::isWordComplete);
}

TEST_F(FlowLifeTest, LettersOfALevelLeftUnwonAreNotSaved) {
    GameConfig::SetCurrentIDWordIngame(3);
    specs[2].letterPickups = 2;
    Play(2);
    CollectOffered();
    // Leaves for the home scene without a win. The letters taken so far were held by the level
    // flow alone, so the stored text stays empty.
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    Steps(1);
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "");
}

TEST_F(FlowLifeTest, WithEveryWordDoneNoLetterIsInPlay) {
    // An id equal to the size of the list means that no word is left. No slot is laid out then,
    // and the word must not count as complete although no letter is missing.
    GameConfig::SetCurrentIDWordIngame(static_cast<int>(GameConfig::ListWordInGame.size()));
    specs[2].letterPickups = 2;
    specs[2].levelInterface = true;
    Play(2);
    for (LetterInGameController* l : Letters()) EXPECT_FALSE(l->gameObject().activeSelf());
    EXPECT_EQ(Slots(), 0u);
    EXPECT_FALSE(flow()->IsWordComplete());
}

TEST_F(FlowLifeTest, DamagedStoredLettersNeverCompleteTheWord) {
    GameConfig::SetCurrentIDWordIngame(3);  // "RED"
    // Only "0 R" and "2 D" survive. The second "0 R" repeats a position, 7 lies outside the
    // three-letter word, "x E" has no number, "2" has no letter and "1 EE" has two letters.
    GameConfig::SetCurrentLetterIngameCollected("0 R;0 R;7 X;x E;2;1 EE;2 D;");
    Play(2);
    EXPECT_EQ(flow()->letterCurrentCollected,
              (std::vector<LetterInGameInfo>{{0, u'R'}, {2, u'D'}}));
    EXPECT_EQ(flow()->letterCurrentNotCollected, (std::vector<LetterInGameInfo>{{1, u'E'}}));
    EXPECT_FALSE(flow()->IsWordComplete());
    // R and D are held, so counting this R again would give three entries, as many as the word has
    // letters.
    flow()->CollectLetterInGame({0, u'R'});
    EXPECT_FALSE(flow()->IsWordComplete()) << "a letter held already does not count twice";
}

TEST(FlowLetterText, StoredFormRoundTrips) {
    // Covers a two-digit position and a letter outside ASCII, which the stored text holds as two
    // UTF-8 bytes.
    const std::vector<LetterInGameInfo> letters{{0, u'R'}, {10, u'L'}, {3, u'\u00C9'}};
    const std::string text = GameManager::FormatCollectedLetters(letters);
    EXPECT_EQ(text, "0 R;10 L;3 \xC3\x89;");
    EXPECT_EQ(GameManager::ParseCollectedLetters(text), letters);
    // Empty entries and extra spaces are skipped, so untidy text still gives its one letter.
    EXPECT_EQ(GameManager::ParseCollectedLetters(";; 4  B ;;"),
              (std::vector<LetterInGameInfo>{{4, u'B'}}));
}

// --- swapping ------------------------------------------------------------------------------------

TEST_F(FlowLifeTest, SwapHandsInputCameraArrowsAndColoursToTheOtherCharacter) {
    ef::ui::Image* button = nullptr;
    // The hook runs while Play sets up the level and writes to the local variable, so Play has to
    // be called while that variable is in scope.
    specs[2].extra = [&button](ef::Scene& s) {
        GameManager* gm = s.FindObjectOfType<GameManager>();
        button = s.CreateGameObject("MoveButton")->AddComponent<ef::ui::Image>();
        gm->moveButtons = {button};
        gm->fireColorMove = {1, 0, 0, 1};
        gm->iceColorMove = {0, 0, 1, 1};
    };
    // A reference rather than a copy, so that the count below includes sounds played after this
    // line.
    const std::vector<std::string>& sounds = core.sounds;
    Play(2);
    auto* follower = ef::Camera::main()->gameObject().GetComponent<ef::CameraFollower2D>();
    ASSERT_EQ(follower->targets.size(), 1u);
    EXPECT_EQ(follower->targets[0].Get(), &fireC()->gameObject());
    EXPECT_TRUE(fireC()->IsSteered());
    EXPECT_FALSE(iceC()->arrow->activeSelf());

    // One swap has to move everything together: the input, the camera's single target and its
    // smoothness, the arrow, the colour of the move button, and one sound. A part left behind
    // would point the player at the wrong character.
    flow()->Swap();
    EXPECT_FALSE(flow()->fire);
    EXPECT_TRUE(iceC()->IsSteered());
    EXPECT_FALSE(fireC()->IsSteered());
    EXPECT_EQ(follower->targets[0].Get(), &iceC()->gameObject());
    EXPECT_FLOAT_EQ(follower->horizontalFollowSmoothness, GameManager::kSwapFollowSmoothness);
    EXPECT_FLOAT_EQ(follower->verticalFollowSmoothness, GameManager::kSwapFollowSmoothness);
    EXPECT_TRUE(iceC()->arrow->activeSelf());
    EXPECT_FALSE(fireC()->arrow->activeSelf());
    EXPECT_FALSE(fireC()->Magnet->activeSelf());
    EXPECT_EQ(button->color, (ef::Color{0, 0, 1, 1}));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlayerSwap"), 1);

    flow()->Swap();
    EXPECT_TRUE(fireC()->IsSteered());
    EXPECT_EQ(follower->targets[0].Get(), &fireC()->gameObject());
    EXPECT_EQ(button->color, (ef::Color{1, 0, 0, 1}));
}

TEST_F(FlowLifeTest, ALevelMayStartWithTheIceCharacter) {
    // The starting state must match what a swap to the ice character would give, though no swap is
    // made here.
    specs[2].fireSteered = false;
    Play(2);
    EXPECT_TRUE(iceC()->IsSteered());
    EXPECT_TRUE(iceC()->arrow->activeSelf());
    EXPECT_FALSE(fireC()->arrow->activeSelf());
    EXPECT_EQ(
        ef::Camera::main()->gameObject().GetComponent<ef::CameraFollower2D>()->targets[0].Get(),
        &iceC()->gameObject());
}

TEST_F(FlowLifeTest, LeavingTheLevelLeavesTheFireCharacterSteered) {
    Play(2);
    // Swapping first makes the answer false, so the true after the scene change cannot be a
    // leftover of the start.
    flow()->Swap();
    EXPECT_FALSE(GameManager::FireSteered());
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    EXPECT_TRUE(GameManager::FireSteered()) << "a scene without a level flow steers the fire one";
}

// --- death and revive ----------------------------------------------------------------------------

TEST_F(FlowLifeTest, DeathWithoutHeartsOpensTheRevivePageAndReviveResumes) {
    GameConfig::SetHeart(0);
    Play(2);
    // Laid over the fire character's start, so it dies without having to move.
    Zone(scene(), "Water", "watter", {kFireStart, 0.5f}, {1, 1});
    Seconds(0.5f);
    EXPECT_TRUE(fireC()->isDead);
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_EQ(page(), "RevivePage");

    Seconds(2);  // the page waits
    EXPECT_TRUE(fireC()->isDead);

    flow()->Revive();  // the revive by video
    EXPECT_FALSE(fireC()->isDead);
    // The ice character never died here; reviving must leave it alive as well.
    EXPECT_FALSE(iceC()->isDead);
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_EQ(page(), "GamePage");
}

TEST_F(FlowLifeTest, ALevelWithoutARevivePageIsGivenUpRatherThanFrozen) {
    specs[2].extra = [](ef::Scene& s) {
        auto& list = s.FindObjectOfType<UIManager>()->pages;
        // Takes the page out of the manager's list. With no page to answer, a stopped clock would
        // leave the player no way on, so the level ends as lost, at the home scene, with the time
        // scale back at 1.
        std::erase_if(list, [](const Page& p) { return p.name == "RevivePage"; });
    };
    GameConfig::SetHeart(0);
    Play(2);
    Zone(scene(), "Water", "watter", {kFireStart, 0.5f}, {1, 1});
    Seconds(0.5f);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_TRUE(MainMenuFlags::isLose);
    EXPECT_EQ(ef::Time::TimeScale(), 1);
}

// --- checkpoints ---------------------------------------------------------------------------------

TEST_F(FlowLifeTest, ReviveAtOwnLastCheckpointOrTheOriginBeforeAny) {
    // Gives the level a checkpoint store, which keeps one point for each character: true asks for
    // the fire one's, false for the ice one's.
    specs[2].levelManager = true;
    GameConfig::SetHeart(0);
    Play(2);
    // The two zones have different tags, and both count for the ice character. It is taken to x 4
    // and then to x 1, so the point stored last is the one at 1, and the stored value is the
    // position of the zone itself.
    Zone(scene(), "CheckIce1", "CheckPointWater", {4, 0.5f}, {0.5f, 1});
    Zone(scene(), "CheckIce2", "CheckPointGeneralUse", {1, 0.5f}, {0.5f, 1});
    Steps(1);
    Teleport(iceC(), 4);
    Steps(3);
    EXPECT_EQ(LevelManager::Instance()->GetCheckPointPos(false), (ef::Vec3{4, 0.5f, 0}));
    Teleport(iceC(), 1);
    Steps(3);
    EXPECT_EQ(LevelManager::Instance()->GetCheckPointPos(false), (ef::Vec3{1, 0.5f, 0}))
        << "the second replaces the first";
    EXPECT_EQ(LevelManager::Instance()->GetCheckPointPos(true), (ef::Vec3{}))
        << "the other character's is untouched";

    Zone(scene(), "Fire", "Fire", {1, 0.5f}, {1, 1});  // the ice character dies in fire
    Zone(scene(), "Water", "watter", {kFireStart, 0.5f}, {1, 1});
    Seconds(0.5f);
    ASSERT_TRUE(iceC()->isDead);
    ASSERT_TRUE(fireC()->isDead);
    flow()->Revive();
    // Read straight after the revive, before another step runs, because the fire zone still covers
    // this point.
    EXPECT_EQ(iceC()->transform().position(), (ef::Vec3{1, 0.5f, 0}));
    EXPECT_NEAR(fireC()->transform().position().x, kFireStart, 0.3f)
        << "no checkpoint reached: its last safe ground, not the origin";
}

TEST_F(FlowLifeTest, WithoutACheckpointStoreTheCharacterRevivesAtItsLastSafeGround) {
    GameConfig::SetHeart(0);
    Play(2);
    // Lets the character stand on the ground for a while before the water appears, so that there
    // is a safe place to go back to.
    Steps(10);
    Zone(scene(), "Water", "watter", {kFireStart, 0.5f}, {1, 1});
    Seconds(0.5f);
    flow()->Revive();
    EXPECT_NEAR(fireC()->transform().position().x, kFireStart, 0.3f);
    EXPECT_NEAR(fireC()->transform().position().y, 1, 0.1f);
}

}  // namespace
}  // namespace ef::game::test
