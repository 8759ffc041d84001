#pragma once
// InGameAdInitializer: a scene's start-up of the in-game ad placement service: it hands the
// service the scene's camera (`mainCamera`, or the main camera) and initializes it with an
// unspecified age and gender.
#include "engine/scene/Component.hpp"

namespace ef {
class Camera;
}

namespace ef::game {

class InGameAdInitializer final : public ef::Component {
    EF_COMPONENT(InGameAdInitializer)
  public:
    ef::Ref<ef::Camera> mainCamera;

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
