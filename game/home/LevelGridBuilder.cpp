/*
 * Creates one tile per level of a range from a prefab and centres the grid on the builder. Each
 * tile is named, scaled and positioned before it is told its level.
 */
#include "game/home/LevelGridBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/LevelProgressData.hpp"
#include "game/home/SelectLevelTile.hpp"

namespace ef::game {

void LevelGridBuilder::Awake() {
    if (buildOnAwake) Create();
}

void LevelGridBuilder::Create() {
    if (end < start) return;
    Scene* scene = gameObject().scene();
    if (!scene) return;
    SceneFileOptions options;
    options.prefabRoot = paths::Content("prefabs");
    const int count = end - start + 1;
    // Rounds up so that a partly filled last row counts: 12 levels in 5 columns give (12 + 4) / 5
    // = 3 rows. Zero columns must not reach the division.
    const int rows = columns > 0 ? (count + columns - 1) / columns : 1;
    for (int n = start; n <= end; ++n) {
        Result<GameObject*> made =
            InstantiatePrefab(levelButtonTemplate, *scene, options, &transform());
        // One failure ends the loop, since every tile uses the same template; tiles made before it
        // stay.
        if (!made) {
            log::Errorf("Level grid: the tile {} could not be made: {}", levelButtonTemplate,
                        made.error());
            return;
        }
        GameObject* tile = *made;
        tile->name = "lv" + std::to_string(n);
        tile->transform().SetLocalScale({1, 1, 1});
        if (auto* rect = tile->GetComponent<ui::RectTransform>(); rect && columns > 0) {
            const int i = n - start;
            // With 5 columns of width 250, column 0 lands at (0 - 2) * 250 = -500 and column 4 at
            // 500.
            const float x = (static_cast<float>(i % columns) - (columns - 1) / 2.0f) * cell.x;
            // The integer division gives the row. With 2 rows of height 250 the first is at 125
            // and the second at -125, so levels run downwards.
            const float y = ((rows - 1) / 2.0f - static_cast<float>(i / columns)) * cell.y;
            rect->anchoredPosition = {x, y};
        }
        if (auto* t = tile->GetComponent<SelectLevelTile>()) {
            // Set before Init, so the page's first level is already in place when the tile
            // initialises.
            t->startLevelPart = start;
            t->Init(n);
        }
    }
}

void LevelGridBuilder::VisitFields(FieldVisitor& v) {
    v.Field("levelButtonTemplate", levelButtonTemplate);
    v.Field("start", start, {1, LevelProgressData::kLevels, ""});
    v.Field("end", end, {1, LevelProgressData::kLevels, ""});
    v.Field("buildOnAwake", buildOnAwake);
    v.Field("columns", columns, {0, 20, ""});
    v.Field("cell", cell);
}

}  // namespace ef::game
