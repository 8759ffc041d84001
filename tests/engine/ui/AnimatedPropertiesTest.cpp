// Clips drive canvas properties by name: the interface system registers them when it starts.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace ef::test {
namespace {

using AnimatedPropertiesTest = UiFixture;

// All curves are sampled at 0.75 s. Number keys are interpolated, so 0 to 200 gives 150 and 1 to 0
// gives 0.25. Text keys cannot be blended: the sprite takes the last key reached, "b" from 0.5 s.
TEST_F(AnimatedPropertiesTest, ClipSamplesEveryCanvasPropertyItNames) {
    auto set = AnimationLoader::Parse(R"({"clips": [{"name": "Show", "length": 1, "curves": [
        {"path": "", "property": "Image.color.a", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
        {"path": "", "property": "Image.fillAmount", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "", "property": "RectTransform.anchoredPosition.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 200}]},
        {"path": "", "property": "CanvasGroup.alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "Label", "property": "Text.color.g", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "", "property": "Image.sprite", "keys": [{"t": 0, "v": "a"}, {"t": 0.5, "v": "b"}]}
    ]}]})",
                                      "show.json");
    ASSERT_TRUE(set.ok()) << set.error();

    ui::Image* panel = Panel("Panel", root, 0, 0, 100, 100);
    auto* group = panel->gameObject().AddComponent<ui::CanvasGroup>();
    // The object's name must equal the "Label" path in the clip, because that is how the curve
    // finds this child.
    auto* label =
        ui::RectTransform::Create("Label", panel->gameObject().GetComponent<ui::RectTransform>())
            ->gameObject()
            .AddComponent<ui::Text>();
    // Curve paths start at the player's own object: the empty path means the panel itself, which
    // is why the image, group and player share it.
    auto* player = panel->gameObject().AddComponent<ClipPlayer>();
    for (const auto& clip : set->clips) player->AddClip(clip);

    // Sample writes the values at once, so the checks need no frame in between.
    ASSERT_TRUE(player->Sample("Show", 0.75f));
    const auto* rect = panel->gameObject().GetComponent<ui::RectTransform>();
    EXPECT_FLOAT_EQ(panel->color.a, 0.75f);
    EXPECT_FLOAT_EQ(panel->color.r, 1.0f);  // the other channels are left alone
    EXPECT_FLOAT_EQ(panel->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 150.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(label->color.g, 0.25f);
    EXPECT_EQ(panel->sprite, "b");
}

}  // namespace
}  // namespace ef::test
