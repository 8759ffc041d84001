/*
 * Operates a slider, a paged scroll view, a dropdown and a toggle group with simulated fingers and
 * checks their values and change events. Each test builds its controls under the fixture's root,
 * at positions from which the touch points are worked out, and records events through listeners. A
 * touch takes effect when a frame runs; Tap needs no further Frame before its result is read. The
 * scroll tests share a fixture of their own, whose Swipe also waits for the page snap to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace ef::test {
namespace {

using ui_Controls = UiFixture;

TEST_F(ui_Controls, SliderFollowsPressAndDragWithinItsRange) {
    ui::Image* track = Panel("Track", root, 100, 100, 400, 40);
    auto* slider = track->gameObject().AddComponent<ui::Slider>();
    ui::RectTransform* fill =
        ui::RectTransform::Create("Fill", track->gameObject().GetComponent<ui::RectTransform>());
    // The slider shows its value by moving this rectangle's right anchor: a quarter of the range
    // gives an anchorMax.x of 0.25.
    slider->fillRect = fill;
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The track spans x 100 to 500, so 200 is a quarter along and the value is 10 + 0.25 * 10 =
    // 12.5.
    Down(3, Px(200, 120));  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);

    Move(3, Px(203, 500));  // a few pixels: no threshold for sliders, height does not matter
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 12.575f);
    Move(3, Px(900, 120));
    Up(3, Px(900, 120));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 20) << "clamped at the end of the track";

    slider->wholeNumbers = true;
    Tap(Px(333, 120));  // 58.25 % -> 15.825 -> 16
    EXPECT_FLOAT_EQ(slider->value(), 16);
    // One event per change of value: the release at the end of the drag adds none.
    EXPECT_EQ(changes, (std::vector<float>{12.5f, 12.575f, 20, 16}));

    slider->interactable = false;
    // The left end of the track would give 10, so an unchanged 16 shows that the touch was
    // ignored.
    Tap(Px(100, 120));
    EXPECT_FLOAT_EQ(slider->value(), 16);
}

class ui_Scroll : public UiFixture {
  protected:
    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* content = nullptr;
    std::vector<ui::Button*> pageButtons;
    std::vector<int> pageChanges;

    // A 400-unit viewport at x = 100 and three 400-unit pages side by side, each with a button.
    void SetUp() override {
        UiFixture::SetUp();
        ui::Image* viewport = Panel("Viewport", root, 100, 100, 400, 300);
        viewport->gameObject().AddComponent<ui::RectMask>();
        auto* vp = viewport->gameObject().GetComponent<ui::RectTransform>();
        content = ui::RectTransform::Create("Content", vp);
        // Anchored to the viewport's left edge with the pivot on the left, the content has x = 0
        // on the first page and -400 on the second. Vertically it stretches with the viewport, so
        // its height delta is 0.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {1200, 0};
        for (int i = 0; i < 3; ++i) {
            ui::RectTransform* page =
                Box("Page" + std::to_string(i), content, 400.0f * i, 0, 400, 300);
            pageButtons.push_back(MakeButton("Button", page, 100, 100, 200, 100));
        }
        scroll = viewport->gameObject().AddComponent<ui::ScrollRect>();
        scroll->content = content;
        scroll->snapToPages = true;
        scroll->onPageChanged.AddListener([this](int p) { pageChanges.push_back(p); });
        Frame();
    }

    // Moves the finger in equal steps with a frame after each, so the scroll view sees a
    // continuous drag and not one jump. The height of 250 is the middle of the viewport.
    void Swipe(float fromX, float toX, int steps = 4) {
        Down(0, Px(fromX, 250));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(0, Px(fromX + (toX - fromX) * i / steps, 250));
            Frame();
        }
        Up(0, Px(toX, 250));
        Frame(30);  // half a second: the snap is done
    }
};

TEST_F(ui_Scroll, SnapsToPagesOnRelease) {
    EXPECT_EQ(scroll->PageCount(), 3);
    EXPECT_EQ(scroll->CurrentPage(), 0);

    Swipe(450, 200);  // more than half a page to the left
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_FALSE(scroll->isSnapping());
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400);

    // 90 units is less than half a page, so the nearest page would still be the current one; the
    // swipe itself has to turn it.
    Swipe(450, 360);  // a short, deliberate swipe still turns the page
    EXPECT_EQ(scroll->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800);

    Swipe(200, 480);  // back, from the last page
    EXPECT_EQ(scroll->CurrentPage(), 1);

    Swipe(300, 270);  // under the swipe threshold: springs back
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400);

    // The finger travels 1750 units, more than the whole content is wide, yet the view must stop
    // at page 0.
    Swipe(150, 1900, 8);  // far past the first page: clamped to it
    EXPECT_EQ(scroll->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    // The swipe that sprang back is missing from the list, since the page did not change.
    EXPECT_EQ(pageChanges, (std::vector<int>{1, 2, 1, 0}));

    // The button's parent is the page. A page that is switched off no longer counts.
    pageButtons[2]->gameObject().transform().parent()->gameObject().SetActive(false);
    EXPECT_EQ(scroll->PageCount(), 2);
}

TEST_F(ui_Scroll, ASwipeDoesNotClickButATapDoes) {
    int clicks = 0;
    pageButtons[0]->onClick.AddListener([&] { ++clicks; });
    // The button covers x 200 to 400 on screen, so the press lands on it; the drag then takes the
    // finger over and the click must not follow.
    Swipe(300, 100);  // starts on the first page's button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroll->CurrentPage(), 1);

    // Passing false skips the animation, so the page is current at once; the frame after it lets
    // the layout follow before the tap.
    scroll->GoToPage(0, false);
    EXPECT_EQ(scroll->CurrentPage(), 0);
    Frame();
    Tap(Px(300, 250));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ui_Controls, DropdownOpensSelectsAndCloses) {
    ui::Image* box = Panel("Quality", root, 100, 800, 300, 60);
    auto* dropdown = box->gameObject().AddComponent<ui::Dropdown>();
    ui::RectTransform* caption =
        ui::RectTransform::Create("Caption", box->gameObject().GetComponent<ui::RectTransform>());
    caption->Stretch();
    dropdown->captionText = caption->gameObject().AddComponent<ui::Text>();
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Frame();
    // The first option is selected from the start and shown in the caption without any tap.
    EXPECT_EQ(dropdown->captionText->text, "Low");

    Tap(Px(250, 830));
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->listObject()->transform().childCount(), 3u);
    Frame();  // the list is laid out from the next frame on
    // Items hang below the box, 60 units each: "High" is the third row.
    Tap(Px(250, 800 - 60 * 2 - 30));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text, "High");
    Frame();
    // Closing the list is immediate, but its object is only gone after a frame.
    EXPECT_EQ(rt.scenes().activeScene()->Find("Dropdown List"), nullptr) << "the list is destroyed";

    Tap(Px(250, 830));
    Frame();
    // A tap elsewhere closes the list and keeps the selection.
    Tap(Px(1500, 300));  // outside the list
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);

    // There are three options, so 7 becomes index 2. That is already the value, so no further
    // event is sent.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the last option";
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(ui_Controls, ToggleGroupKeepsOneOn) {
    auto* group = root->gameObject().AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        ui::Image* img = Panel("Tab" + std::to_string(i), root, 100.0f + 200 * i, 100, 150, 80);
        auto* t = img->gameObject().AddComponent<ui::Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    // Switched on before the listener is added, and on another toggle, so it leaves no trace in
    // secondChanges.
    toggles[0]->SetIsOn(true);
    std::vector<bool> secondChanges;
    toggles[1]->onValueChanged.AddListener([&](bool on) { secondChanges.push_back(on); });
    Frame();

    Tap(Px(375, 140));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // Tapping the toggle that is on must change nothing, and it must not send an event either.
    Tap(Px(375, 140));
    EXPECT_TRUE(toggles[1]->isOn()) << "the group does not allow switching the last one off";
    Tap(Px(575, 140));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    // On at the first tap, off when the third toggle took over, and nothing from the tap between
    // them.
    EXPECT_EQ(secondChanges, (std::vector<bool>{true, false}));

    // With this set, the same tap that was refused before turns the last toggle off and leaves the
    // group without an active one.
    group->allowSwitchOff = true;
    Tap(Px(575, 140));
    EXPECT_EQ(group->ActiveToggle(), nullptr);
}

}  // namespace
}  // namespace ef::test
