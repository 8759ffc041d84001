#pragma once
// SelectLevelTile: one tile of the level list page. A won level ("LevelUnlocked" >= level) has
// the green frame and replays on a click; a level not won yet is gray and ignores clicks (the
// home screen's play button starts the next one); a bonus level is gray with a lock and never
// replays. Boss tiles show the boss portrait instead of the plain background. The look is
// recomputed on every enable.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/home/LevelProgressData.hpp"

namespace ef::ui {
class Image;
class Text;
}  // namespace ef::ui

namespace ef::game {

class SelectLevelTile final : public ef::Component {
    EF_COMPONENT(SelectLevelTile)
  public:
    int level = 1;
    LevelType levelType = LevelType::Coin;
    int startLevelPart = 1;  // first level of the tile's page
    ef::Ref<ef::ui::Text> levelText;
    ef::Ref<ef::GameObject> iconLock;
    ef::Ref<ef::ui::Image> frameAvatarImage;
    std::string frameGraySprite, frameGreenSprite;
    ef::Ref<ef::GameObject> bGParent;
    ef::Ref<ef::GameObject> bossAvatarParent;
    ef::Ref<ef::ui::Image> bossAvatarImage;

    // Takes level `n` and its kind and boss picture from the level list, then Init().
    void Init(int n);
    void Init();
    // Whether a click would replay the level now.
    bool IsPlayable() const;
    void Click();
    // Authoring: the ten tiles under this tile's parent become levels startLevelPart + 0 ... 9.
    void SetLevelId();

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool bound_ = false;
};

}  // namespace ef::game
