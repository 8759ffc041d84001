/*
 * Pins down how the event dispatcher behaves when its listener list changes: duplicates, removals,
 * listeners that throw, and listeners added, cleared or destroyed around a post. Probe components
 * write their labels into a shared list as they are called, so the order of calls can be compared
 * as a whole. Warnings and errors are checked through the captured log. The fixture resets the
 * dispatcher around each test, since its listeners are held for the whole process.
 */
#include <stdexcept>

#include "CoreFixture.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/EventDispatcherExtension.hpp"

namespace ef::game::test {
namespace {

// Points at the current fixture's list, because probes are created by AddComponent and have no
// other way to reach it. It is null outside a test's lifetime, so a probe must not be called then.
std::vector<std::string>* gCalls = nullptr;

// Offers one listener method for each behaviour under test: one that records, one that records and
// throws, and one that keeps its arguments.
class Probe : public ef::Component {
    EF_COMPONENT(Probe)
  public:
    std::string label;
    void OnEvent() { gCalls->push_back(label); }
    void OnFail() {
        // The entry is made before the throw, so the list shows that the listener did run; the
        // exclamation mark sets it apart from OnEvent.
        gCalls->push_back(label + "!");
        throw std::runtime_error("boom");
    }
    // The sender is kept as a plain pointer for comparison, while the parameter is copied so that
    // it can be inspected after the post has ended.
    void OnParam(ef::Component* sender, const std::any& param) {
        lastSender = sender;
        lastParam = param;
    }
    ef::Component* lastSender = nullptr;
    std::any lastParam;
};

class EventBus : public CoreFixture {
  protected:
    EventBus() {
        gCalls = &calls;
        LoadEmptyScene();
    }
    // Runs before the list is destroyed and before the base class takes down the runtime, so the
    // global never points at a dead list.
    ~EventBus() override { gCalls = nullptr; }

    Probe* MakeProbe(const std::string& label) {
        auto* p = scene().CreateGameObject(label)->AddComponent<Probe>();
        p->label = label;
        return p;
    }

    std::vector<std::string> calls;
};

using gamecore_EventBus = EventBus;

// MakeListener builds a new value on each call, so removal works by comparing and not by the
// object that was registered. From a, b, a the first match goes, which leaves b, a.
TEST_F(gamecore_EventBus, SameListenerTwiceCountsTwiceAndOneRemovalLeavesOne) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    EventDispatcher::RegisterListener(EventID::UpdateCoin, MakeListener(a, &Probe::OnEvent));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, MakeListener(b, &Probe::OnEvent));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, MakeListener(a, &Probe::OnEvent));
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    // Identity is target and method: b's listener and a's other method stay untouched.
    EventDispatcher::RemoveListener(EventID::UpdateCoin, MakeListener(a, &Probe::OnFail));
    EventDispatcher::RemoveListener(EventID::UpdateCoin, MakeListener(a, &Probe::OnEvent));
    calls.clear();
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    // Removing OnFail, which was never registered, stays quiet because the event still has
    // listeners. The warning is for an event with none at all.
    EXPECT_FALSE(logs.Contains(ef::log::Level::Warning, "RemoveListener"));
}

TEST_F(gamecore_EventBus, RemovingTheLastListenerRemovesTheEntryAndTheNextPostWarns) {
    Probe* a = MakeProbe("a");
    EventDispatcher::RegisterListener(EventID::PauseGame, MakeListener(a, &Probe::OnEvent));
    EventDispatcher::RemoveListener(EventID::PauseGame, MakeListener(a, &Probe::OnEvent));
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::PauseGame));

    EventDispatcher::PostEvent(EventID::PauseGame, a);
    EventDispatcher::RemoveListener(EventID::PauseGame, MakeListener(a, &Probe::OnEvent));
    // Counting exactly one of each also shows that the earlier, successful removal logged nothing.
    EXPECT_EQ(logs.Count("PostEvent, event : PauseGame, no listener for this event"), 1);
    EXPECT_EQ(logs.Count("RemoveListener, event : PauseGame, no listener found"), 1);
    EXPECT_TRUE(calls.empty());

    // The unnamed values print as their number.
    EventDispatcher::PostEvent(EventID::Unused9, a);
    EXPECT_TRUE(logs.Contains("PostEvent, event : 9, no listener for this event"));
}

// The failing listener is taken out in the middle of a post without b being skipped. The first
// post gives a, f!, b and the second only a, b, with a single error in the log.
TEST_F(gamecore_EventBus, AFailingListenerRunsOnceIsDroppedAndTheOthersStillRun) {
    Probe* a = MakeProbe("a");
    Probe* f = MakeProbe("f");
    Probe* b = MakeProbe("b");
    EventDispatcher::RegisterListener(EventID::Victory, MakeListener(a, &Probe::OnEvent));
    EventDispatcher::RegisterListener(EventID::Victory, MakeListener(f, &Probe::OnFail));
    EventDispatcher::RegisterListener(EventID::Victory, MakeListener(b, &Probe::OnEvent));
    EventDispatcher::PostEvent(EventID::Victory, nullptr);
    EventDispatcher::PostEvent(EventID::Victory, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "f!", "b", "a", "b"}));
    EXPECT_EQ(logs.Count("Error when PostEvent : Victory, message : boom"), 1);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Victory), 2);

    // A sole failing listener takes its event's entry with it.
    EventDispatcher::RegisterListener(EventID::WatchAd, MakeListener(f, &Probe::OnFail));
    EventDispatcher::PostEvent(EventID::WatchAd, nullptr);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::WatchAd));
}

// A post works through the listeners present when it began, and a post made by a listener runs to
// its end before the outer one goes on to the next.
TEST_F(gamecore_EventBus, ListenersAddedDuringAPostWaitAndNestedPostsFinishFirst) {
    Probe* late = MakeProbe("late");
    Probe* inner = MakeProbe("inner");
    Probe* b = MakeProbe("b");
    // A lambda cannot be compared as a method can, so the address of this variable and a number
    // serve as the listener's identity.
    int adder = 0;
    EventDispatcher::RegisterListener(
        EventID::SelectPet, MakeListener(&adder, 1, [&](ef::Component*, const std::any&) {
            calls.push_back("adder");
            // This registers late again on every post. The second post therefore calls it once,
            // for the registration made during the first, although two exist by the end.
            EventDispatcher::RegisterListener(EventID::SelectPet,
                                              MakeListener(late, &Probe::OnEvent));
            // The nested post is why inner stands between adder and b in the expected order.
            EventDispatcher::PostEvent(EventID::UpdateShopSkin, nullptr);
        }));
    EventDispatcher::RegisterListener(EventID::UpdateShopSkin,
                                      MakeListener(inner, &Probe::OnEvent));
    EventDispatcher::RegisterListener(EventID::SelectPet, MakeListener(b, &Probe::OnEvent));

    EventDispatcher::PostEvent(EventID::SelectPet, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "inner", "b"}));
    calls.clear();
    EventDispatcher::PostEvent(EventID::SelectPet, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "inner", "b", "late"}));
}

// Clearing takes effect at once, unlike adding: b was registered when the post began but is not
// called. The listener that clears is itself among those removed while it is still running.
TEST_F(gamecore_EventBus, ClearingFromInsideAPostStopsIt) {
    Probe* b = MakeProbe("b");
    int clearer = 0;
    EventDispatcher::RegisterListener(
        EventID::RevivePlayer, MakeListener(&clearer, 1, [&](ef::Component*, const std::any&) {
            calls.push_back("clear");
            EventDispatcher::ClearAllListener();
        }));
    EventDispatcher::RegisterListener(EventID::RevivePlayer, MakeListener(b, &Probe::OnEvent));
    EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
}

// The extension's free functions take the sender as their first argument and pass it on to the
// dispatcher.
TEST_F(gamecore_EventBus, TheExtensionPassesTheSenderAndTheParam) {
    Probe* listener = MakeProbe("l");
    Probe* sender = MakeProbe("s");
    RegisterListener(sender, EventID::BannerShowing, MakeListener(listener, &Probe::OnParam));
    PostEvent(sender, EventID::BannerShowing, std::any(true));
    EXPECT_EQ(listener->lastSender, sender);
    // The type is asserted first because any_cast throws on any other type.
    ASSERT_EQ(listener->lastParam.type(), typeid(bool));
    EXPECT_TRUE(std::any_cast<bool>(listener->lastParam));

    // Leaving out the parameter delivers an empty std::any, and it replaces the value kept from
    // the previous post.
    PostEvent(sender, EventID::BannerShowing);
    EXPECT_FALSE(listener->lastParam.has_value());
    RemoveListener(sender, EventID::BannerShowing, MakeListener(listener, &Probe::OnParam));
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::BannerShowing));
}

TEST_F(gamecore_EventBus, AListenerWhoseComponentIsGoneIsDroppedInsteadOfCalled) {
    Probe* gone = MakeProbe("gone");
    Probe* b = MakeProbe("b");
    EventDispatcher::RegisterListener(EventID::UpdateCoin, MakeListener(gone, &Probe::OnEvent));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, MakeListener(b, &Probe::OnEvent));
    ef::GameObject::Destroy(&gone->gameObject());
    // The destruction is completed by running a frame; the listener itself is never removed by
    // hand.
    rt->RunFrames(1);

    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    // A dead target is reported in the same form as an exception from a listener, and its entry is
    // dropped in the same way, so b still runs and is the one left.
    EXPECT_TRUE(logs.Contains(
        "Error when PostEvent : UpdateCoin, message : the listener's target has been destroyed"));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateCoin), 1);
}

}  // namespace
}  // namespace ef::game::test
