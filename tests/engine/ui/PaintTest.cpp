/*
 * Runs whole frames and inspects the command list that the recording painter collects in place of
 * real drawing. The tests look at draw order, clip rectangles, alpha, text size and button tint.
 * Property changes become visible in the commands or in the image's tint only after the next Frame
 * call, so each change is followed by one.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"

namespace ef::test {
namespace {

using Cmd = ui::RecordingPainter::Command;
using ui_Paint = UiFixture;

ui::Image* Sprite(ui::Image* img, const char* name) {
    img->sprite = name;
    return img;
}

TEST_F(ui_Paint, CanvasesBySortingOrderThenHierarchyWithClipsAndAlpha) {
    ui::Canvas* top = MakeCanvas("Top", 10);
    // This popup is created before the panels below but is drawn last, since its canvas has the
    // higher sorting order.
    Sprite(Panel("popup", top->gameObject().GetComponent<ui::RectTransform>(), 0, 0, 50, 50),
           "popup");

    ui::Image* frame = Sprite(Panel("frame", root, 100, 100, 200, 100), "frame");
    frame->gameObject().AddComponent<ui::RectMask>();
    auto* group = frame->gameObject().AddComponent<ui::CanvasGroup>();
    group->alpha = 0.5f;
    auto* frameRect = frame->gameObject().GetComponent<ui::RectTransform>();
    // The bar is twice as wide as the masked frame, so its right half lies outside the clip.
    ui::Image* bar = Sprite(Panel("bar", frameRect, 0, 0, 400, 100), "bar");
    bar->color.a = 0.5f;
    bar->type = ui::Image::Type::Filled;
    bar->fillAmount = 0.3f;
    Sprite(Panel("after", root, 0, 0, 10, 10), "after");
    Sprite(Panel("hidden", root, 0, 0, 10, 10), "hidden")->gameObject().SetActive(false);

    Frame();
    EXPECT_EQ(painter.DrawnNames(), (std::vector<std::string>{"frame", "bar", "after", "popup"}));

    const auto& cmds = painter.commands();
    // The list should be frame, push clip, bar, pop clip, after, popup. The check is fatal because
    // the lines below index into it.
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[1].kind, Cmd::Kind::PushClip);
    // Pixels count down from the top: the frame's upper edge is at 200 units, so its y is 1080 -
    // 200 = 880.
    EXPECT_EQ(cmds[1].px, (Rect{100, 880, 200, 100})) << "the frame's pixels";
    EXPECT_EQ(cmds[3].kind, Cmd::Kind::PopClip);

    const Cmd* barCmd = painter.Find("bar");
    EXPECT_FLOAT_EQ(barCmd->color.a, 0.25f) << "graphic alpha x group alpha";
    EXPECT_EQ(barCmd->clip, (Rect{100, 880, 200, 100}));
    EXPECT_EQ(barCmd->options.fillMethod, ui::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(barCmd->options.fillAmount, 0.3f);
    EXPECT_EQ(painter.Find("frame")->clip, (Rect{0, 0, 1920, 1080}))
        << "a mask does not clip itself";
}

TEST_F(ui_Paint, TextScalesWithTheCanvasAndBestFitShrinksToFit) {
    ui::RectTransform* box = Box("Label", root, 0, 0, 200, 40);
    auto* text = box->gameObject().AddComponent<ui::Text>();
    text->text = "Hello World";  // 11 code points, each half the size wide
    text->fontSize = 30;
    text->wrap = false;
    Frame();
    EXPECT_FLOAT_EQ(painter.Find("Hello World")->sizePx, 30);

    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 60;
    Frame();
    // At 36 the text is 198 wide and fits in 200; at 37 it would be 203.5. Size 36 also fits the
    // box's height of 40.
    EXPECT_FLOAT_EQ(text->shownFontSize(), 36) << "the largest size whose 5.5 x size fits 200";

    Input::SetScreenSize({960, 540});  // half the reference: half the pixels
    Frame();
    // The fitted size is in canvas units and the box keeps its size in them, so only the painted
    // size is halved.
    EXPECT_FLOAT_EQ(text->shownFontSize(), 36);
    EXPECT_FLOAT_EQ(painter.Find("Hello World")->sizePx, 18);
}

TEST_F(ui_Paint, PressedButtonIsTinted) {
    ui::Button* b = MakeButton("Play", root, 0, 0, 100, 100);
    auto* img = b->gameObject().GetComponent<ui::Image>();
    Down(0, Px(50, 50));
    Frame();
    EXPECT_EQ(img->tint, b->pressedColor);
    Up(0, Px(50, 50));
    Frame();
    EXPECT_EQ(img->tint, b->normalColor);
    b->interactable = false;
    // The tint is worked out during a frame, so the disabled colour does not appear until one has
    // run.
    Frame();
    EXPECT_EQ(img->tint, b->disabledColor);
}

}  // namespace
}  // namespace ef::test
