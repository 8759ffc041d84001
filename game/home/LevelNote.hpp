#pragma once
// LevelNote: one note of the level progress strip. Its three children are the looks of a
// normal (0), rescue (1) and bonus (2) level; `normal`, `rescue` and `coin` give each look's
// sprite by the note's state: 0 passed, 1 current, 2 ahead. A boss level shows none of them
// (the strip's boss picture stands for it).
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/home/LevelProgressData.hpp"

namespace ef::game {

class LevelNote final : public ef::Component {
    EF_COMPONENT(LevelNote)
  public:
    static constexpr int kPassed = 0, kCurrent = 1, kAhead = 2;

    std::vector<std::string> normal, rescue, coin;

    void UpdateImage(LevelType levelType, int levelState);

    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
