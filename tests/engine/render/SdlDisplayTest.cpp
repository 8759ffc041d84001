// The display's event pump on SDL's dummy driver: events reach the listeners in order, and
// quit and focus turn into runtime calls.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Display.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::test {
namespace {

// Keeps the type of each event it receives, in order. It can also leave the listener list from
// inside its own callback, the case in which a dispatch loop could skip a neighbour or call a
// removed listener.
struct Recorder : SdlEventListener {
    std::vector<Uint32> types;
    Display* removeFrom = nullptr;  // removes itself on its first event
    void OnSdlEvent(const SDL_Event& e) override {
        types.push_back(e.type);
        if (removeFrom) {
            removeFrom->RemoveEventListener(this);
            removeFrom = nullptr;
        }
    }
};

// Shows that a focus change also reaches components in the scene, apart from the display's own
// onFocusChanged callbacks.
struct FocusLog : Component {
    EF_COMPONENT(FocusLog)
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
}

struct DisplayPump : ::testing::Test {
    Runtime rt;
    std::unique_ptr<Display> display;
    void SetUp() override {
        DisplayOptions o;
        o.allowHeadlessDriver = true;
        auto opened = Display::Open(o);
        // Skipping returns from SetUp with display still null and the test body does not run;
        // TearDown still does, hence its check.
        if (!opened) GTEST_SKIP() << opened.error();
        display = opened.take();
        rt.AddSystem(display.get(), Display::kSystemOrder);
        rt.scenes().Register(0, "Empty", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        // Opening the window can queue events of its own; they are dropped because the test
        // compares exact event lists.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (display) rt.RemoveSystem(display.get());
    }
};

TEST_F(DisplayPump, render_EventsReachListenersAndFocusPausesTheGame) {
    Recorder first, second;
    display->AddEventListener(&first);
    display->AddEventListener(&second);
    first.removeFrom = display.get();  // leaving during dispatch is safe
    auto* log = rt.scenes().activeScene()->CreateGameObject("Log")->AddComponent<FocusLog>();
    std::vector<bool> callbacks;
    display->onFocusChanged.push_back([&](bool f) { callbacks.push_back(f); });

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // A single frame pumps both queued events.
    rt.RunFrames(1);
    EXPECT_EQ(first.types, (std::vector<Uint32>{SDL_USEREVENT}));
    // second sits after first in the list and still gets the user event during which first left,
    // then the window event that first no longer sees.
    EXPECT_EQ(second.types, (std::vector<Uint32>{SDL_USEREVENT, SDL_WINDOWEVENT}));
    EXPECT_EQ(callbacks, (std::vector<bool>{false}));
    EXPECT_EQ(log->seen, (std::vector<bool>{false}));
    EXPECT_TRUE(rt.paused());
    EXPECT_FALSE(display->hasFocus());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // a repeat is no change
    rt.RunFrames(1);
    // Two gains were pushed but only one true is added, as listeners hear changes of state and not
    // raw events.
    EXPECT_EQ(callbacks, (std::vector<bool>{false, true}));
    EXPECT_FALSE(rt.paused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt.RunFrames(1);
    // SDL_QUIT only sets a request on the runtime; the frame itself completes normally.
    EXPECT_TRUE(rt.quitRequested());
    // second is a local and dies before the display does, so it has to be taken off the list;
    // first already removed itself.
    display->RemoveEventListener(&second);
}

}  // namespace
}  // namespace ef::test
