#pragma once
// A runtime with input and the canvas systems, an empty scene, one 1920 x 1080 canvas at one
// pixel per unit, and a recording painter. Helpers speak canvas units (origin bottom-left) and
// turn them into screen pixels for simulated pointers.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecordingPainter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ef::test {

class UiFixture : public ::testing::Test {
  protected:
    Runtime rt;
    InputSystem input{rt};
    ui::UiSystem uiSystem{rt};
    ui::RecordingPainter painter;
    ui::Canvas* canvas = nullptr;
    ui::RectTransform* root = nullptr;

    void SetUp() override {
        rt.scenes().Register(0, "Test", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        uiSystem.SetPainter(&painter);
        canvas = MakeCanvas("Canvas", 0);
        root = canvas->gameObject().GetComponent<ui::RectTransform>();
    }

    static ui::Canvas* MakeCanvas(std::string name, int sortingOrder) {
        GameObject* go = GameObject::Create(std::move(name));
        auto* c = go->AddComponent<ui::Canvas>();
        go->AddComponent<ui::CanvasScaler>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element whose bottom-left corner is at (x, y) canvas units inside `parent`.
    static ui::RectTransform* Box(std::string name, ui::RectTransform* parent, float x, float y,
                                  float w, float h) {
        ui::RectTransform* r = ui::RectTransform::Create(std::move(name), parent);
        r->Place({0, 0}, {w, h}, {x, y}, {0, 0});
        return r;
    }
    static ui::Image* Panel(std::string name, ui::RectTransform* parent, float x, float y, float w,
                            float h) {
        return Box(std::move(name), parent, x, y, w, h)->gameObject().AddComponent<ui::Image>();
    }
    static ui::Button* MakeButton(std::string name, ui::RectTransform* parent, float x, float y,
                                  float w, float h) {
        ui::Image* img = Panel(std::move(name), parent, x, y, w, h);
        return img->gameObject().AddComponent<ui::Button>();
    }

    // Canvas units of the 1920 x 1080 window to screen pixels.
    static Vec2 Px(float x, float y) { return {x, 1080 - y}; }

    void Frame(int n = 1) { rt.RunFrames(n); }
    static void Down(int id, Vec2 px) { Input::Feed(InputEvent::Down(id, px)); }
    static void Move(int id, Vec2 px) { Input::Feed(InputEvent::Move(id, px)); }
    static void Up(int id, Vec2 px) { Input::Feed(InputEvent::Up(id, px)); }
    void Tap(Vec2 px, int id = 0) {
        Down(id, px);
        Up(id, px);
        Frame();
    }
};

}  // namespace ef::test
