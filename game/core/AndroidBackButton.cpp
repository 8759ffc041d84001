/*
 * Polls the back key once per frame and forwards a press to this object's button, both through
 * CoreServices.
 */
#include "game/core/AndroidBackButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void AndroidBackButton::Awake() {
    hasButton_ = CoreServices::Get().HasButton(gameObject());
    if (!hasButton_)
        log::Warningf("\"{}\" has no button whose click the back key could press",
                      gameObject().name);
}

void AndroidBackButton::Update() {
    // The stored flag is tested first, so without a button the key is not polled.
    if (hasButton_ && CoreServices::Get().BackPressed())
        CoreServices::Get().PressButton(gameObject());
}

}  // namespace ef::game
