/*
 * Loads a scene from inline JSON and checks that fields given by name reach a sprite renderer and
 * a particle system. The component types are registered first, and the loader finds them through
 * its options and adds the objects to the fixture's scene. Drawing one frame then shows that the
 * values take effect as well as being stored.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/scene/SceneFile.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

TEST_F(RenderFixture, render_SceneFilesSetRendererFieldsByName) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    SceneFileOptions options;
    options.registry = &registry;
    const char* json = R"({ "objects": [
        { "id": 1, "name": "Red", "position": [2, 1],
          "components": [ { "type": "SpriteRenderer", "fields": {
              "sprite": "art/engine/test/red_square", "sortingLayerName": "Ground", "sortingOrder": 3,
              "color": "#ffffff80", "flipX": true } } ] },
        { "id": 2, "name": "Sparks",
          "components": [ { "type": "ParticleSystem", "fields": {
              "startSize": { "min": 0.1, "max": 0.3 }, "bursts": [ { "time": 0, "count": 12 } ],
              "colorOverLifetime": [ { "time": 0, "color": "#ff0000" }, { "time": 1, "color": "#00000000" } ],
              "rateOverTime": 0 } } ] } ] })";
    ASSERT_TRUE(LoadSceneJson(json, "inline.json", *scene, options).ok());
    auto* sr = scene->Find("Red")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sortingLayerName, "Ground");
    EXPECT_EQ(sr->sortingOrder, 3);
    EXPECT_TRUE(sr->flipX);
    EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-3f);
    // This frame has to come before the checks below: it triggers the sprite's loading and fires
    // the burst at time 0.
    const Image img = Frame();
    EXPECT_FALSE(sr->sprite->placeholder);  // loaded by name on first use
    // Alpha 0x80 is 128/255, about 0.5, so red is 255 x 0.5 + 20 x 0.5, about 138, and green is 30
    // x 0.5 = 15.
    EXPECT_TRUE(Near(At(img, *camera, {2, 1}), {138, 15, 20, 255}, 2));  // half-transparent red
    auto* ps = scene->Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FLOAT_EQ(ps->startSize.max, 0.3f);
    EXPECT_EQ(ps->colorOverLifetime.size(), 2u);
}

}  // namespace
}  // namespace ef::test
