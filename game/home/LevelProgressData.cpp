/*
 * Reads the level list from JSON, checks it record by record and keeps one shared copy for the
 * game. Shipped() loads that copy on first use through LoadShipped, Load and Parse; a failure at
 * any step comes back as a message and the built-in list takes its place. Parse fills a local
 * object, so a damaged file cannot leave the shared list half read. The shared copy and its loaded
 * flag are plain statics without a lock.
 */
#include "game/home/LevelProgressData.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace ef::game {
namespace {

using json = nlohmann::json;

constexpr int kUpdatedRecords = 50;

std::optional<LevelType> TypeNamed(std::string_view name) {
    if (name == "Rescue") return LevelType::Rescue;
    if (name == "Boss") return LevelType::Boss;
    if (name == "Coin") return LevelType::Coin;
    if (name == "Bonus") return LevelType::Bonus;
    return std::nullopt;
}

std::string SceneName(int level) {
    // Two digits is a minimum width: level 7 gives Level_07 and level 120 gives Level_120.
    return fmt::format("Level_{:02}", level);
}

LevelProgressData& Current() {
    // Built on the first call and filled with the defaults, so the reference handed out refers to
    // a full list even before a file is read.
    static LevelProgressData data = LevelProgressData::Defaults();
    return data;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

}  // namespace

const LevelProgress* LevelProgressData::Level(int level) const {
    // The check comes before the cast to size_t, where a level of 0 or less would wrap to a huge
    // index. Level 1 reads index 0.
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(level - 1)];
}

LevelType LevelProgressData::TypeOf(int level) const {
    const LevelProgress* p = Level(level);
    return p ? p->levelType : LevelType::Coin;
}

Result<LevelProgressData> LevelProgressData::Parse(std::string_view text,
                                                   std::string_view sourceName) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into an ordinary failure.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object())
        return Fail(fmt::format("{}: not a JSON object", sourceName));
    LevelProgressData data;
    // Read ahead of the records, because a record without its own iconLevel takes this value.
    if (auto icon = doc.find("iconCoin"); icon != doc.end()) {
        if (!icon->is_string())
            return Fail(fmt::format("{}: \"iconCoin\" is not a text", sourceName));
        data.iconCoin = icon->get<std::string>();
    }
    const auto list = doc.find("levels");
    if (list == doc.end() || !list->is_array())
        return Fail(fmt::format("{}: no \"levels\" list", sourceName));
    if (list->size() != static_cast<size_t>(kLevels))
        return Fail(fmt::format("{}: \"levels\" holds {} records, not {}", sourceName, list->size(),
                                kLevels));
    for (size_t i = 0; i < list->size(); ++i) {
        const json& r = (*list)[i];
        // Messages carry both numbers: i = 0 is reported as record 0 (level 1).
        const std::string where = fmt::format("{}: record {} (level {})", sourceName, i, i + 1);
        if (!r.is_object()) return Fail(where + " is not an object");
        LevelProgress p;
        // The name that follows from the position stands unless the record gives its own "scene".
        p.scene = SceneName(static_cast<int>(i) + 1);
        if (auto scene = r.find("scene"); scene != r.end()) {
            if (!scene->is_string()) return Fail(where + ": \"scene\" is not a text");
            p.scene = scene->get<std::string>();
        }
        // The one key a record must have; the others fall back to defaults when absent, but fail
        // when present with the wrong type.
        const auto type = r.find("levelType");
        if (type == r.end() || !type->is_string())
            return Fail(where + ": \"levelType\" is missing or not a text");
        std::optional<LevelType> t = TypeNamed(type->get<std::string>());
        if (!t)
            return Fail(fmt::format("{}: \"levelType\" is \"{}\", not Rescue, Boss, Coin or Bonus",
                                    where, type->get<std::string>()));
        p.levelType = *t;
        const auto icon = r.find("iconLevel");
        if (icon != r.end() && !icon->is_string())
            return Fail(where + ": \"iconLevel\" is not a text");
        p.iconLevel = icon != r.end() ? icon->get<std::string>() : data.iconCoin;
        if (auto c = r.find("customIcon"); c != r.end()) {
            if (!c->is_boolean()) return Fail(where + ": \"customIcon\" is not true or false");
            p.customIcon = c->get<bool>();
        }
        if (auto s = r.find("idSkinRescue"); s != r.end()) {
            // The type test must come first: get on a text value would throw, and the short
            // circuit prevents it. A fraction such as 1.5 is refused too.
            if (!s->is_number_integer() || s->get<int64_t>() < 0 || s->get<int64_t>() > 99)
                return Fail(where + ": \"idSkinRescue\" is not a skin number (0 ... 99)");
            p.idSkinRescue = s->get<int32_t>();
        }
        data.levels.push_back(std::move(p));
    }
    return data;
}

Result<LevelProgressData> LevelProgressData::Load(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, without line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(fmt::format("{}: the file cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

LevelProgressData LevelProgressData::Defaults() {
    LevelProgressData data;
    for (int level = 1; level <= kLevels; ++level)
        data.levels.push_back({SceneName(level), LevelType::Coin, data.iconCoin, false, 0});
    return data;
}

const LevelProgressData& LevelProgressData::Shipped() {
    // The flag, not the content, decides whether to read, since the defaults are in place from the
    // start.
    if (!Loaded()) LoadShipped();
    return Current();
}

void LevelProgressData::LoadShipped() {
    // Set before reading, so a missing or damaged file is tried and logged once instead of at each
    // Shipped() call.
    Loaded() = true;
    Result<LevelProgressData> loaded = Load(paths::Content(kFile));
    if (loaded) {
        // The shared object is assigned in place: a reference from Shipped() sees the new list,
        // but a pointer from Level() must not be kept across this call.
        Current() = loaded.take();
        return;
    }
    log::Errorf("The level list could not be used ({}); every level is shown as a normal level",
                loaded.error());
    Current() = Defaults();
}

void LevelProgressData::ResetShipped() {
    Loaded() = false;
    Current() = Defaults();
}

void LevelProgressData::UpdateSceneName() {
    // The second bound protects lists shorter than 50 records. Index 0 becomes Level_01;
    // customIcon and idSkinRescue are left as they were.
    for (int k = 0; k < kUpdatedRecords && k < static_cast<int>(levels.size()); ++k) {
        LevelProgress& p = levels[static_cast<size_t>(k)];
        p.scene = SceneName(k + 1);
        p.levelType = LevelType::Coin;
        p.iconLevel = iconCoin;
    }
}

void LevelProgressData::UpdateIdSkin() {
    for (int k = 0; k < kUpdatedRecords && k < static_cast<int>(levels.size()); ++k)
        levels[static_cast<size_t>(k)].idSkinRescue = 0;
}

}  // namespace ef::game
