#pragma once
// LevelProgressData: the authored list of the 150 levels (content/levels/level_list.json), one
// LevelProgress record per level in play order (record k is level k + 1), and the icon of coin
// levels.
//
//   { "iconCoin": "art/ui/home/level_coin",
//     "levels": [ { "scene": "Level_01", "levelType": "Coin", "iconLevel": "art/ui/home/...",
//                   "customIcon": false, "idSkinRescue": 0 }, ... ] }
//
// levelType is one of "Rescue", "Boss", "Coin", "Bonus". The file must hold exactly 150
// records. A file that is missing or damaged is reported with its path and the built-in list is
// used instead: every level a Coin (normal) level named Level_NN with the coin icon and no
// rescue skin.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"

namespace ef::game {

enum class LevelType : int32_t { Rescue = 0, Boss = 1, Coin = 2, Bonus = 3 };

struct LevelProgress {
    std::string scene;  // "Level_" and the level in two digits
    LevelType levelType = LevelType::Coin;
    std::string iconLevel;  // sprite name; a block's last record gives the block's boss picture
    bool customIcon = false;
    int32_t idSkinRescue = 0;  // skin index rescued in the level; 0 = none
};

class LevelProgressData {
  public:
    static constexpr int kLevels = 150;
    static constexpr const char* kFile = "levels/level_list.json";  // under the content folder
    static constexpr const char* kDefaultCoinIcon = "art/ui/home/level_coin";

    std::vector<LevelProgress> levels;
    std::string iconCoin = kDefaultCoinIcon;

    // The record of level `level` (1 ... 150), or nullptr outside the list.
    const LevelProgress* Level(int level) const;
    // The kind of level `level`; Coin outside the list.
    LevelType TypeOf(int level) const;

    static Result<LevelProgressData> Parse(std::string_view json, std::string_view sourceName);
    static Result<LevelProgressData> Load(const std::filesystem::path& file);
    // The built-in list: all Coin levels (see above).
    static LevelProgressData Defaults();

    // The list in use: the shipped file, read once (LoadShipped), or the defaults.
    static const LevelProgressData& Shipped();
    // Reads the shipped file again; a failure is logged with the file's path and the defaults
    // are used.
    static void LoadShipped();
    // Forgets the list read, so the next Shipped() reads the file again (a content folder
    // changed, a test).
    static void ResetShipped();

    // The authoring steps of the list (run while preparing the data, never in play): the first
    // 50 records become Coin levels named Level_01 ... Level_50 with the coin icon; the first 50
    // lose their rescue skin.
    void UpdateSceneName();
    void UpdateIdSkin();
};

}  // namespace ef::game
