#pragma once
// MoreGamesFullScreenPromo: the full-screen promotion of the featured game, on a canvas of its
// own above everything: the game's picture (a download button over all of it) and a close
// button that appears after kCloseDelay seconds of real time. Closing destroys it and runs the
// callback it was made with, exactly once (also when its scene goes first).
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/services/MoreGamesManager.hpp"

namespace ef::ui {
class Button;
class Image;
}  // namespace ef::ui

namespace ef::game {

class MoreGamesFullScreenPromo final : public ef::Component {
    EF_COMPONENT(MoreGamesFullScreenPromo)
  public:
    static constexpr float kCloseDelay = 3;  // seconds of real time

    MoreGamesEntry Infor;
    ef::Ref<ef::ui::Image> Img;
    ef::Ref<ef::ui::Button> closeBtn;

    // The promotion of `game` showing the sprite `picture`, in `scene`.
    static MoreGamesFullScreenPromo* Create(ef::Scene& scene, const MoreGamesEntry& game,
                                            const std::string& picture,
                                            std::function<void()> onClosed);
    void Close();

    void Start() override;
    void OnDestroy() override;

  private:
    std::function<void()> onClosed_;
};

}  // namespace ef::game
