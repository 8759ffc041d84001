// The mechanisms through their shipped prefabs in a small headless level: gate buttons (shared,
// timed, silent), the turning button, the lever, the rope elevator pair and the carrying
// platforms; and the same moves at 30 and at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/DynamicBox.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "game/elements/CarryingPlatform.hpp"
#include "game/elements/FixedWheelController.hpp"
#include "game/elements/GateButton.hpp"
#include "game/elements/Lever.hpp"
#include "game/elements/RopeElevator.hpp"
#include "game/elements/RotateItemButton.hpp"
#include "game/elements/TimedGateButton.hpp"
#include "game/level/OperatedElements.hpp"
#include "tests/game/elements/MechanismFixture.hpp"

namespace ef::game::test {
namespace {

TEST_F(MechanismTest, TwoSharedButtonsMoveEveryGateAndALeavingTagClearsOnlyItsFlag) {
    auto* a = ButtonWithGate<GateButton>("GateButton", 2, 4);
    auto* b = ButtonWithGate<GateButton>("GateButton", 10, 12);
    fire = Character<FireController>({2, 0});
    Seconds(1);
    EXPECT_NEAR(Y(a->Rope), 2, 0.05f) << "1 unit per second";
    EXPECT_NEAR(Y(b->Rope), 2, 0.05f) << "standing on one button moves the other's gate too";
    EXPECT_NEAR(Y(a->nutbam), 0.07f, 1e-3f) << "the cap is down";
    EXPECT_EQ(Played(PressureButton::kPressSound), 2) << "each button whose gate moves sounds";
    EXPECT_TRUE(OperatedElements::Has("GateButton"));

    ice = Character<IceController>({10, 0});
    Steps(2);
    MoveTo(fire, 7);  // off button A while the ice character stays on B
    Seconds(1.5f);
    EXPECT_FALSE(GateButton::Shared().down1);
    EXPECT_TRUE(GateButton::Shared().down2);
    EXPECT_NEAR(Y(a->Rope), 3, 1e-3f);
    MoveTo(ice, 7.5f);
    Seconds(3);
    EXPECT_NEAR(Y(a->Rope), 1, 1e-3f) << "both gone: the gates close";
    EXPECT_NEAR(Y(b->Rope), 1, 1e-3f);
    EXPECT_NEAR(Y(a->nutbam), 0.17f, 1e-3f);
}

TEST_F(MechanismTest, ABoxKeepsAGateOpenAndAGateAlreadyThereMakesNoPressSound) {
    auto* timed = ButtonWithGate<TimedGateButton>("TimedGateButton", 2, 4);
    timed->deNut = nullptr;  // plain mode: per-button flags, the gate follows the button
    Crate({2, 0.5f});
    Seconds(3);
    EXPECT_TRUE(timed->flags().down3);
    EXPECT_NEAR(Y(timed->Rope), 3, 1e-3f);
    EXPECT_EQ(Played(PressureButton::kPressSound), 1);

    // A gate within 0.1 of its pressed anchor: pressing makes no sound.
    auto* near = ButtonWithGate<GateButton>("GateButton", 8, 9);
    near->Rope->transform().SetPosition({9, 2.95f, 0});
    sounds.clear();
    fire = Character<FireController>({8, 0});
    Steps(5);
    EXPECT_TRUE(near->down());
    EXPECT_EQ(Played(PressureButton::kPressSound), 0);
}

TEST_F(MechanismTest, ATimedButtonHoldsBothGatesOpenForItsTimeThenReturnsBoth) {
    auto* b = ButtonWithGate<TimedGateButton>("TimedGateButton", 2, 4);
    b->Rope2 = Place("Gate", {6, 1});
    b->pos1_2 = Anchor("Gate2Down", {6, 1});
    b->pos2_2 = Anchor("Gate2Up", {6, 3});
    ASSERT_TRUE(b->timed());
    fire = Character<FireController>({2, 0});
    Seconds(2.2f);
    EXPECT_NEAR(b->t, b->timeOpen, 1e-4f);
    EXPECT_NEAR(b->deNut->transform().localScale().x, 1, 1e-4f) << "the time bar is full";
    MoveTo(fire, 10);
    Seconds(2);
    EXPECT_NEAR(Y(b->Rope), 3, 1e-3f) << "open while the time runs";
    EXPECT_NEAR(Y(b->Rope2), 3, 1e-3f);
    EXPECT_NEAR(b->t, 1, 0.05f);
    EXPECT_NEAR(b->deNut->transform().localScale().x, 1.0f / 3, 0.02f);
    Seconds(1.5f);  // empty after 3 s, then half a second of return
    EXPECT_EQ(b->t, 0);
    EXPECT_NEAR(Y(b->Rope), 2.5f, 0.05f);
    EXPECT_NEAR(Y(b->Rope2), 2.5f, 0.05f) << "the second gate returns too";
    Seconds(2);
    EXPECT_NEAR(Y(b->Rope2), 1, 1e-3f);
}

TEST_F(MechanismTest, TheTurningButtonTurnsItsItemOnlyWhilePressed) {
    ef::GameObject* o = Place("RotateItemButton", {2, 0});
    auto* b = o->GetComponent<RotateItemButton>();
    ef::GameObject* plank = Place("RotatingPlank", {6, 3});
    b->mainObj = plank;
    fire = Character<FireController>({2, 0});
    Steps(1);
    Seconds(1);
    EXPECT_NEAR(plank->transform().rotation(), 50, 1.5f) << "50 degrees per second";
    MoveTo(fire, 10);
    Seconds(1);
    const float stopped = plank->transform().rotation();
    Seconds(1);
    EXPECT_EQ(plank->transform().rotation(), stopped);
    EXPECT_EQ(Played(PressureButton::kPressSound), 1);
}

TEST_F(MechanismTest, ALeverSlidesItsGateAndSoundsOnlyWhenPushedFast) {
    ef::GameObject* o = Place("Lever", {4, 0});
    o->transform().SetRotation(20);  // leaning left: the gate is at pos2
    auto* lever = o->GetComponent<Lever>();
    lever->Rope = Place("Gate", {8, 3});
    lever->pos1 = Anchor("GateDown", {8, 1});
    lever->pos2 = Anchor("GateUp", {8, 3});
    Seconds(1);
    EXPECT_NEAR(o->transform().rotation(), 35, 1) << "it falls against its limit";
    EXPECT_NEAR(Y(lever->Rope), 3, 1e-3f);

    // Pushed over slowly: the gate goes down without a sound.
    auto* body = lever->body2D.Get();
    lever->canSound = true;
    for (int i = 0; i < 200 && o->transform().rotation() > -30; ++i) {
        body->SetAngularVelocity(-60);  // about 0.6 units per second at the handle's centre
        Steps(1);
    }
    EXPECT_LT(o->transform().rotation(), -30);
    Seconds(2.5f);
    EXPECT_NEAR(Y(lever->Rope), 1, 1e-3f);
    EXPECT_EQ(Played(Lever::kSound), 0);

    // A character running into it arms the sound; pushed back fast, it plays once.
    fire = Character<FireController>({5.5f, 0});
    HoldHorizontal(-1);
    for (int i = 0; i < 50 && lever->canSet; ++i) Steps(1);
    HoldHorizontal(0);
    EXPECT_FALSE(lever->canSet) << "the touch armed it";
    MoveTo(fire, 10);
    for (int i = 0; i < 20; ++i) {
        body->SetAngularVelocity(300);
        Steps(1);
    }
    Seconds(1);
    EXPECT_EQ(Played(Lever::kSound), 1);
    EXPECT_TRUE(OperatedElements::Has("Lever"));
}

// An elevator pair: platforms at x = 3 and 9, hung from wheels at y = 6; the platforms start
// at y = 2.
class ElevatorTest : public MechanismTest {
  protected:
    void SetUp() override {
        ef::GameObject* lw = Place("FixedWheel", {3, 6});
        ef::GameObject* rw = Place("FixedWheel", {9, 6});
        lw->GetComponent<FixedWheelController>()->isLeft = true;
        lw->GetComponent<FixedWheelController>()->fixedWheelRight = rw;
        left = Place("RopeElevator", {3, 2})->GetComponent<RopeElevator>();
        right = Place("RopeElevator", {9, 2})->GetComponent<RopeElevator>();
        left->fixedWheel = lw;
        right->fixedWheel = rw;
        left->siblingRopeElevator = right;
        right->siblingRopeElevator = left;
    }
    float LeftY() const { return left->transform().position().y; }
    RopeElevator* left = nullptr;
    RopeElevator* right = nullptr;
};

TEST_F(ElevatorTest, TheHeavierSideGoesDownAndTheOtherUpUntilTheGround) {
    Steps(5);
    EXPECT_EQ(LeftY(), 2) << "equal weights move nothing";
    ef::GameObject* crate = Crate({3, 2.8f});
    Seconds(0.5f);
    EXPECT_NEAR(left->SumWeight(), 1, 1e-4f);
    EXPECT_EQ(crate->transform().parent(), &left->transform()) << "a rider is the platform's child";
    Seconds(0.5f);
    // 0.02 per frame at 60 frames per second: 1.2 units per second.
    EXPECT_LT(LeftY(), 1.6f);
    EXPECT_NEAR(LeftY() + right->transform().position().y, 4, 1e-3f);
    // The rope follows: the left wheel's links moved left by as much as its platform went down
    // (the first one round the 6-unit belt to its far end), only those over the span show, and
    // on the risen side only the links still below their wheel.
    auto* wheel = left->fixedWheel->GetComponent<FixedWheelController>();
    const float drop = 2 - LeftY();
    EXPECT_NEAR(wheel->chains[0]->transform().position().x, 3 - drop + 6, 0.05f);
    EXPECT_NEAR(wheel->chains[5]->transform().position().x, 3 + 1.5f - drop, 0.05f);
    for (const auto& link : wheel->chains) {
        const float x = link->transform().position().x;
        EXPECT_EQ(link->activeSelf(), x >= 3 && x <= 9) << x;
    }
    for (const auto& link : right->chains)
        EXPECT_EQ(link->activeSelf(), link->transform().position().y < 6);
    Seconds(2);
    EXPECT_NEAR(LeftY() - 0.15f, 0, 0.1f) << "stopped on the ground";
    EXPECT_TRUE(OperatedElements::Has("RopeElevator"));

    // The crate destroyed while riding: its contact ends and its weight goes.
    ef::GameObject::Destroy(crate);
    Steps(2);
    EXPECT_EQ(left->SumWeight(), 0);
}

TEST_F(ElevatorTest, ABlockedSideStopsThePairButTheFireCharacterAndStonesDoNot) {
    struct Case {
        const char* tag;
        bool moves;
    };
    for (const Case& c : {Case{"Untagged", false}, Case{"Stone", true}, Case{"Player", true}}) {
        SCOPED_TRACE(c.tag);
        // Something resting right over the rising platform (on the ground layer).
        ef::GameObject* lid = Block("Lid", 9, 2.21f + 0.3f, {1, 0.3f}, c.tag);
        ef::GameObject* crate = Crate({3, 2.8f});
        Seconds(0.5f);
        EXPECT_EQ(LeftY() < 1.9f, c.moves) << LeftY();
        ef::GameObject::Destroy(crate);
        ef::GameObject::Destroy(lid);
        Steps(2);
        left->transform().SetPosition({3, 2, 0});
        right->transform().SetPosition({9, 2, 0});
        Steps(2);
    }
}

TEST_F(ElevatorTest, APlatformRestingOnTheGroundStaysThereWhenLoaded) {
    // The left platform's bottom lies exactly on a block's top, as a map places it on a floor.
    Block("Floor", 3, 2 - 0.15f, {2, 1}, "Ground");
    Steps(2);
    ef::GameObject* crate = Crate({3, 2.8f});
    Seconds(1);
    EXPECT_NEAR(LeftY(), 2, 1e-3f) << "the floor holds it";
    EXPECT_NEAR(right->transform().position().y, 2, 1e-3f);
    ef::GameObject::Destroy(crate);
}

TEST_F(ElevatorTest, TheSameWeightMovesThePairAsFarAt30As60FramesPerSecond) {
    auto runAt = [&](double frameTime) {
        left->transform().SetPosition({3, 2, 0});
        right->transform().SetPosition({9, 2, 0});
        left->sumWeight = 2;  // as if a rider were on it
        for (int i = 0; i < static_cast<int>(0.5 / frameTime + 0.5); ++i) rt->Frame(frameTime);
        left->sumWeight = 0;
        return LeftY();
    };
    const float at60 = runAt(1.0 / 60);
    const float at30 = runAt(1.0 / 30);
    EXPECT_NEAR(at60, 2 - 0.6f, 0.03f);
    EXPECT_NEAR(at30, at60, 0.03f);
}

TEST_F(MechanismTest, ACarryingPlatformCarriesWhatLandsOnItAndTheFireOneOnlyTheFireCharacter) {
    ef::GameObject* any = Place("MovingPlatform", {3, 1});
    ef::GameObject* fireOnly = Place("FirePlatform", {9, 1});
    ef::GameObject* crate = Crate({3.6f, 1.7f});
    ef::GameObject* loose = Crate({9, 1.7f});
    fire = Character<FireController>({8.4f, 1.15f});
    Seconds(0.5f);
    EXPECT_EQ(crate->transform().parent(), &any->transform());
    EXPECT_EQ(loose->transform().parent(), nullptr) << "the fire platform lets the box be";
    EXPECT_EQ(fire->transform().parent(), &fireOnly->transform());
    for (int i = 0; i < 50; ++i) {  // both platforms rise 1 unit in 1 s
        any->transform().Translate({0, 0.02f, 0});
        fireOnly->transform().Translate({0, 0.02f, 0});
        Steps(1);
    }
    EXPECT_NEAR(crate->transform().position().y, 2.65f, 0.05f);
    EXPECT_NEAR(fire->transform().position().y, 2.15f, 0.05f);

    // Taken off the platform, the box keeps where it is in the world.
    crate->GetComponent<ef::Rigidbody2D>()->SetPosition({6, 0.5f});
    Steps(3);
    EXPECT_NE(crate->transform().parent(), &any->transform());
    EXPECT_NEAR(crate->transform().position().x, 6, 0.05f);
}

TEST_F(MechanismTest, ARideCountsAsOperatedWhenTheCharacterWasMadeBeforeThePlatform) {
    // Made first, the character hears the landing first and parents itself to the platform.
    OperatedElements::Clear();
    fire = Character<FireController>({3, 1.15f});
    ef::GameObject* platform = Place("MovingPlatform", {3, 1});
    Seconds(0.5f);
    EXPECT_EQ(fire->transform().parent(), &platform->transform());
    EXPECT_TRUE(OperatedElements::Has("CarryingPlatform"));
}

// The fixture map: a gate button with its gate and anchors, and an elevator pair under its
// wheels, linked as a designer links them in Tiled.
class MechanismMapTest : public MechanismTest {
  protected:
    static nlohmann::json Map() { return FixtureMap("mechanisms.tmj"); }
    // Builds `map` (written under `file`) as scene 41; the load's error, empty on success.
    std::string Load(const nlohmann::json& map, const std::string& file) {
        if (std::string error = BuildMap(map, file, 41, "Mechanisms"); !error.empty()) return error;
        scene().CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
        return {};
    }
    static nlohmann::json& Object(nlohmann::json& map, int id) { return MapObject(map, id); }
    static void SetRef(nlohmann::json& map, int id, const std::string& property, int target) {
        for (auto& p : Object(map, id)["properties"])
            if (p["name"] == property) p["value"] = target;
    }
    static void Drop(nlohmann::json& map, int id, const std::string& property) {
        DropProperty(map, id, property);
    }
};

TEST_F(MechanismMapTest, TheMapsLinksDriveTheGateAndTheElevatorPair) {
    ASSERT_EQ(Load(Map(), "mechanisms.tmj"), "");
    auto* button = scene().FindObjectOfType<GateButton>(true);
    ASSERT_TRUE(button && button->Rope && button->pos2);
    EXPECT_EQ(button->Rope->name, "Gate");
    auto* wheel = scene().FindObjectOfType<FixedWheelController>(true);
    ASSERT_TRUE(wheel);
    RopeElevator* left = nullptr;
    std::vector<RopeElevator*> lifts;
    scene().FindObjectsOfType(lifts, true);
    for (RopeElevator* e : lifts)
        if (e->gameObject().name == "LeftLift") left = e;
    ASSERT_TRUE(left && left->siblingRopeElevator);
    Steps(2);
    EXPECT_EQ(left->fixedWheelController->gameObject().name, "LeftWheel");
    EXPECT_NEAR(Y(button->Rope), 2, 1e-4f) << "placed, not swept in from the origin";

    fire = Character<FireController>({2, 1});
    Crate({9, 3.8f});
    Seconds(1);
    EXPECT_NEAR(Y(button->Rope), 3, 0.05f);
    EXPECT_LT(left->transform().position().y, 2.5f);
    EXPECT_GT(left->siblingRopeElevator->transform().position().y, 3.5f);
}

TEST_F(MechanismMapTest, AMissingOrWrongLinkRefusesTheMapNamingTheObjectAndTheProperty) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* object;
        const char* property;
    };
    const Case cases[] = {
        {"no gate", [](nlohmann::json& m) { Drop(m, 1, "Rope"); }, "Button", "\"Rope\""},
        {"no wheel", [](nlohmann::json& m) { Drop(m, 7, "fixedWheel"); }, "LeftLift",
         "\"fixedWheel\""},
        {"a gate for a wheel", [](nlohmann::json& m) { SetRef(m, 7, "fixedWheel", 2); }, "LeftLift",
         "\"fixedWheel\""},
        {"no item to turn", [](nlohmann::json& m) { Drop(m, 11, "mainObj"); }, "TurnButton",
         "\"mainObj\""},
        {"a lever's gate without its far anchor", [](nlohmann::json& m) { Drop(m, 15, "pos2"); },
         "Lever", "\"pos2\""},
        {"a gate for the sibling",
         [](nlohmann::json& m) { SetRef(m, 8, "siblingRopeElevator", 2); }, "RightLift",
         "\"siblingRopeElevator\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json map = Map();
        c.edit(map);
        const std::string error = Load(map, "bad_mechanisms.tmj");
        EXPECT_NE(error.find("bad_mechanisms.tmj"), std::string::npos) << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << error;
        EXPECT_NE(error.find(c.property), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ef::game::test
