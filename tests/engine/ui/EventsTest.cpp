/*
 * Drives simulated pointers through the fixture's input queue and checks which UI callbacks ran,
 * and in what order. Listeners append strings to a vector local to the test, so one comparison
 * covers the receiver, the order and the absence of extra calls. Fed events take effect only when
 * a frame runs, which Tap does itself and which the tests using Down, Move and Up do by calling
 * Frame. Hit testing depends on the last painted sibling, canvas sorting order, masks and raycast
 * flags, and each test varies some of these while the pointer position stays inside known
 * rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectMask.hpp"

namespace ef::test {
namespace {

using ui_Events = UiFixture;

// Records the events its object receives, tagged with the object's name.
struct Probe : Component, ui::IPointerDownHandler, ui::IPointerUpHandler, ui::IPointerClickHandler {
    EF_COMPONENT(Probe)
    std::vector<std::string>* log = nullptr;
    // The handlers dereference log directly, so a test has to assign it right after AddComponent,
    // before a pointer event can reach the object.
    void OnPointerDown(const ui::PointerEventData&) override { log->push_back(name() + " down"); }
    void OnPointerUp(const ui::PointerEventData& e) override {
        log->push_back(name() + (e.canceled ? " cancel" : " up"));
    }
    void OnPointerClick(const ui::PointerEventData&) override { log->push_back(name() + " click"); }
};

TEST_F(ui_Events, ClickHandlersRunInOrderOnTheTopmostElement) {
    std::vector<std::string> calls;
    // Below spans x 100 to 300 and y 100 to 200, Above spans x 150 to 350 and y 120 to 220. The
    // point (160, 130) therefore lies in both, while (110, 110) lies only in Below.
    ui::Button* below = MakeButton("Below", root, 100, 100, 200, 100);
    ui::Button* above = MakeButton("Above", root, 150, 120, 200, 100);  // later sibling: on top
    below->onClick.AddListener([&] { calls.push_back("below"); });
    above->onClick.AddListener([&] { calls.push_back("above 1"); });
    // AddListener returns a handle that picks out this one registration, so removing it later
    // leaves the first and third listeners in their original order.
    const auto second = above->onClick.AddListener([&] { calls.push_back("above 2"); });
    above->onClick.AddListener([&] { calls.push_back("above 3"); });

    Tap(Px(160, 130));  // where both overlap
    EXPECT_EQ(calls, (std::vector<std::string>{"above 1", "above 2", "above 3"}));

    calls.clear();
    above->onClick.RemoveListener(second);
    Tap(Px(110, 110));  // only the lower one is here
    Tap(Px(160, 130));
    EXPECT_EQ(calls, (std::vector<std::string>{"below", "above 1", "above 3"}));

    // A listener that clears the list still lets this click's other listeners run.
    calls.clear();
    // The two listeners that remain from the earlier part must go first, or they would show up in
    // the next comparison.
    above->onClick.RemoveAllListeners();
    above->onClick.AddListener([&] {
        calls.push_back("clearing");
        above->onClick.RemoveAllListeners();
    });
    above->onClick.AddListener([&] { calls.push_back("after"); });
    // The first tap yields both strings although the list is emptied while it is being run. The
    // second tap finds no listeners and adds nothing, so two entries are expected and not four.
    Tap(Px(160, 130));
    Tap(Px(160, 130));
    EXPECT_EQ(calls, (std::vector<std::string>{"clearing", "after"}));
}

TEST_F(ui_Events, AClickNeedsPressAndReleaseOnTheSameElement) {
    std::vector<std::string> calls;
    // The button pointer is captured by value because the loop variable is gone by the time a
    // click arrives, while calls outlives both taps.
    for (auto* b : {MakeButton("A", root, 0, 0, 100, 100), MakeButton("B", root, 200, 0, 100, 100)})
        b->onClick.AddListener([&calls, b] { calls.push_back(b->name()); });

    Down(0, Px(50, 50));
    // This frame makes the press take effect on A before the pointer moves, so press and release
    // are handled in different frames. The second half of the test feeds its whole gesture into
    // one frame instead.
    Frame();
    Move(0, Px(250, 50));
    Up(0, Px(250, 50));
    Frame();
    EXPECT_TRUE(calls.empty()) << "pressed on A, released on B";

    Down(0, Px(50, 50));
    // (500, 500) is outside both buttons, and (60, 40) is inside A again. Only the elements under
    // the press and the release decide, not the path between them.
    Move(0, Px(500, 500));  // wanders off and comes back before lifting
    Move(0, Px(60, 40));
    Up(0, Px(60, 40));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

// Both buttons fill the same square and the cover is the later sibling, so its flags alone decide
// whether it gets the click, swallows it or lets it through.
TEST_F(ui_Events, WhatCatchesThePointer) {
    std::vector<std::string> calls;
    ui::Button* base = MakeButton("Base", root, 0, 0, 400, 400);
    base->onClick.AddListener([&] { calls.push_back("base"); });
    ui::Button* cover = MakeButton("Cover", root, 0, 0, 400, 400);
    cover->onClick.AddListener([&] { calls.push_back("cover"); });
    auto* coverImage = cover->gameObject().GetComponent<ui::Image>();
    auto* group = cover->gameObject().AddComponent<ui::CanvasGroup>();

    struct Case {
        const char* label;
        bool interactable, raycastTarget, groupInteractable, groupBlocks;
        const char* expected;  // nullptr: nothing clicked
    };
    // After the first row, each row turns off exactly one flag. The interactable flags leave the
    // cover in the way, so nobody is clicked, while the raycast flags take it out of hit testing,
    // so the base is clicked.
    const Case cases[] = {
        {"the cover is on top", true, true, true, true, "cover"},
        {"a non-interactable cover swallows the click", false, true, true, true, nullptr},
        {"a group that is not interactable swallows it too", true, true, false, true, nullptr},
        {"a cover that is no raycast target lets it through", true, false, true, true, "base"},
        {"a group that does not block lets it through", true, true, true, false, "base"},
    };
    for (const Case& c : cases) {
        // All four flags are written for every row, so nothing carries over from the row before.
        cover->interactable = c.interactable;
        coverImage->raycastTarget = c.raycastTarget;
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.groupBlocks;
        calls.clear();
        Tap(Px(200, 200));
        // A null expectation needs its own branch because a std::string cannot be built from a
        // null pointer.
        if (c.expected)
            EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.label;
        else
            EXPECT_TRUE(calls.empty()) << c.label;
    }

    cover->gameObject().SetActive(false);
    calls.clear();
    Tap(Px(200, 200));
    EXPECT_EQ(calls, std::vector<std::string>{"base"}) << "inactive elements are not hit";
}

TEST_F(ui_Events, HigherSortingOrderCanvasIsOnTopAndMasksClipHits) {
    std::vector<std::string> calls;
    ui::Canvas* overlay = MakeCanvas("Overlay", 5);
    auto* overlayRoot = overlay->gameObject().GetComponent<ui::RectTransform>();
    ui::Canvas* late = MakeCanvas("Late", 0);  // created later, but sorted below Overlay
    auto* lateRoot = late->gameObject().GetComponent<ui::RectTransform>();
    MakeButton("InLate", lateRoot, 0, 0, 300, 300)->onClick.AddListener([&] {
        calls.push_back("late");
    });

    // The overlay's button hangs out of a masked viewport: only its visible part is hit.
    ui::Image* viewport = Panel("Viewport", overlayRoot, 0, 0, 100, 300);
    // The viewport's own image is taken out of hit testing, so a tap on the overlay can only be
    // caught by the button inside it.
    viewport->raycastTarget = false;
    viewport->gameObject().AddComponent<ui::RectMask>();
    MakeButton("Clipped", viewport->gameObject().GetComponent<ui::RectTransform>(), 0, 0, 300, 300)
        ->onClick.AddListener([&] { calls.push_back("overlay"); });

    // The button is 300 wide but its viewport only 100. At x 50 it is visible and takes the tap;
    // at x 200 it is clipped, so the tap falls to the canvas below.
    Tap(Px(50, 50));
    Tap(Px(200, 50));
    EXPECT_EQ(calls, (std::vector<std::string>{"overlay", "late"}));
}

TEST_F(ui_Events, EventsBubbleToTheNearestHandlerAndPointersAreIndependent) {
    std::vector<std::string> log;
    ui::Image* card = Panel("Card", root, 0, 0, 400, 400);
    card->gameObject().AddComponent<Probe>()->log = &log;
    ui::Image* icon =
        Panel("Icon", card->gameObject().GetComponent<ui::RectTransform>(), 10, 10, 50, 50);
    (void)icon;
    ui::Image* other = Panel("Other", root, 600, 0, 100, 100);
    // Both probes write to the same log, which makes the order between the two pointers checkable
    // as well.
    other->gameObject().AddComponent<Probe>()->log = &log;

    Down(0, Px(20, 20));  // on the icon: it has no handler, its parent has
    Down(1, Px(650, 50));
    Frame();
    Up(1, Px(650, 50));
    Frame();
    // Pointer 0 is still held down here. Losing focus ends its press with the canceled flag set,
    // so Card gets a cancel and no click, while pointer 1 has already completed a normal click.
    Input::Feed(InputEvent::Focus(false));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Card down", "Other down", "Other up", "Other click",
                                             "Card cancel"}));
    EXPECT_TRUE(rt.paused());
}

}  // namespace
}  // namespace ef::test
