/*
 * Picks the material listed for the level's current theme and hands it to the terrain paths of its
 * own scene. Start triggers this once, using the list that VisitFields exposes to the layout. The
 * theme is read from the level flow at each call and is not stored here.
 */
#include "game/level/TerrainController.hpp"

#include "engine/content/TerrainPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef::game {

void TerrainController::Start() {
    SetMaterialTheme();
}

int TerrainController::SetMaterialTheme() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    const GameManager* flow = sm ? sm->FindObjectOfType<GameManager>(true) : nullptr;
    if (!flow) {
        ef::log::Warning(
            "TerrainController: the level has no GameManager to give its theme; the terrain keeps "
            "its materials");
        return 0;
    }
    // Applying every match in order would rebuild each path once per match; the last one is
    // what stays, so only that one is applied.
    const TerrainMaterialTheme* chosen = nullptr;
    // The chosen pointer refers into the list, so the list must not be resized before the loop
    // over the paths is done.
    for (const TerrainMaterialTheme& entry : terrainMaterialTheme)
        if (entry.levelTheme == flow->levelTheme) chosen = &entry;
    // A theme without an entry leaves the terrain as it is, without a warning.
    if (!chosen) return 0;

    std::vector<ef::TerrainPath*> paths;
    if (ef::Scene* scene = gameObject().scene())
        scene->FindObjectsOfType<ef::TerrainPath>(paths, true);
    // Counts only the paths whose SetMaterial returned true, so the result can be lower than the
    // number of paths found.
    int changed = 0;
    for (ef::TerrainPath* path : paths)
        if (path->SetMaterial(chosen->materialForTheme)) ++changed;
    return changed;
}

void TerrainController::VisitFields(ef::FieldVisitor& v) {
    v.RecordList(
        "terrainMaterialTheme", terrainMaterialTheme.size(),
        [this](size_t n) { terrainMaterialTheme.resize(n); },
        [this](ef::FieldVisitor& r, size_t i) {
            r.Field("levelTheme", terrainMaterialTheme[i].levelTheme);
            r.Field("materialForTheme", terrainMaterialTheme[i].materialForTheme);
        });
}

}  // namespace ef::game
