#pragma once
// SplashBootSequence: the boot sequence of the splash scene. It repairs the level counters, points
// "CurrentLevel" at the first level not yet won, logs the start-up analytics, waits for the
// app-open ad (or asks for the more-games promotion when none was shown) and, behind the fade,
// loads that level's scene, or the home scene once all 150 levels are won. Every wait is real
// time: 3 s, plus 2 s when no splash ad was shown, then the fade.
#include <cstdint>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"

namespace ef::game {

class SplashBootSequence : public ef::Component {
    EF_COMPONENT(SplashBootSequence)
  public:
    static constexpr int kLevelCount = 150;
    static constexpr int kHomeSceneIndex = 1;

    int32_t indexScene = 1;
    ef::Ref<ef::GameObject> logo;

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

    // The second, asynchronous path: 3 s, the fade, then an asynchronous load of the chosen
    // scene that hides `logo` once done. Nothing starts it by default.
    ef::Routine DelayFade();

    // The scene to start in: level "CurrentLevel" (scene CurrentLevel + 1), or the home scene
    // (and the home flag isHome) above the last level.
    static int ChooseScene();

  private:
    ef::Routine Boot();
    // Steps run on the covering frame of the fade.
    static void FinishBoot();
};

}  // namespace ef::game
