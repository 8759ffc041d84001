// The rewarded heart and magnet against the real services facade and the instant ad provider:
// the video is asked for through API.ShowReward, the reward comes only with a watched video,
// and the analytics queue holds what happened.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/MagnetItem.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace ef::game::test {
namespace {

class PickupVideoTest : public ServicesFixture {
  protected:
    // A rewarded item's trigger with its component, and a character body beside it.
    template <typename T>
    T* Item(ef::Vec2 at) {
        ef::GameObject* o = ef::GameObject::Create("Item");
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<ef::CircleCollider2D>()->SetTrigger(true);
        T* item = o->AddComponent<T>();
        // isAds is set before any frame has run. Tests should run a frame after this call and
        // before the first Touch, so that the item has started as a rewarded one.
        item->isAds = true;
        return item;
    }
    // The capsule has no offset here, so its centre is placed straight on `at`. The body is
    // destroyed while still inside the trigger instead of stepping out, and the frames the test
    // runs next let that take effect before another Touch.
    void Touch(ef::Vec2 at) {
        ef::GameObject* who = ef::GameObject::Create("Fire");
        who->tag = "Player";
        who->transform().SetPosition({at.x - 3, at.y, 0});
        who->AddComponent<ef::Rigidbody2D>()->SetGravityScale(0);
        who->AddComponent<ef::CapsuleCollider2D>()->SetSize({0.5f, 1});
        rt->RunFrames(1);
        who->transform().SetPosition({at.x, at.y, 0});
        rt->RunFrames(2);
        ef::GameObject::Destroy(who);
    }
    std::vector<std::string> VideoEvents() {
        std::vector<std::string> out;
        // Keeps only reward video events that have a parameter and writes the first one as
        // "Cancel=LiveInGame", for example. That parameter must hold a string, or std::get throws.
        for (const QueuedEvent& e : Queued())
            if (e.name == "RewardVideoAd" && !e.params.empty())
                out.push_back(e.params[0].name + "=" + std::get<std::string>(e.params[0].value));
        return out;
    }

    // As a member it is built after the base fixture, which supplies the runtime it needs, and is
    // destroyed before it.
    ef::PhysicsSystem physics{*rt};
};

TEST_F(PickupVideoTest, WatchedVideoGrantsTheHeartAndAClosedOneGrantsNothing) {
    StartFacade();
    HeartInGame* heart = Item<HeartInGame>({0, 0});
    rt->RunFrames(1);

    // Holding the video on screen gives the test a moment in which it is showing but not yet
    // rewarded, which is when it has to be closed.
    net->holdOnScreen = true;
    Touch({0, 0});
    RunSeconds(0.6f);  // the loading overlay, on real time
    ASSERT_TRUE(net->showing());
    net->Close();  // closed before the reward
    // These frames let the closing reach the heart before its state is checked.
    rt->RunFrames(2);
    EXPECT_TRUE(heart->gameObject().activeSelf());
    EXPECT_EQ(GameConfig::Heart(), 1);

    net->holdOnScreen = false;
    // The same heart is touched again, so this also proves that a closed video leaves it ready for
    // another try.
    Touch({0, 0});
    RunSeconds(0.6f);
    EXPECT_FALSE(heart->gameObject().activeSelf());
    EXPECT_EQ(GameConfig::Heart(), 1 + GameConfig::HeartAdReward);
    const std::vector<std::string> events = VideoEvents();
    // The events are searched rather than compared as a whole list, so other video events in the
    // queue do not matter.
    EXPECT_NE(std::find(events.begin(), events.end(), "Cancel=LiveInGame"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Completed=LiveInGame"), events.end());
}

TEST_F(PickupVideoTest, RewardedMagnetAddsTheRemoteMagnetTime) {
    // The default is changed before the facade starts, so that it becomes the value in use. The
    // assertion on gameRemote below confirms this first; otherwise a wrong magnet time could be
    // blamed on the pick-up.
    StartFacade([](API& a) { a.gameRemoteDF.MagnetTime = 45; });
    MagnetItem* magnet = Item<MagnetItem>({0, 0});
    rt->RunFrames(1);
    Touch({0, 0});
    RunSeconds(0.6f);
    EXPECT_FALSE(magnet->gameObject().activeSelf());
    ASSERT_EQ(api->gameRemote.MagnetTime, 45);
    // The magnet time starts at 0, so one reward gives exactly 45.
    EXPECT_EQ(GameConfig::MagnetTime(), 45);
    const std::vector<std::string> events = VideoEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Completed=MagnetGame"), events.end());
}

}  // namespace
}  // namespace ef::game::test
