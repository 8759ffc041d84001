/*
 * Fills a drop-down with level numbers in editor runs and stores the chosen one as the current
 * level, after which an existing home screen redraws its texts.
 */
#include "game/home/LevelDropdown.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Dropdown.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/HomeLabels.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void LevelDropdown::Awake() {
    if (!CheckInstance()) return;
    if (!API::IsEditor()) {
        gameObject().SetActive(false);
        return;
    }
    AddToList();
}

void LevelDropdown::AddToList() {
    auto* dropdown = gameObject().GetComponent<ui::Dropdown>();
    if (!dropdown) return;
    // Options already in the drop-down are dropped, so that index i stands for level i + 1.
    dropdown->options.clear();
    for (int level = 1; level <= kOptions; ++level)
        dropdown->options.push_back(HomeLabels::kLevelPrefix + std::to_string(level));
    dropdown->onValueChanged.AddListener([self = Ref<LevelDropdown>(this)](int index) {
        if (LevelDropdown* d = self.Get()) d->DropdownItemSelected(index);
    });
}

void LevelDropdown::DropdownItemSelected(int index) {
    // Index 0 stores level 1 and index 99 stores level 100; an index outside the list changes
    // nothing.
    if (index < 0 || index >= kOptions) return;
    GameConfig::SetCurrentLevel(index + 1);
    if (MainMenuManager* home = MainMenuManager::Existing()) home->RefreshTexts();
}

}  // namespace ef::game
