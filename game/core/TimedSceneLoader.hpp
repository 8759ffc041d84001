#pragma once
// TimedSceneLoader: a loading screen that moves on to `NextScenes` after 5 s of real time.
#include <string>

#include "engine/scene/Component.hpp"

namespace ef::game {

class TimedSceneLoader : public ef::Component {
    EF_COMPONENT(TimedSceneLoader)
  public:
    std::string NextScenes;  // scene name, set in the layout
    float countTime = 5;     // seconds of real time left

    void OnEnable() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
