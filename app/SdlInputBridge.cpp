#include "app/SdlInputBridge.hpp"

#include <SDL.h>

#include "engine/input/Input.hpp"
#include "engine/input/SdlInput.hpp"

namespace ef::app {

SdlInputBridge::SdlInputBridge(Display& display) : display_(display) {
    display_.AddEventListener(this);
    Input::SetScreenSize({float(display_.drawableWidth()), float(display_.drawableHeight())});
}

SdlInputBridge::~SdlInputBridge() {
    display_.RemoveEventListener(this);
}

void SdlInputBridge::OnSdlEvent(const SDL_Event& event) {
    const Vec2 window{float(display_.windowWidth()), float(display_.windowHeight())};
    auto e = SdlInput::Translate(event, window);
    if (!e) return;
    // SDL reports the mouse in window units; drawing (and so the canvas) is in drawable
    // pixels, which differ on high-density screens.
    const float sx = window.x > 0 ? display_.drawableWidth() / window.x : 1;
    const float sy = window.y > 0 ? display_.drawableHeight() / window.y : 1;
    e->position = {e->position.x * sx, e->position.y * sy};
    if (e->type == InputEvent::Type::Resize)
        e->size = {float(display_.drawableWidth()), float(display_.drawableHeight())};
    Input::Feed(*e);
}

}  // namespace ef::app
