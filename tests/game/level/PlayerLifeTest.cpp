// Elements, keys and checkpoints, death and the three ways back (heart, revive pet, revive
// page), and the victory walk into the door.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Renderer.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/level/CharacterPet.hpp"
#include "game/level/LevelManager.hpp"
#include "tests/game/level/PlayerFixture.hpp"

namespace ef::game::test {
namespace {

// A pet that writes down what its character asks of it.
class RecordingPet : public ef::Component, public CharacterPet {
    EF_COMPONENT(RecordingPet)
  public:
    // Filled in call order with repeats kept, so a test can compare the whole sequence and notice
    // an extra or misplaced request.
    std::vector<std::string> calls;
    void SetLayerMoveDoor(bool toLower) override { calls.push_back(toLower ? "behind" : "front"); }
    void SetPetMoveDoor() override { calls.push_back("toDoor"); }
    void StartRevivePlayer() override { calls.push_back("revive"); }
    void SetPetMove(bool v) override { calls.push_back(v ? "move" : "stop"); }
    void SetPetMoveRandom(bool v) override { calls.push_back(v ? "wander" : "stopWander"); }
    void SetGoDoor(bool v) override { calls.push_back(v ? "goDoor" : "noDoor"); }
};

// Counts the times its object (a page's panel) is shown.
class ShowCounter : public ef::Component {
    EF_COMPONENT(ShowCounter)
  public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// Adds to the level what a death needs around it: a checkpoint store, the interface the hearts fly
// on, the pages and a hazard. A test builds just the ones it wants, because a missing heart, pet
// or checkpoint is itself a case.
class PlayerLifeTest : public PlayerFixture {
  protected:
    // The level's checkpoint store.
    LevelManager* Checkpoints() {
        return scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    }
    GamePlayCanvasController* Interface() { return UnstartedInterfaceThatFlies(); }
    static int HeartsFlying(const GamePlayCanvasController* hud) {
        return Flying(hud, "HeartFake");
    }
    // The level's pages, "GamePage" and "RevivePage", as the level flow shows them; answers the
    // counter of the revive page's showings.
    ShowCounter* RevivePage() {
        ef::GameObject* canvas = scene().CreateGameObject("Canvas");
        auto* manager = canvas->AddComponent<UIManager>();
        // Set by the lambda below through its reference capture while the page list is built, so
        // it is non-null by the time it is returned.
        ShowCounter* counter = nullptr;
        auto page = [&](const char* name, const char* panelName) {
            Page p;
            p.name = name;
            ef::GameObject* panel = scene().CreateGameObject(panelName, &canvas->transform());
            // Hidden before the counter is added, so that setting up the page isn't counted as a
            // showing.
            panel->SetActive(false);
            p.panels = {panel->AddComponent<UIPanel>()};
            // The string_view compares the text; == on two const char* would compare addresses.
            if (std::string_view(name) == "RevivePage")
                counter = panel->AddComponent<ShowCounter>();
            return p;
        };
        manager->pages = {page("GamePage", "Game"), page("RevivePage", "Revive")};
        manager->pages[0].default_page = true;
        return counter;
    }

    // A hazard that falls on the character: a "black" trigger that appears on it, then breaks.
    void Hit(PlayerController* c) {
        // Centred 0.5 above the feet, which is the middle of the 1 m high capsule, so the overlap
        // doesn't depend on how the character stands on the ground.
        ef::GameObject* h = Zone("Spikes", "black", {X(c), Y(c) + 0.5f}, {0.4f, 0.4f});
        Steps(2);
        // Removed well before the revive, as the character often comes back on the very spot where
        // it died and would meet the hazard again.
        ef::GameObject::Destroy(h);
    }
    // Death at t = 0: the decision at 0.3 s, the heart flies from 0.8 s, back at 1.8 s.
    static constexpr float kBackAfter = 1.8f;
};

// One character against one element tag, and whether the touch is deadly.
struct ElementCase {
    bool fire;
    const char* tag;
    bool dies;
};

class ElementTest : public PlayerFixture, public ::testing::WithParamInterface<ElementCase> {};

// The element appears over a character that already stands on the ground. A deadly one must switch
// off its collider, renderer and control, make its body static and post a single death; its own
// element must leave it alive and visible.
TEST_P(ElementTest, DeadlyElementsKillAndTheOwnOneShelters) {
    const ElementCase& e = GetParam();
    Block("Ground", 0, 0, {20, 1});
    // The branches give unrelated pointer types, so one is cast to the common base and the other
    // then converts to it.
    PlayerController* c = e.fire ? static_cast<PlayerController*>(Character<FireController>({0, 0}))
                                 : Character<IceController>({0, 0});
    Steps(5);
    c->SetSortingOrder(false);  // in front, as the character prefab draws it
    Zone("Element", e.tag, {0, 0.5f}, {2, 1});
    Steps(2);
    EXPECT_EQ(c->isDead, e.dies);
    EXPECT_EQ(events.dead, e.dies ? 1 : 0);
    if (e.dies) {
        EXPECT_FALSE(c->col->enabled());
        EXPECT_FALSE(c->characterRenderer->enabled());
        EXPECT_EQ(c->m_Body2D->bodyType(), ef::RigidbodyType2D::Static);
        EXPECT_FALSE(c->canMove);
        EXPECT_EQ(core.Count(core.events, "Lv_Failed1"), 1);
        EXPECT_EQ(core.Count(core.sounds, "Die"), 1);
        // The checks below are for the survivors; a dead character's renderer is already off.
        return;
    }
    // Wading through its own element it stays in sight, drawn in front of the pool.
    EXPECT_FALSE(c->isDead);
    EXPECT_EQ(c->characterRenderer->sortingLayerName, "Ground");
    EXPECT_EQ(c->characterRenderer->sortingOrder, 1000);
}

// Both characters die from "black", and each dies from the other's element and survives its own.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementTest,
    ::testing::Values(ElementCase{true, "watter", true}, ElementCase{true, "Fire", false},
                      ElementCase{true, "black", true}, ElementCase{false, "Fire", true},
                      ElementCase{false, "watter", false}, ElementCase{false, "black", true}));

// The two characters stand 20 m apart, so a zone put on one never reaches the other and each
// result belongs to a single character.
TEST_F(PlayerLifeTest, KeysCheckpointsAndJetsByCharacter) {
    LevelManager* checkpoints = Checkpoints();
    Block("Ground", 0, 0, {40, 1});
    auto* fire = Character<FireController>({-10, 0});
    auto* ice = Character<IceController>({10, 0});
    Steps(5);
    for (PlayerController* c :
         {static_cast<PlayerController*>(fire), static_cast<PlayerController*>(ice)})
        for (const char* tag : {"KeyFire", "KeyIce"}) Zone(tag, tag, {X(c), 0.5f}, {1, 1});
    Steps(2);
    EXPECT_TRUE(fire->hasKey);
    EXPECT_TRUE(ice->hasKey);
    // Each checkpoint in turn under a character: the checkpoints records only the character's own
    // kind and the general one.
    struct Case {
        bool isFire;
        const char* tag;
        bool recorded;
    };
    for (const Case k :
         {Case{true, "CheckPointFire", true}, Case{true, "CheckPointWater", false},
          Case{true, "CheckPointGeneralUse", true}, Case{false, "CheckPointFire", false},
          Case{false, "CheckPointWater", true}, Case{false, "CheckPointGeneralUse", true}}) {
        PlayerController* c = k.isFire ? static_cast<PlayerController*>(fire) : ice;
        // Both are cleared for each row; otherwise a checkpoint recorded by an earlier row could
        // hide a missing or a wrong record.
        checkpoints->checkPointFire = checkpoints->checkPointWater = nullptr;
        ef::GameObject* zone = Zone(k.tag, k.tag, {X(c), 0.5f}, {1, 1});
        Steps(2);
        const ef::GameObject* got =
            (k.isFire ? checkpoints->checkPointFire : checkpoints->checkPointWater).Get();
        EXPECT_EQ(got == zone, k.recorded) << (k.isFire ? "fire at " : "ice at ") << k.tag;
        EXPECT_EQ((k.isFire ? checkpoints->checkPointWater : checkpoints->checkPointFire).Get(),
                  nullptr)
            << "the other character's checkpoint stays as it was";
        // The next row for this character puts its zone in the same place, so the old one goes
        // first and a step passes in between.
        ef::GameObject::Destroy(zone);
        Steps(1);
    }

    // Only its own key: a fresh ice character meeting the fire key stays without one.
    ice->hasKey = false;
    // 3 m to the side, clear of the 1 m wide key zones at the first spot, so the fire key is the
    // one key the ice character can touch there.
    Zone("OtherKey", "KeyFire", {X(ice) + 3, 0.5f}, {1, 1});
    ice->transform().SetPosition({X(ice) + 3, 0, 0});
    Steps(2);
    EXPECT_FALSE(ice->hasKey);

    // Character() made the ice character the steered one because it came last; without this the
    // jump would go to it.
    Steer(true);
    HoldJump(true);
    Steps(2);
    HoldJump(false);
    ASSERT_TRUE(fire->isJumping);
    // Placed at the character's present height, since it is in the air by now. Meeting the jet
    // must end both the jump and the fall state.
    Zone("Jet", "Jet", {X(fire), Y(fire) + 0.5f}, {1, 1});
    Steps(2);
    EXPECT_FALSE(fire->isJumping);
    EXPECT_FALSE(fire->isJumpDown);
}

// Runs the same test once for each character type. The base class depends on T, so the fixture's
// members have to be reached through this->, and Character needs the template keyword.
template <typename T>
class HeartReviveTest : public PlayerLifeTest {};
using BothCharacters = ::testing::Types<FireController, IceController>;
TYPED_TEST_SUITE(HeartReviveTest, BothCharacters);

// Follows one death paid for with a heart: the flight, the comeback at 1.8 s, the price, and the
// half second without control after it.
TYPED_TEST(HeartReviveTest, AHeartBringsTheCharacterBackAboveItsLastSafePoint) {
    GameConfig::SetHeart(2);
    GamePlayCanvasController* hud = this->Interface();
    this->Block("Ground", 0, 0, {20, 1});
    auto* c = this->template Character<TypeParam>({-3, 0});
    this->Steps(20);
    // hs is the last safe point: the character's x, with y 1 above the ground whose top is at 0.
    EXPECT_NEAR(c->hs.x, -3, 0.05f);
    EXPECT_NEAR(c->hs.y, 1, 0.02f);

    this->Hit(c);  // dies in the first of its two steps
    ASSERT_TRUE(c->isDead);
    // With 1/60 s steps this is 102 steps, and Hit has already run one step past the death. That
    // makes 103 of the 108 steps in 1.8 s, so the character must still be dead.
    this->Seconds(this->kBackAfter - 0.1f);
    EXPECT_TRUE(c->isDead);
    EXPECT_EQ(this->HeartsFlying(hud), 1) << "a heart flies to the character";
    // The heart in flight isn't paid for yet; the count drops to 1 with the revive.
    EXPECT_EQ(GameConfig::Heart(), 2);
    // Counts the steps still needed. Five are left by the sum above, the check allows six, and the
    // loop gives up after ten so that a failed revive can't hang the test.
    int waited = 0;
    while (c->isDead && waited++ < 10) this->Steps(1);
    EXPECT_LE(waited, 6) << "back 1.8 s after the death";
    EXPECT_FALSE(c->isDead);
    EXPECT_EQ(GameConfig::Heart(), 1);
    EXPECT_EQ(this->events.coins, 1);
    EXPECT_EQ(this->events.revived, 1);
    EXPECT_TRUE(c->reviveByPet) << "any revive uses up the pet's";
    EXPECT_NEAR(X(c), -3, 0.05f);
    EXPECT_GT(Y(c), 0.8f) << "put back 1 above the ground, then falls";
    EXPECT_TRUE(c->col->enabled());
    EXPECT_EQ(c->m_Body2D->bodyType(), ef::RigidbodyType2D::Dynamic);

    // 0.5 s without control: held input does nothing until then.
    this->HoldHorizontal(1);
    this->HoldJump(true);
    // Measured after the revive, so the distance covers just the time under held input.
    const float x0 = X(c);
    // Starts below any speed expected here, so the first step replaces it.
    float fastestUp = -100;
    // 0.46 s cuts down to 27 steps, or 0.45 s, which stays inside the 0.5 s lock.
    const int steps = static_cast<int>(0.46f / ef::Time::FixedDeltaTime());
    for (int i = 0; i < steps; ++i) {
        this->Steps(1);
        fastestUp = std::max(fastestUp, Vy(c));
    }
    // At 4 m/s the held input would have moved it 1.8 m in these 27 steps.
    EXPECT_NEAR(X(c), x0, 0.01f);
    // A jump would show up as about 7 m/s upwards; 0.5 leaves room for the landing.
    EXPECT_LE(fastestUp, 0.5f);
    // 12 more steps make 39 in all, about 9 of them after the lock. At 4 m/s that is 0.6 m, twice
    // what the check asks for.
    this->Seconds(0.2f);
    EXPECT_GT(X(c), x0 + 0.3f);
}

// Where a revive may put a character: the whole body on solid ground, its width from anything
// deadly. Ground x -5 .. 5 with its top at 0, a water zone beside it from x 5 to 7.
TEST_F(PlayerFixture, SafeGroundNeedsTheWholeBodyOnGroundAndAMarginFromHazards) {
    Block("Ground", 0, 0, {10, 1});
    // Spans x 10 to 14 on the ground layer, so it passes as ground and fails by its tag alone.
    Block("Poisoned", 12, 0, {4, 1}, "black");
    Zone("Water", "watter", {6, -0.4f}, {2, 0.8f});
    // Its top is at 0 like the ground's, but it is a trigger and not on the ground layer, so it
    // can't carry a character.
    Zone("Mist", "Untagged", {-20, -0.5f}, {4, 1});
    Steps(1);
    // Half the width is 0.25: feet at -4.7 reach to -4.95, still on the ground, while feet at -4.9
    // reach to -5.15, past its edge at -5.
    const BodyShape body{0.5f, 1.1f};
    const int ground = 1 << kGroundLayer;
    // The tags that kill the fire character, as in the element cases above.
    const std::vector<std::string_view> deadly{"watter", "black"};
    struct Case {
        const char* what;
        ef::Vec2 feet;
        bool safe;
    };
    for (const Case k : {
             Case{"the middle of the ground", {0, 0}, true},
             Case{"at the left edge, whole body on it", {-4.7f, 0}, true},
             Case{"half the body over the left edge", {-4.9f, 0}, false},
             Case{"exactly its width from the water", {5 - 0.25f - 0.5f, 0}, true},
             Case{"closer to the water than its width", {5 - 0.25f - 0.4f, 0}, false},
             Case{"in the air", {0, 1.0f}, false},
             Case{"on ground that kills", {12, 0}, false},
             Case{"on a trigger only", {-20, 0}, false},
         }) {
        SCOPED_TRACE(k.what);
        // The last argument is the margin, here one body width of 0.5. Feet at 4.25 end at 4.5,
        // just 0.5 from the water at x 5; feet at 4.35 leave 0.4 and fail.
        EXPECT_EQ(SafeGround::IsSafe(k.feet, body, ground, deadly, body.width), k.safe);
    }

    // The newest safe place wins and unsafe ones are passed over; with none, nothing is found
    // (the caller falls back to the last contact point).
    SafeGround history;
    // An empty history gives an empty result, not a default point.
    EXPECT_FALSE(history.Find(body, ground, deadly, body.width));
    history.Note({-3, 0});
    history.Note({1, 0});
    history.Note({1.05f, 0});  // closer than the spacing: replaces the newest place
    EXPECT_EQ(history.size(), 2u);
    // The body would end at 4.85, only 0.15 from the water. The place is still noted, as the check
    // for safety comes in Find, which then falls back to 1.05.
    history.Note({4.6f, 0});  // the pool's lip
    auto found = history.Find(body, ground, deadly, body.width);
    ASSERT_TRUE(found);
    EXPECT_FLOAT_EQ(found->x, 1.05f);
    // With nothing older to fall back to, the one unsafe place must not be returned.
    SafeGround onlyTheLip;
    onlyTheLip.Note({4.6f, 0});
    EXPECT_FALSE(onlyTheLip.Find(body, ground, deadly, body.width));
}

// A recorded checkpoint takes priority over the last safe ground, and an empty store leaves the
// choice to hs.
TEST_F(PlayerLifeTest, TheCheckpointStoreDecidesWhereTheCharacterComesBack) {
    LevelManager* checkpoints = Checkpoints();
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<FireController>({-6, 0});
    Steps(5);
    EXPECT_EQ(c->RevivePoint(), c->hs) << "a store with no checkpoint yet: the last safe ground";
    Zone("CheckPoint", "CheckPointFire", {-4, 0.5f}, {0.5f, 1});
    HoldHorizontal(1);
    // One second at 4 m/s carries it from -6 to about -2, well past the checkpoint at -4. Coming
    // back at -4 therefore can't be mistaken for coming back at the last safe ground.
    Seconds(1.0f);
    HoldHorizontal(0);
    ASSERT_TRUE(checkpoints->HasCheckPoint(true));
    Hit(c);
    Seconds(kBackAfter + 0.05f);
    EXPECT_FALSE(c->isDead);
    EXPECT_NEAR(X(c), -4, 0.01f);
}

// Two deaths with no hearts: the pet pays for the first, the second opens the revive page and
// stays a death until Revive is called.
TEST_F(PlayerLifeTest, WithoutHeartsThePetRevivesOnceThenTheRevivePageTakesOver) {
    GameConfig::SetHeart(0);
    GameConfig::SetSelectedPet(GameConfig::idPetRevive);
    // A reference to the counter's own field, so later reads see the showings that happen
    // meanwhile.
    const int& pageShown = RevivePage()->shown;
    GamePlayCanvasController* hud = Interface();
    Block("Ground", 0, 0, {20, 1});
    ef::GameObject* petObject = scene().CreateGameObject("Pet");
    auto* pet = petObject->AddComponent<RecordingPet>();
    // The pet is set through the layout callback, which runs while the character is still
    // inactive, so it is in place when the character wakes up.
    auto* c = Character<IceController>({0, 0}, [&](IceController& i) { i.pet = pet; });
    EXPECT_TRUE(petObject->activeSelf()) << "shown: a pet is selected";
    Steps(20);

    // The interface puts the pet beside the character's revive point.
    const auto petBesideRevivePoint = [&] {
        const ef::Vec3 at = petObject->transform().position();
        const ef::Vec3 revive = c->RevivePoint();
        return std::abs(at.x - (revive.x + GamePlayCanvasController::kPetReviveOffset.x)) < 1e-3f &&
               std::abs(at.y - (revive.y + GamePlayCanvasController::kPetReviveOffset.y)) < 1e-3f;
    };
    Hit(c);
    EXPECT_TRUE(petBesideRevivePoint());
    // At the death the pet is told to stop wandering and to stop moving; "move" and "revive"
    // follow with the comeback.
    EXPECT_EQ(pet->calls, (std::vector<std::string>{"stopWander", "stop"}));
    Seconds(kBackAfter - 0.1f);
    EXPECT_EQ(HeartsFlying(hud), 1) << "a heart flies from the pet";
    Seconds(0.1f);
    EXPECT_FALSE(c->isDead);
    EXPECT_EQ(pet->calls, (std::vector<std::string>{"stopWander", "stop", "move", "revive"}));
    EXPECT_EQ(GameConfig::Heart(), 0) << "the pet's revive costs no heart";
    EXPECT_EQ(pageShown, 0);

    Seconds(1.0f);
    // Moved away from the revive point, so that a second placement beside it would be noticed.
    petObject->transform().SetPosition({-5, 3, 0});
    Hit(c);
    // Just past the decision at 0.3 s, which now has neither a heart nor a pet to use.
    Seconds(0.35f);
    EXPECT_EQ(pageShown, 1);
    EXPECT_FALSE(petBesideRevivePoint()) << "the pet is spent";
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    // The page has stopped the game's time. It must run again, or the three seconds below would
    // pass without giving a late revive its chance.
    ef::Time::SetTimeScale(1);
    Seconds(3.0f);
    EXPECT_TRUE(c->isDead) << "only the revive page brings it back now";

    c->Revive();  // the revive by video
    EXPECT_FALSE(c->isDead);
    // One by the pet and one by the direct call.
    EXPECT_EQ(events.revived, 2);
}

// The pet's revive is used before any heart, and once per level: the first death leaves 3 hearts,
// the next two take one each.
TEST_F(PlayerLifeTest, WithHeartsAndThePetTheFirstDeathIsFree) {
    GameConfig::SetHeart(3);
    GameConfig::SetSelectedPet(GameConfig::idPetRevive);
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<FireController>({0, 0});
    Steps(20);
    std::vector<float> hearts;
    for (int death = 0; death < 3; ++death) {
        Hit(c);
        // One second beyond the comeback covers the half second without control and the landing
        // before the next hit.
        Seconds(kBackAfter + 1.0f);
        ASSERT_FALSE(c->isDead);
        hearts.push_back(GameConfig::Heart());
    }
    EXPECT_EQ(hearts, (std::vector<float>{3, 2, 1}));
}

// The first death spends the last heart and the character comes back; the second finds nothing to
// pay with and shows the page.
TEST_F(PlayerLifeTest, NoPetSelectedHidesThePetAndTheLastHeartGoesToTheRevivePage) {
    GameConfig::SetHeart(1);
    const int& pageShown = RevivePage()->shown;
    Steer(true);  // the level flow, which shows the revive page
    Block("Ground", 0, 0, {20, 1});
    ef::GameObject* petObject = scene().CreateGameObject("Pet");
    auto* pet = petObject->AddComponent<RecordingPet>();
    auto* c = Character<FireController>({0, 0}, [&](FireController& f) { f.pet = pet; });
    EXPECT_FALSE(petObject->activeSelf());
    Steps(20);
    Hit(c);
    Seconds(kBackAfter + 0.7f);
    EXPECT_EQ(GameConfig::Heart(), 0);
    Hit(c);
    Seconds(0.4f);
    EXPECT_EQ(pageShown, 1);
    EXPECT_TRUE(c->isDead);
}

// Walks through the whole sequence by the clock: a wait of 0.5 s, the walk to the door, a win
// animation with its sound, then the rise and the shrinking in the door. The pet follows and
// shrinks too.
TEST_F(PlayerLifeTest, VictoryWalksIntoTheDoorCelebratesAndShrinksIn) {
    const std::vector<std::string>& sounds = core.sounds;
    ef::GameObject* door = scene().CreateGameObject("FireCharacterDoor");
    door->transform().SetPosition({3, 0, 0});
    door->AddComponent<FireCharacterDoor>();  // its victory position: (3, -0.5)
    Block("Ground", 0, 0, {20, 1});
    ef::GameObject* arrow = scene().CreateGameObject("Arrow");
    ef::GameObject* petObject = scene().CreateGameObject("Pet");
    auto* pet = petObject->AddComponent<RecordingPet>();
    GameConfig::SetSelectedPet(0);
    auto* c = Character<FireController>({0, 0}, [&](FireController& f) {
        f.arrow = arrow;
        f.pet = pet;
    });
    Steps(10);

    c->OpenDoorrr();
    EXPECT_TRUE(c->isWin);
    EXPECT_FALSE(arrow->activeSelf());
    // Held away from the door, so that any reaction to input would show as a negative x.
    HoldHorizontal(-1);
    c->DelayMoveCenterDoor();
    Seconds(0.45f);
    EXPECT_NEAR(X(c), 0, 0.01f) << "input is ignored and the walk waits 0.5 s";
    // 0.8 s after the call: the wait is over and the character stands at the door's x.
    Seconds(0.35f);
    EXPECT_NEAR(X(c), 3, 0.01f);
    // The animation is picked from a list, so any of its entries will do.
    EXPECT_TRUE(std::find(CharacterState::Wins.begin(), CharacterState::Wins.end(), State(c)) !=
                CharacterState::Wins.end())
        << State(c);
    EXPECT_EQ(pet->calls.back(), "toDoor");
    Seconds(0.3f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "YeahMale"), 1)
        << "0.3 s after the celebration starts";

    Seconds(kWinSeconds + 3.1f);
    EXPECT_EQ(State(c), CharacterState::AirOn);
    EXPECT_FALSE(c->characterRenderer->enabled());
    EXPECT_NEAR(c->transform().localScale().x, 0.1f, 1e-3f);
    EXPECT_NEAR(Y(c), 0.65f, 0.03f) << "rose into the door with gravity off";
    EXPECT_EQ(c->m_Body2D->gravityScale(), 0);
    EXPECT_NEAR(petObject->transform().position().x, 3 - 0.2f, 1e-3f);
    EXPECT_NEAR(petObject->transform().localScale().x, 0.3f, 1e-3f);
    // Searched for in the whole list, because its place among the other calls isn't part of the
    // rule.
    EXPECT_NE(std::find(pet->calls.begin(), pet->calls.end(), "goDoor"), pet->calls.end());
}

// SetWinAnimation is called directly, without a door or a walk. The three checks at the end are
// the opposite of what entering the door does in the test above: renderer off, gravity 0 and the
// AirOn state.
TEST_F(PlayerLifeTest, AWinWithANewSkinCelebratesWithoutEnteringTheDoor) {
    GameConfig::SetNewSkinID(7);
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<IceController>({0, 0});
    Steps(10);
    c->OpenDoorrr();
    c->SetWinAnimation();
    // Five seconds, longer than the celebration and the entry take together in the door test, so
    // an entry that merely starts late would be caught too.
    Seconds(kWinSeconds + 4.0f);
    EXPECT_TRUE(c->characterRenderer->enabled());
    EXPECT_NE(c->m_Body2D->gravityScale(), 0);
    EXPECT_NE(State(c), CharacterState::AirOn);
}

TEST_F(PlayerLifeTest, WinAnimationsComeFromTheMagnetListWhileAMagnetRuns) {
    GameConfig::SetNewSkinID(1);  // stay outside the door
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<FireController>({0, 0});
    Steps(2);
    c->OpenDoorrr();
    std::set<std::string> plain, magnet;
    for (int i = 0; i < 60; ++i) {
        // Cleared before each pick, so the name read afterwards must come from this call; an empty
        // one left behind would fail the list check below.
        c->playerAnimationControl->currentAnimationState.clear();
        c->SetWinAnimation();
        plain.insert(State(c));
    }
    UnstartedInterface();  // the level's magnet runs on the interface
    // Set after the plain picks, so the same calls on the same character differ only by the
    // running magnet.
    GamePlayCanvasController::useMagnet = 10;
    for (int i = 0; i < 30; ++i) {
        c->playerAnimationControl->currentAnimationState.clear();
        c->SetWinAnimation();
        magnet.insert(State(c));
    }
    // The picks vary from run to run, so the test asks for more than five different names in 60
    // and not for a certain set.
    EXPECT_GT(plain.size(), 5u);
    for (const std::string& s : plain)
        EXPECT_NE(std::find(CharacterState::Wins.begin(), CharacterState::Wins.end(), s),
                  CharacterState::Wins.end());
    // The state keeps the bare name. The skeleton's animation for it carries the character's
    // prefix and the "_magnet" ending, as in "boy_win_1_magnet".
    EXPECT_EQ(magnet, (std::set<std::string>{"win_1", "win_2"}));
}

// A request made while running is refused and has to be made again once the character stands;
// after that the door animation holds against idle.
TEST_F(PlayerLifeTest, DoorAnimationWaitsForTheCharacterToStandStill) {
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<FireController>({0, 0});
    Steps(5);
    HoldHorizontal(1);
    Steps(5);
    c->SetDoorAnimation("door_1");
    EXPECT_FALSE(c->isDoor);
    HoldHorizontal(0);
    // Gives the character a few steps to come to rest before the second request.
    Steps(3);
    c->SetDoorAnimation("door_1");
    EXPECT_TRUE(c->isDoor);
    EXPECT_EQ(State(c), "door_1");
    Steps(5);
    EXPECT_EQ(State(c), "door_1") << "idle does not replace the door animation";
}

}  // namespace
}  // namespace ef::game::test
