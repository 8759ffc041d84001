/*
 * Links the fade's mask to the code that waits for a covered screen. StartFade stores the action
 * and plays the mask's In state; the mask's onCovered callback then leads to EndFadeAction, which
 * runs the action. Awake binds the mask, and StartFade tries again if none was found.
 */
#include "game/core/TransitionFX.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef::game {

void TransitionFX::VisitFields(ef::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("uncoverOnSceneLoad", uncoverOnSceneLoad);
}

void TransitionFX::Awake() {
    if (!CheckInstance()) return;
    BindMask();
    if (ef::SceneManager* sm = ef::SceneManager::Instance()) {
        // The hook is not removed here, so it captures a Ref, which reads empty once this object
        // is destroyed.
        ef::Ref<TransitionFX> self(this);
        sm->onSceneLoaded.push_back([self](ef::Scene&) {
            if (self && self->uncoverOnSceneLoad) self->EndFade();
        });
    }
}

void TransitionFX::BindMask() {
    if (!animator) animator = gameObject().GetComponentInChildren<TransitionMask>(true);
    if (!animator) return;
    ef::Ref<TransitionFX> self(this);
    animator->onCovered = [self] {
        if (self) self->EndFadeAction();
    };
}

void TransitionFX::StartFade(std::function<void()> action) {
    fadeDone = false;
    myAction = std::move(action);
    if (!animator) BindMask();
    if (!animator) {
        log::Warning("TransitionFX has no TransitionMask; the screen counts as covered at once");
        EndFadeAction();
        return;
    }
    animator->Play("TransitionMaskIn");
}

void TransitionFX::EndFade() {
    if (animator) animator->Play("TransitionMaskOut");
}

void TransitionFX::EndFadeAction() {
    // Set before the action runs, so a fade started inside the action can leave it false again.
    fadeDone = true;
    // A copy: the action may start another fade, which replaces myAction.
    if (auto action = myAction) action();
}

}  // namespace ef::game
