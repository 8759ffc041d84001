/*
 * Awake fetches the button's click once, and Update runs it when the back key reports a press.
 */
#include "game/core/AndroidBackButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void AndroidBackButton::Awake() {
    click_ = CoreServices::buttonClickOf(gameObject());
}

void AndroidBackButton::Update() {
    if (click_ && CoreServices::backPressed()) click_();
}

}  // namespace ef::game
