#include "game/core/AndroidBackButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void AndroidBackButton::Awake() {
    click_ = CoreServices::Get().ButtonClickOf(gameObject());
}

void AndroidBackButton::Update() {
    if (click_ && CoreServices::Get().BackPressed()) click_();
}

}  // namespace ef::game
