#pragma once
// ServicesUi: the few canvas pieces the services draw themselves (the loading overlay, the
// toast, the dialog, the house ads), built the same way so they look alike. Sizes are canvas
// units of the 1920 x 1080 reference canvas.
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace ef {
class Transform;
class GameObject;
}  // namespace ef
namespace ef::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class ServicesUi {
  public:
    // Sorting orders: above every game canvas, in this stacking.
    static constexpr int kLoadingOrder = 30000;
    static constexpr int kBannerOrder = 30100;
    static constexpr int kAdOverlayOrder = 30200;
    static constexpr int kDialogOrder = 30300;
    static constexpr int kToastOrder = 30400;

    // A screen canvas (reference 1920 x 1080, matched on height) on a new child of `parent`.
    static ui::Canvas* CreateCanvas(const std::string& name, Transform* parent, int sortingOrder);
    // Makes an existing object such a canvas.
    static ui::Canvas* MakeCanvas(GameObject& object, int sortingOrder);
    // A coloured element filling its parent.
    static ui::Image* CreateFill(const std::string& name, Transform* parent, Color color);
    // A coloured element of `size` pinned at `anchor` of its parent, offset by `position`.
    static ui::Image* CreatePanel(const std::string& name, Transform* parent, Vec2 anchor,
                                  Vec2 size, Vec2 position, Color color);
    // A text filling its parent.
    static ui::Text* CreateLabel(const std::string& name, Transform* parent,
                                 const std::string& text, float fontSize);
    // A button with a label, running onClick when pressed.
    static ui::Button* CreateButton(const std::string& name, Transform* parent, Vec2 anchor,
                                    Vec2 size, Vec2 position, const std::string& label,
                                    std::function<void()> onClick);
};

}  // namespace ef::game
