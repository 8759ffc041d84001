#pragma once
// GameTutorial: a level's set of hint objects and images shown on request (a character first
// standing at a door). Showing happens once per scene: after ShowTut(true) has run, later calls
// with true do nothing, even after a ShowTut(false). Hiding hides the objects and dims the
// images to 35 % opacity.
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Image;
}

namespace ef::game {

class GameTutorial final : public SceneSingleton<GameTutorial> {
    EF_COMPONENT(GameTutorial)
  public:
    static constexpr float kDimmedAlpha = 0.35f;

    std::vector<ef::Ref<ef::GameObject>> tutObjects;
    std::vector<ef::Ref<ef::ui::Image>> tutImages;
    bool tutOpened = false;

    void ShowTut(bool isShow);

    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
