#pragma once
// TextData: a numeric read-out of the interface (coins, hearts, level, pet counters, magnet
// time). It shows its value when enabled and again on every UpdateCoin while enabled.
//   Gold, Heart   short form: 1.5M, 2B (ShortNumber)
//   Level         "关卡 " and "CurrentLevel" (the translation table's "LevelNumber")
//   PetI, PetF    the counter, or "99+" from 100 on
//   Magnet        "MagnetTime" as mm:ss
//   LevelCoins    the coins collected in the level being played (GameManager's
//                 coinCollectOfLevel, posted as UpdateCoin with each coin), short form; 0
//                 outside a level. The level's interface shows these: the level pays its coins
//                 only when it is won, so "Gold" stands still while the player collects.
#include <cstdint>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace ef::ui {
class Text;
}

namespace ef::game {

class TextData final : public ef::Component {
    EF_COMPONENT(TextData)
  public:
    enum class DataType : int32_t {
        Gold = 0,
        Heart = 1,
        Level = 2,
        PetI = 3,
        PetF = 4,
        Magnet = 5,
        LevelCoins = 6
    };

    ef::Ref<ef::ui::Text> textData;  // layout; default: the text on this object
    DataType dataType = DataType::Gold;

    // Above 1,000,000,000 (or below the negative) "0,,,.###B"; above 999,999 "0,,.##M";
    // otherwise the plain number. Decimals are rounded half away from zero, trailing zeros
    // dropped, the point is always ".".
    static std::string ShortNumber(double value);
    // minutes = floor(t / 60), seconds = floor(t mod 60), each at least two digits.
    static std::string MinutesSeconds(float seconds);
    // The text a read-out of this type shows now.
    static std::string ValueText(DataType type);

    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
