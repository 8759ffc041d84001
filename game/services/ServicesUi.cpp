/*
 * Builds small pieces of UI in code: the helpers put the needed components on a game object, fill
 * in their fields and hand back the one component the caller goes on to use. They lean on each
 * other: a new canvas is a fresh object passed through the conversion of an existing one, and a
 * button is a panel with a label stretched over it. No state is kept between calls.
 */
#include "game/services/ServicesUi.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace ef::game {

ui::Canvas* ServicesUi::CreateCanvas(const std::string& name, Transform* parent, int sortingOrder) {
    return MakeCanvas(*GameObject::Create(name, parent), sortingOrder);
}

ui::Canvas* ServicesUi::MakeCanvas(GameObject& object, int sortingOrder) {
    GameObject* go = &object;
    // An object that already has a RectTransform keeps it. The scaler and the canvas are added
    // without such a check, so the object passed in should have neither.
    if (!go->GetComponent<ui::RectTransform>()) go->AddComponent<ui::RectTransform>();
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // At 1 only the height sets the scale: on a screen 720 pixels high a unit is 720 / 1080 = 2/3
    // pixel, and a wider screen fits more units across without enlarging them.
    scaler->matchWidthOrHeight = 1;
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

ui::Image* ServicesUi::CreateFill(const std::string& name, Transform* parent, Color color) {
    ui::RectTransform* r = ui::RectTransform::Create(name, parent);
    r->Stretch();
    auto* image = r->gameObject().AddComponent<ui::Image>();
    image->color = color;
    return image;
}

ui::Image* ServicesUi::CreatePanel(const std::string& name, Transform* parent, Vec2 anchor,
                                   Vec2 size, Vec2 position, Color color) {
    ui::RectTransform* r = ui::RectTransform::Create(name, parent);
    r->Place(anchor, size, position, anchor);
    auto* image = r->gameObject().AddComponent<ui::Image>();
    image->color = color;
    return image;
}

ui::Text* ServicesUi::CreateLabel(const std::string& name, Transform* parent,
                                  const std::string& text, float fontSize) {
    ui::RectTransform* r = ui::RectTransform::Create(name, parent);
    r->Stretch();
    auto* label = r->gameObject().AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = Color::White();
    // A label fills its parent, so on a button it covers the whole face. Taking no raycasts, it
    // leaves the presses to the face under it.
    label->raycastTarget = false;
    return label;
}

ui::Button* ServicesUi::CreateButton(const std::string& name, Transform* parent, Vec2 anchor,
                                     Vec2 size, Vec2 position, const std::string& label,
                                     std::function<void()> onClick) {
    ui::Image* face = CreatePanel(name, parent, anchor, size, position, {0.95f, 0.55f, 0.15f, 1});
    auto* button = face->gameObject().AddComponent<ui::Button>();
    CreateLabel("Label", &face->transform(), label, 40);
    // An empty function is not registered, since calling one would throw; such a button can still
    // get listeners through the returned pointer.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace ef::game
