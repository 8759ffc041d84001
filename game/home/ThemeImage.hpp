#pragma once
// ThemeImage: a picture that follows the level theme. When created, its image shows
// themesImages[k], k = floor(c / 25) with c = "CurrentLevel" clamped to 0 ... 99: picture 0 up
// to level 24, 1 for 25-49, 2 for 50-74, 3 from 75 on. A list shorter than that keeps its last
// picture.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"

namespace ef::game {

class ThemeImage final : public ef::Component {
    EF_COMPONENT(ThemeImage)
  public:
    static constexpr int kLevelsPerTheme = 25;

    std::vector<std::string> themesImages;

    // The picture index for `currentLevel`.
    static int IndexFor(int currentLevel);

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
