// The two keys through real triggers: picked up by their own character only, what a pick-up
// sets off, and the interface's key shown at the end of the flight.
#include <gtest/gtest.h>

#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

struct KeyCase {
    bool fireKey;
    bool firePicker;
};

class KeyTest : public ElementFixture, public ::testing::WithParamInterface<KeyCase> {
  protected:
    // The level flow (unstarted: this level has no doors) with the interface's two keys, and
    // the level interface the keys fly into.
    void SetUp() override {
        GameManager* flow = UnstartedFlow(true);
        hudKeyFire = scene().CreateGameObject("HudKeyFire");
        hudKeyIce = scene().CreateGameObject("HudKeyIce");
        hudKeyFire->SetActive(false);
        hudKeyIce->SetActive(false);
        flow->keyFire = hudKeyFire;
        flow->keyIce = hudKeyIce;
        hud = UnstartedInterfaceThatFlies();
    }
    int Haptics() const { return logs.Count("haptic: MediumImpact"); }
    GamePlayCanvasController* hud = nullptr;
};

TEST_P(KeyTest, OnlyItsOwnCharacterPicksItUp) {
    const KeyCase& k = GetParam();
    Ground();
    // The key is made before the character, so its handler runs first in the contact's
    // dispatch and deactivates it before the character hears of it.
    ef::GameObject* key = k.fireKey ? Key<FireCharacterKey>(2) : Key<IceCharacterKey>(2);
    PlayerController* picker =
        k.firePicker ? static_cast<PlayerController*>(Character<FireController>({0, 0}))
                     : Character<IceController>({0, 0});
    Steps(3);
    MoveTo(picker, 2);
    Steps(3);
    const bool own = k.fireKey == k.firePicker;
    EXPECT_EQ(picker->hasKey, own);
    EXPECT_EQ(key->activeSelf(), !own) << "the other character leaves the key where it is";
    EXPECT_EQ(Played("KeyCollect"), own ? 1 : 0);
    EXPECT_EQ(Haptics(), own ? 1 : 0);
    EXPECT_EQ(Flying(hud, "KeyFireFake"), own && k.fireKey ? 1 : 0)
        << "each key flies to its own place on the interface";
    EXPECT_EQ(Flying(hud, "KeyIceFake"), own && !k.fireKey ? 1 : 0);
    Seconds(0.55f);
    EXPECT_EQ(hudKeyFire->activeSelf(), own && k.fireKey) << "and shows there when it lands";
    EXPECT_EQ(hudKeyIce->activeSelf(), own && !k.fireKey);
    if (!own) return;
    MoveTo(picker, 0);
    Steps(2);
    MoveTo(picker, 2);
    Steps(2);
    EXPECT_EQ(Played("KeyCollect"), 1) << "a key is picked up once";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(KeyCase{true, true}, KeyCase{true, false},
                                           KeyCase{false, false}, KeyCase{false, true}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                             return std::string(i.param.fireKey ? "FireKey" : "IceKey") +
                                    (i.param.firePicker ? "ByFire" : "ByIce");
                         });

TEST_F(ElementFixture, WithoutAnInterfaceFlightThePickedKeyShowsAtOnce) {
    Ground();
    FireDoor(-6);
    IceDoor(6);
    Key<FireCharacterKey>(2);
    Key<IceCharacterKey>(-2);
    fire = Character<FireController>({0, 0});
    ice = Character<IceController>({-4, 0});
    Flow();
    Steps(2);
    ASSERT_FALSE(hudKeyFire->activeSelf());
    ASSERT_FALSE(hudKeyIce->activeSelf());
    MoveTo(fire, 2);
    Steps(3);
    EXPECT_TRUE(hudKeyFire->activeSelf());
    EXPECT_FALSE(hudKeyIce->activeSelf());
    EXPECT_TRUE(logs.Contains("haptic: MediumImpact"));
}

}  // namespace
}  // namespace ef::game::test
