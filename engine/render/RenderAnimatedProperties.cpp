/*
 * Registers the accessors through which animation reaches render components by property name. The
 * callbacks cast the component without a check, so a name may only be used with the class before
 * its dot.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace ef {

void RegisterRenderAnimatedProperties() {
    AnimatedProperty::RegisterColor(
        "SpriteRenderer.color",
        [](Component& c, Color v) { static_cast<SpriteRenderer&>(c).color = v; },
        [](const Component& c) { return static_cast<const SpriteRenderer&>(c).color; });
    // Registered with a writer only. The name and the loaded sprite are set together so that they
    // stay in step.
    AnimatedProperty::RegisterText("SpriteRenderer.sprite",
                                   [](Component& c, std::string_view name) {
                                       auto& sr = static_cast<SpriteRenderer&>(c);
                                       sr.spriteName = std::string(name);
                                       sr.sprite = SpriteLibrary::Load(name);
                                   });
    // The flag travels as a float: 0.5 and below means false, and reading gives 1 or 0.
    AnimatedProperty::Register(
        "SpriteRenderer.flipX",
        [](Component& c, float v) { static_cast<SpriteRenderer&>(c).flipX = v > 0.5f; },
        [](const Component& c) {
            return static_cast<const SpriteRenderer&>(c).flipX ? 1.0f : 0.0f;
        });
    // Writing sets both ends of the line while reading reports startColor alone, so writing back a
    // value just read flattens a gradient.
    AnimatedProperty::RegisterColor(
        "LineRenderer.color",
        [](Component& c, Color v) { static_cast<LineRenderer&>(c).SetColor(v); },
        [](const Component& c) { return static_cast<const LineRenderer&>(c).startColor; });
}

}  // namespace ef
