/*
 * Holds the replaceable calls of the level flow and their defaults. Each static function object
 * starts with a default from this file, an owner may assign its own, and Reset restores all four.
 * The defaults search the loaded scenes at each call, if they need anything at all, so they keep
 * no pointers between levels.
 */
#include "game/level/LevelFlowLinks.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr const char* kRevivePage = "RevivePage";

UIManager* ScenePages() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<UIManager>(true) : nullptr;
}

bool HasPage(const UIManager& ui, const std::string& name) {
    return std::any_of(ui.pages.begin(), ui.pages.end(),
                       [&](const Page& p) { return p.name == name; });
}

void DefaultSetLevelText() {}
void DefaultSpawnLetterSlot(const std::vector<LetterInGameInfo>&) {}

void DefaultShowRevivePanel() {
    UIManager* ui = ScenePages();
    // Checked first, so that a missing page leads to the way out below and not to a player stuck
    // without a revive.
    if (ui && HasPage(*ui, kRevivePage)) {
        ui->ShowPage(kRevivePage);
        return;
    }
    // Nothing could ever revive the character: leave the level the way giving up does.
    ef::log::Error(
        "Level flow: the level has no page \"RevivePage\" to revive from; the level is given up "
        "(add the page to the level's interface)");
    // The time scale does not belong to the scene, so a slowed or stopped level would otherwise
    // carry it into the home scene.
    ef::Time::SetTimeScale(1);
    // Both flags are written, so an earlier win cannot remain set beside this loss.
    MainMenuFlags::isWin = false;
    MainMenuFlags::isLose = true;
    SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
}

int DefaultMergeLevelMax() {
    if (ef::SceneManager* sm = ef::SceneManager::Instance())
        if (const API* api = sm->FindObjectOfType<API>(true)) return api->levelRemote.MergeLevelMax;
    // A temporary record supplies the initial value, which keeps that number in one place.
    return LevelRemote{}.MergeLevelMax;
}

}  // namespace

std::function<void()> LevelFlowLinks::setLevelText = DefaultSetLevelText;
std::function<void(const std::vector<LetterInGameInfo>&)> LevelFlowLinks::spawnLetterSlot =
    DefaultSpawnLetterSlot;
std::function<void()> LevelFlowLinks::showRevivePanel = DefaultShowRevivePanel;
std::function<int()> LevelFlowLinks::mergeLevelMax = DefaultMergeLevelMax;

// A new link needs its default both here and in its definition above.
void LevelFlowLinks::Reset() {
    setLevelText = DefaultSetLevelText;
    spawnLetterSlot = DefaultSpawnLetterSlot;
    showRevivePanel = DefaultShowRevivePanel;
    mergeLevelMax = DefaultMergeLevelMax;
}

}  // namespace ef::game
