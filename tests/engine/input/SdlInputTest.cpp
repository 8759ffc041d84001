/*
 * Feeds hand-built SDL events to SdlInput::Translate and checks the engine event, or the empty
 * result, that comes back. Finger ids are mapped to small pointer ids, and that mapping outlives a
 * call. Both tests therefore begin with SdlInput::Reset(), and the order of the finger events
 * matters.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInput.hpp"

namespace ef::test {
namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(input_Sdl, FingersBecomeSmallPointerIdsInPixels) {
    SdlInput::Reset();
    const Vec2 window{800, 600};
    auto a = SdlInput::Translate(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f), window);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(a->pointerId, 0);
    // SDL gives finger positions as fractions of the window: 0.5 * 800 = 400 and 0.25 * 600 = 150.
    EXPECT_EQ(a->position, Vec2(400, 150));

    auto b = SdlInput::Translate(Finger(SDL_FINGERDOWN, 2002, 1, 1), window);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->pointerId, 1);

    auto up = SdlInput::Translate(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f), window);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::PointerUp);
    EXPECT_EQ(up->pointerId, 0);
    EXPECT_FALSE(SdlInput::Translate(Finger(SDL_FINGERMOTION, 1001, 0, 0), window))
        << "a lifted finger's stray motion is dropped";

    // Finger 2002 is still down and keeps id 1, so the new finger can only get 0 if the lift
    // released it.
    auto c = SdlInput::Translate(Finger(SDL_FINGERDOWN, 3003, 0, 0), window);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pointerId, 0) << "the freed id is reused";
}

TEST(input_Sdl, MouseKeysAndWindowEvents) {
    SdlInput::Reset();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12;
    e.button.y = 34;
    auto m = SdlInput::Translate(e, {800, 600});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->pointerId, kMousePointerId);
    EXPECT_EQ(m->button, 0);
    EXPECT_EQ(m->position, Vec2(12, 34));

    // Only the source changes from the accepted click above, so nothing else can explain the empty
    // result.
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
    EXPECT_FALSE(SdlInput::Translate(e, {800, 600}));

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    auto key = SdlInput::Translate(k, {800, 600});
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, Key::Escape);

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto focus = SdlInput::Translate(w, {800, 600});
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->type, InputEvent::Type::FocusLost);
}

}  // namespace
}  // namespace ef::test
