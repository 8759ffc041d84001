#pragma once
// TransitionFX: the full-screen fade in front of scene loads (a scene singleton).
//
// StartFade(action) covers the screen with the mask's "TransitionMaskIn"; on the covering
// frame the mask's event calls EndFadeAction(), which sets fadeDone and runs the action. A
// fade started while another is still covering replaces the pending action: only the last one
// runs. EndFade() uncovers with "TransitionMaskOut".
//
// The mask (`animator`) is the TransitionMask on this object or below it. Without one the
// screen counts as covered at once, so the action still runs. With `uncoverOnSceneLoad` the
// fade uncovers itself after every scene load; that is how an object kept across scenes
// reveals the next scene.
#include <functional>

#include "engine/scene/Object.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/core/TransitionMask.hpp"

namespace ef::game {

class TransitionFX : public SceneSingleton<TransitionFX> {
    EF_COMPONENT(TransitionFX)
  public:
    // False from StartFade until the covered action runs, then true.
    static inline bool fadeDone = false;

    ef::Ref<TransitionMask> animator;
    std::function<void()> myAction;
    bool uncoverOnSceneLoad = false;

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

    void StartFade(std::function<void()> action);
    void EndFade();
    void EndFadeAction();

  private:
    void BindMask();
};

}  // namespace ef::game
