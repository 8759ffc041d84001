#pragma once
// CharacterStickClashBoyController: the fire boy in the arena; cheers "YeahMale" on a won level.
#include "game/arena/CharacterStickClashController.hpp"

namespace ef::game {

class CharacterStickClashBoyController final : public CharacterStickClashController {
    EF_COMPONENT(CharacterStickClashBoyController)
  public:
    static constexpr const char* kCheer = "YeahMale";
    void Win() override;
};

}  // namespace ef::game
