#pragma once
// LevelDropdown: a drop-down for a quick level choice, for development runs only (--dev):
// elsewhere it hides its object when created. It offers "关卡 1" ... "关卡 100"; choosing option
// i sets "CurrentLevel" to i + 1 and refreshes the home screen's labels.
#include "engine/scene/Component.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

class LevelDropdown final : public SceneSingleton<LevelDropdown> {
    EF_COMPONENT(LevelDropdown)
  public:
    static constexpr int kOptions = 100;

    void AddToList();
    void DropdownItemSelected(int index);

    void Awake() override;
};

}  // namespace ef::game
