/*
 * Keeps a chosen index in step with a list of options and builds the pop-up list from scratch each
 * time it opens. Index changes made through SetValue or a click on an item go through Set, which
 * clamps, updates the caption and then notifies. Show creates a blocker and a list under the
 * canvas's root, and their click handlers lead back to the owning dropdown. Hide destroys both,
 * and list_ doubles as the open or closed state.
 */
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace ef::ui {
namespace {

// One option of an open list.
class DropdownItem final : public Component, public IPointerClickHandler {
    EF_COMPONENT(DropdownItem)
  public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(const PointerEventData&) override {
        if (Dropdown* d = owner.Get()) {
            // The value is set first, so onValueChanged listeners run before this closes the list.
            d->SetValue(index);
            d->Hide();
        }
    }
};

// Catches clicks outside the open list.
class DropdownBlocker final : public Component, public IPointerClickHandler {
    EF_COMPONENT(DropdownBlocker)
  public:
    Ref<Dropdown> owner;
    void OnPointerClick(const PointerEventData&) override {
        if (Dropdown* d = owner.Get()) d->Hide();
    }
};

Image* AddImage(GameObject& go, const std::string& sprite, Color color) {
    Image* img = go.AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

}  // namespace

// With three options, an index of 7 becomes 2 and a negative one becomes 0. With no options the
// value becomes -1 and no listener runs, even if notify is true. The caption is refreshed before
// listeners run, so they see the new text.
void Dropdown::Set(int index, bool notify) {
    if (options.empty()) {
        value_ = -1;
        RefreshShownValue();
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    // Leaving the empty state selects index 0 without running onValueChanged.
    if (value_ < 0) value_ = 0;
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = -1;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // An index outside the options blanks the caption instead of reading past the end.
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->text = valid ? options[static_cast<size_t>(value_)] : std::string();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    // The list and blocker hang under the canvas's root, not under this object, so they would stay
    // open if the dropdown were disabled without this.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    // The list is placed from the rectangle of the last layout, so there is nothing to open
    // against before one has run.
    if (!self || !self->laidOut() || !canvas) {
        log::Warningf("Dropdown '{}' cannot open before it has been laid out on a canvas", name());
        return;
    }
    RectTransform* root = canvas->gameObject().GetComponent<RectTransform>();

    // The blocker is created before the list because later siblings draw on top; the other way
    // round it would cover the items and take their clicks.
    RectTransform* blocker = RectTransform::Create("Dropdown Blocker", root);
    blocker->Stretch();
    // Invisible, but still needed: it is the graphic that catches the pointer for the blocker.
    AddImage(blocker->gameObject(), "", Color::Clear());
    blocker->gameObject().AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = &blocker->gameObject();

    // The list hangs from the dropdown's bottom-left corner, in canvas units of the root.
    const Rect at = self->rect();
    // Three options in a dropdown 40 units high, with itemHeight 0, give a list 120 units high.
    const float rowHeight = itemHeight > 0 ? itemHeight : at.height;
    const float count = static_cast<float>(options.size());
    RectTransform* list = RectTransform::Create("Dropdown List", root);
    list->Place({0, 0}, {at.width, rowHeight * count}, {at.x, at.y}, {0, 1});
    AddImage(list->gameObject(), listSprite, listColor);
    list_ = &list->gameObject();

    // Items copy the options as they are now; later changes to options show only after reopening.
    // An index that has become too large is clamped by Set.
    for (size_t i = 0; i < options.size(); ++i) {
        RectTransform* item =
            RectTransform::Create("Item " + std::to_string(i) + ": " + options[i], list);
        item->anchorMin = {0, 1};
        item->anchorMax = {1, 1};
        item->pivot = {0.5f, 1};
        item->sizeDelta = {0, rowHeight};
        // Rows are anchored to the list's top edge and step downwards: with rows of 40, item 2
        // sits at -80.
        item->anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        const bool chosen = static_cast<int>(i) == value_;
        AddImage(item->gameObject(), itemSprite, chosen ? selectedItemColor : itemColor);
        auto* handler = item->gameObject().AddComponent<DropdownItem>();
        handler->owner = this;
        handler->index = static_cast<int>(i);

        RectTransform* label = RectTransform::Create("Label", item);
        label->Stretch();
        Text* text = label->gameObject().AddComponent<Text>();
        text->text = options[i];
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->wrap = false;
    }
}

// Does nothing when already closed. Resetting the references makes isExpanded() false at once, so
// Show can build a new list straight away.
void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.Get()) GameObject::Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::VisitFields(FieldVisitor& v) {
    // The base class's fields come first. value_ is not among the fields, so visiting them does
    // not carry the current choice.
    Selectable::VisitFields(v);
    v.Field("options", options);
    v.Field("captionText", captionText);
    v.Field("itemHeight", itemHeight);
    v.Field("itemFontSize", itemFontSize);
    v.Field("listSprite", listSprite);
    v.Field("itemSprite", itemSprite);
    v.Field("listColor", listColor);
    v.Field("itemColor", itemColor);
    v.Field("selectedItemColor", selectedItemColor);
    v.Field("itemTextColor", itemTextColor);
}

}  // namespace ef::ui
