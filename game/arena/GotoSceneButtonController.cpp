/*
 * Start hooks OnClick to the Button on the same object, and a press then asks SceneMgr for the
 * scene in GotoSceneName; without a Button it logs a warning and the component stays idle.
 */
#include "game/arena/GotoSceneButtonController.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/SceneMgr.hpp"

namespace ef::game {

void GotoSceneButtonController::Start() {
    auto* button = gameObject().GetComponent<ef::ui::Button>();
    if (!button) {
        ef::log::Warningf("GotoSceneButtonController on \"{}\" has no Button to listen to; add one",
                          gameObject().name);
        return;
    }
    button->onClick.AddListener([self = ef::Ref<GotoSceneButtonController>(this)] {
        if (GotoSceneButtonController* b = self.Get()) b->OnClick();
    });
}

void GotoSceneButtonController::OnClick() {
    // A press during a running load is dropped, as is one with no scene name set.
    if (GotoSceneName.empty() || SceneMgr::isLoading) return;
    SceneMgr::LoadSceneWithName(GotoSceneName);
}

void GotoSceneButtonController::VisitFields(ef::FieldVisitor& v) {
    v.Field("GotoSceneName", GotoSceneName);
}

}  // namespace ef::game
