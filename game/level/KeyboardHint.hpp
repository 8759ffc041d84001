#pragma once
// KeyboardHint: the keyboard's key for one of the level's controls, shown on a desktop next to
// the on-screen control it stands for (a badge on the arrow, jump, swap and pause buttons) or in
// the list of controls of the pause page. On a device without a keyboard (a phone) the object
// hides itself, badge and all.
//
//   action   Left, Right, Move (left, then right), Jump, Swap, Pause; None: only the hiding
//   allKeys  every key bound to the action ("← →  A D"), else the first one ("←")
//   label    the text to write (default: the text on this object); none: nothing is written
//
// The keys are the input's bindings when the object is enabled (a remapped key shows as
// remapped): "Horizontal" for the moves, "Jump" for the jump, SwapTouchButton's key for the swap
// and the back key (Escape) for the pause. Arrows show as arrows, Space as the table's
// "Key.Space", Escape as "Esc", other keys by their name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Key.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Text;
}

namespace ef::game {

enum class ControlAction : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Move = 3,
    Jump = 4,
    Swap = 5,
    Pause = 6
};

class KeyboardHint final : public ef::Component {
    EF_COMPONENT(KeyboardHint)
  public:
    // Whether the game runs where a keyboard is the usual input (desktop builds). Tests set it
    // to try a phone; ResetGameStatics puts the build's value back.
    static bool desktop;
    static bool BuildIsDesktop();

    // "←", "空格", "Esc", "T" ...
    static std::string KeyLabel(ef::Key key);
    static std::vector<ef::Key> Keys(ControlAction action);
    // The keys of an action as a hint shows them ("" for None or an action without keys).
    static std::string Label(ControlAction action, bool allKeys);

    ControlAction action = ControlAction::None;
    bool allKeys = false;
    ef::Ref<ef::ui::Text> label;

    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
