#pragma once
// CharacterStickClashGirlController: the ice girl in the arena; cheers "YeahFemale" on a won level.
#include "game/arena/CharacterStickClashController.hpp"

namespace ef::game {

class CharacterStickClashGirlController final : public CharacterStickClashController {
    EF_COMPONENT(CharacterStickClashGirlController)
  public:
    static constexpr const char* kCheer = "YeahFemale";
    void Win() override;
};

}  // namespace ef::game
