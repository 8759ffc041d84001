/*
 * Looks up a number by data type, formats it as short text and writes it into a text component.
 * The UpdateCoin listener lives from enable to disable, and every change goes through Refresh.
 */
#include "game/level/TextData.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/localization/LanguageManager.hpp"

namespace ef::game {
namespace {

constexpr double kBillion = 1'000'000'000.0;
constexpr double kMillionLimit = 999'999.0;
constexpr int kPetCounterCap = 100;

// `value` with at most `decimals` decimals, rounded half away from zero, trailing zeros cut.
std::string Decimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // The fixed form always carries a point when decimals is at least 1, as cutting zeros
    // requires; with 0 decimals, "10" would shrink to "1".
    std::string s = fmt::format("{:.{}f}", rounded, decimals);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value rounds to negative zero, which would print with a sign.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

// The limits are exclusive: exactly 1,000,000,000 gives "1000M". 1,234,567 becomes 1.234567, is
// rounded to 1.23 and shows as "1.23M".
std::string TextData::ShortNumber(double value) {
    if (value > kBillion || value < -kBillion) return Decimals(value / kBillion, 3) + "B";
    if (value > kMillionLimit || value < -kMillionLimit)
        return Decimals(value / 1'000'000.0, 2) + "M";
    return Decimals(value, 7);
}

// 125.7 gives 2 minutes and 5 whole seconds, "02:05". There is no hour part, so 3725 shows as
// "62:05".
std::string TextData::MinutesSeconds(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, rest);
}

std::string TextData::ValueText(DataType type) {
    switch (type) {
        case DataType::Gold:
            return ShortNumber(GameConfig::Gold());
        case DataType::Heart:
            return ShortNumber(GameConfig::Heart());
        case DataType::Level:
            return LanguageManager::Format(GamePlayCanvasController::kLevelNumber,
                                           GameConfig::CurrentLevel());
        case DataType::PetI:
        case DataType::PetF: {
            const int n = type == DataType::PetI ? GameConfig::PetI() : GameConfig::PetF();
            return n >= kPetCounterCap ? "99+" : std::to_string(n);
        }
        case DataType::Magnet:
            return MinutesSeconds(GameConfig::MagnetTime());
        case DataType::LevelCoins: {
            const GameManager* flow = GameManager::Existing();
            return ShortNumber(flow ? flow->coinCollectOfLevel : 0);
        }
    }
    // Reached only by a value outside the enum, which shows as empty text.
    return {};
}

void TextData::Refresh() {
    // Looked up when the layout set no text; if the object has none either, nothing is written.
    if (!textData) textData = gameObject().GetComponent<ef::ui::Text>();
    if (ef::ui::Text* t = textData.Get()) t->text = ValueText(dataType);
}

void TextData::OnEnable() {
    RegisterListener(this, EventID::UpdateCoin, MakeListener(this, &TextData::Refresh));
    // Catches up with changes posted while the read-out was disabled.
    Refresh();
}

void TextData::OnDisable() {
    RemoveListener(this, EventID::UpdateCoin, MakeListener(this, &TextData::Refresh));
}

void TextData::VisitFields(ef::FieldVisitor& v) {
    v.Field("textData", textData);
    v.Field("dataType", dataType);
}

}  // namespace ef::game
