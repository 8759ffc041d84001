/*
 * Draws one mission per tier for each local day, tracks progress and pays coins and points. Add
 * rolls the day over if needed, raises a counter, and lets Refresh turn missions that reached
 * their target from open to done. Claim pays a done mission and marks it claimed; the points it
 * gives are what OpenChest checks. Drawn missions are saved as row indices into the tier tables,
 * and the state lives in Prefs, with collected gold reached through GameConfig.
 */
#include "game/dailies/DailyMissionRules.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyTexts.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game {
namespace {

using R = DailyMissionRules;

// These strings are Prefs keys. Changing one, even in its capitals, would cut it off from the
// values already saved.
constexpr std::string_view kBlue = "collectBLueDiamond";
constexpr std::string_view kRed = "collectRedDiamond";
constexpr std::string_view kBuyStamina = "buyStamina";
constexpr std::string_view kPassMap = "passMap";
constexpr std::string_view kBoxKeyPrefix = "boxQua";

// Counters the game advances: a level won, a mission video watched, coins collected in a
// level, a level skipped. The others have no event behind them, so their missions could never
// be finished and are not drawn.
constexpr std::array<std::string_view, 4> kDriven = {R::kKeyWin, R::kKeyWatchAds,
                                                     R::kKeyCollectGold, R::kKeyUseItemSkip};
// Collected gold is not listed because it is read and written through GameConfig; RollDayOver
// resets it separately.
constexpr std::array<std::string_view, 7> kDailyCounters = {
    kBlue, kRed, R::kKeyWin, kBuyStamina, R::kKeyWatchAds, kPassMap, R::kKeyUseItemSkip};

struct TierReward {
    int coins;
    int points;
};
// Indexed by tier, so the order must match the enumeration: tier 0 pays 100 coins and 1 point.
constexpr std::array<TierReward, R::kTiers> kTierRewards = {{{100, 1}, {300, 2}, {500, 3}}};
// Claiming all three tiers in one day thus brings 1 + 2 + 3 + 2 = 8 points.
constexpr int kAllThreeBonus = 2;  // points

std::string BoxKey(int chest) {
    return fmt::format("{}{}", kBoxKeyPrefix, chest);
}

}  // namespace

// Rows are addressed by saved index, so inserting or reordering them would change a mission that
// is already drawn. The third column must agree with the target, because ProgressText prints it as
// it stands.
const std::vector<R::Mission>& R::Table(Tier tier) {
    static const std::vector<Mission> easy = {
        {kBlue, 4, "/4"},
        {kBlue, 6, "/6"},
        {kBlue, 8, "/8"},
        {kRed, 4, "/4"},
        {kRed, 6, "/6"},
        {kRed, 8, "/8"},
        {kKeyWin, 2, "/2"},
        {kKeyWin, 3, "/3"},
        {kBuyStamina, 1, "/1"},
        {kKeyWatchAds, 1, "/1"},
        {kKeyCollectGold, 200, "/200"},
        {kKeyCollectGold, 400, "/400"},
    };
    static const std::vector<Mission> normal = {
        {kBlue, 10, "/10"},
        {kBlue, 12, "/12"},
        {kBlue, 14, "/14"},
        {kRed, 10, "/10"},
        {kRed, 12, "/12"},
        {kRed, 14, "/14"},
        {kKeyWin, 4, "/4"},
        {kKeyWin, 5, "/5"},
        {kBuyStamina, 2, "/2"},
        {kKeyWatchAds, 2, "/2"},
        {kKeyCollectGold, 600, "/600"},
        {kKeyCollectGold, 800, "/800"},
    };
    static const std::vector<Mission> hard = {
        {kBlue, 16, "/16"},
        {kBlue, 18, "/18"},
        {kBlue, 20, "/20"},
        {kBlue, 22, "/22"},
        {kRed, 16, "/16"},
        {kRed, 18, "/18"},
        {kRed, 20, "/20"},
        {kRed, 22, "/22"},
        {kKeyWin, 7, "/7"},
        {kKeyWin, 8, "/8"},
        {kBuyStamina, 3, "/3"},
        {kKeyWatchAds, 3, "/3"},
        {kKeyCollectGold, 1000, "/1000"},
        {kKeyCollectGold, 1200, "/1200"},
        {kKeyUseItemSkip, 2, "/2"},
    };
    return tier == Easy ? easy : tier == Normal ? normal : hard;
}

// Returns indices into the full table, not positions in a filtered list, so they can be saved
// directly. For the easy tier these are 6, 7, 9, 10 and 11.
std::vector<int> R::Drawable(Tier tier) {
    std::vector<int> out;
    const auto& table = Table(tier);
    for (size_t i = 0; i < table.size(); ++i) {
        if (std::find(kDriven.begin(), kDriven.end(), table[i].counter) != kDriven.end()) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

std::string_view R::StateKey(Tier tier) {
    static constexpr std::array<std::string_view, kTiers> keys = {"questE", "questN", "questH"};
    return keys[tier];
}

std::string_view R::DrawnKey(Tier tier) {
    static constexpr std::array<std::string_view, kTiers> keys = {"nhanQuestE", "nhanQuestN",
                                                                  "nhanQuestH"};
    return keys[tier];
}

int R::State(Tier tier) {
    return Prefs::GetInt(StateKey(tier), kOpen);
}

int R::Drawn(Tier tier) {
    const int drawn = Prefs::GetInt(DrawnKey(tier), -1);
    const auto& table = Table(tier);
    // A missing or out-of-range index falls back to the first drawable row, 6 for the easy tier,
    // so callers may index Table without a check. A saved index of a row that Drawable leaves out
    // is still accepted.
    return drawn >= 0 && drawn < static_cast<int>(table.size()) ? drawn : Drawable(tier).front();
}

float R::Counter(std::string_view counter) {
    if (counter == kKeyCollectGold) return GameConfig::CollectGold();
    return static_cast<float>(Prefs::GetInt(counter, 0));
}

// Returns true when a new set was drawn. The first draw ever and a change of local date both lead
// to one.
bool R::RollDayOver(EpochSeconds now, std::mt19937& random) {
    const auto last = StoredTime::Read(kKeyLastQuest, now, StoredTime::LegacyZone::Local);
    // Compares calendar dates, so 23:59 and 00:01 are different days. A stored date later than
    // today does not cause a draw.
    if (last && WallClock::LocalDate(*last) >= WallClock::LocalDate(now)) return false;
    Prefs::Transaction t;
    for (int tier = 0; tier < kTiers; ++tier) {
        const auto drawable = Drawable(static_cast<Tier>(tier));
        // The distribution includes both ends, hence size() - 1. Each tier must keep at least one
        // driven mission, or this would wrap around to a huge bound.
        std::uniform_int_distribution<size_t> pick(0, drawable.size() - 1);
        // Every state goes back to open, including that of a done mission not yet claimed. Points
        // and chest flags are left alone, so chest progress runs on across days.
        Prefs::SetInt(StateKey(static_cast<Tier>(tier)), kOpen);
        Prefs::SetInt(DrawnKey(static_cast<Tier>(tier)), drawable[pick(random)]);
    }
    // A first draw keeps what was counted before it; a new day starts every counter again.
    if (last) {
        for (std::string_view c : kDailyCounters) Prefs::SetInt(c, 0);
        GameConfig::SetCollectGold(0.0f);
    }
    StoredTime::Write(kKeyLastQuest, WallClock::LocalMidnight(now));
    t.Commit();
    return true;
}

void R::Add(std::string_view counter, float amount, EpochSeconds now) {
    // Rolling over comes first so that progress made after midnight counts for the new day; a
    // later roll would wipe it.
    RollDayOver(now, Random());
    if (counter == kKeyCollectGold) {
        GameConfig::SetCollectGold(GameConfig::CollectGold() + amount);
    } else {
        // The cast drops fractions, so an amount of 0.5 adds nothing here, while the gold branch
        // passes the amount on uncut.
        Prefs::SetInt(counter, Prefs::GetInt(counter, 0) + static_cast<int>(amount));
    }
    Refresh();
}

void R::Refresh() {
    for (int i = 0; i < kTiers; ++i) {
        const auto tier = static_cast<Tier>(i);
        // Only open missions are examined. The counter stays at or above its target after a claim,
        // so without this test a claimed mission would become done again and could be paid twice.
        if (State(tier) != kOpen) continue;
        const Mission& m = Table(tier)[static_cast<size_t>(Drawn(tier))];
        if (Counter(m.counter) >= static_cast<float>(m.target))
            Prefs::SetInt(StateKey(tier), kDone);
    }
}

bool R::Claim(Tier tier) {
    // Catches up with counters that were changed without going through Add.
    Refresh();
    if (State(tier) != kDone) return false;
    int points = kTierRewards[tier].points;
    bool allClaimed = true;
    for (int i = 0; i < kTiers; ++i) {
        // The tier being claimed is still marked done at this point, so it is left out of the
        // test. Only the last of the three claims finds both others claimed, which pays the bonus
        // once; hard claimed last brings 3 + 2 = 5 points.
        if (i != tier && State(static_cast<Tier>(i)) != kClaimed) allClaimed = false;
    }
    if (allClaimed) points += kAllThreeBonus;
    // Coins, points and the claimed mark are committed together, so that a reward is not kept
    // without the mark that stops a second one.
    Prefs::Transaction t;
    GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(kTierRewards[tier].coins));
    Prefs::SetInt(kKeyPoint, Prefs::GetInt(kKeyPoint, 0) + points);
    Prefs::SetInt(StateKey(tier), kClaimed);
    return t.Commit();
}

int R::CoinsOf(Tier tier) {
    return kTierRewards[tier].coins;
}

std::string R::ProgressText(Tier tier) {
    const Mission& m = Table(tier)[static_cast<size_t>(Drawn(tier))];
    const float value = Counter(m.counter);
    // The value is not capped at the target: three wins of five read "3/5", and six read "6/5".
    return fmt::format("{}{}", static_cast<int>(std::floor(value)), m.targetText);
}

std::string R::Description(Tier tier) {
    // Drawn can return a saved row that Drawable leaves out, so those counters need texts too. The
    // final return serves the one counter left, buyStamina.
    const std::string_view counter = Table(tier)[static_cast<size_t>(Drawn(tier))].counter;
    if (counter == kKeyWin) return DailyTexts::Get(DailyTexts::kMissionWin);
    if (counter == kKeyWatchAds) return DailyTexts::Get(DailyTexts::kMissionWatchAds);
    if (counter == kKeyCollectGold) return DailyTexts::Get(DailyTexts::kMissionCollectGold);
    if (counter == kKeyUseItemSkip) return DailyTexts::Get(DailyTexts::kMissionSkip);
    if (counter == kBlue) return DailyTexts::Get(DailyTexts::kMissionBlue);
    if (counter == kRed) return DailyTexts::Get(DailyTexts::kMissionRed);
    return DailyTexts::Get(DailyTexts::kMissionStamina);
}

bool R::ChestOpened(int chest) {
    return Prefs::GetInt(BoxKey(chest), 0) != 0;
}

bool R::OpenChest(int chest) {
    // The range test must come first, as the index is used below to read kChestTable.
    if (chest < 0 || chest >= kChests || ChestOpened(chest)) return false;
    const int points = Prefs::GetInt(kKeyPoint, 0);
    const Chest& c = kChestTable[static_cast<size_t>(chest)];
    // Points are a threshold, not a price: opening a chest leaves them unchanged until the whole
    // set is open.
    if (points < c.points) return false;
    Prefs::Transaction t;
    GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(c.coins));
    Prefs::SetInt(BoxKey(chest), 1);
    bool all = true;
    // Relies on reads inside the transaction seeing the flag written just above; otherwise the
    // last chest would not complete the set.
    for (int i = 0; i < kChests; ++i) all = all && ChestOpened(i);
    if (all) {
        // Unopened chests are never discarded: the bar starts again only when all four are
        // open, and the points beyond the last chest carry over.
        Prefs::SetInt(kKeyPoint, points - kChestTable.back().points);
        for (int i = 0; i < kChests; ++i) Prefs::SetInt(BoxKey(i), 0);
    }
    return t.Commit();
}

std::mt19937& R::Random() {
    // Seeded once, on the first call. RollDayOver takes its generator as a parameter, so a caller
    // can pass one with a fixed seed for repeatable draws.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace ef::game
