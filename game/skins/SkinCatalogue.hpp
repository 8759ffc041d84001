#pragma once
// SkinCatalogue: the rules every skin screen shares, over the catalogue of GameConfig and the
// stored skin keys: which kind a skin is, from which level a rescue skin may be had, which coin
// skins are left to win, the trial swap and its end, and dressing a pair of previews.
//
// A rescue skin has one threshold, the level of the rescue level list (GameConfig::skinRescueLv)
// at the skin's position: the home preview and the shop both offer it from that level on, so
// the two screens never disagree about the same skin.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/GameConfig.hpp"
#include "game/services/AnalyticsTags.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

enum class SkinShopType : int32_t { Premium = 0, Rescue = 1, Coin = 2 };

class SkinCatalogue {
  public:
    static constexpr int kNoTrial = 100;  // "LastSelectedSkin" while no skin is on trial
    static constexpr const char* kBoy = "boy";
    static constexpr const char* kGirl = "girl";

    static bool IsRescueSkin(int skin);
    static bool IsCoinSkin(int skin);
    // The position of `skin` in skinRescueDefaults, or -1.
    static int RescuePosition(int skin);
    // The level to have won for the rescue skin `skin`, or nothing for any other skin.
    static std::optional<int> RescueThreshold(int skin);
    // A rescue skin not owned whose threshold `levelWon` has reached.
    static bool RescueReachable(int skin, int levelWon);
    // Some rescue skin is reachable at `levelWon` and not owned.
    static bool AnyRescueReachable(int levelWon);
    // Coin skins not owned, in catalogue order.
    static std::vector<int> CoinSkinsAvailable();
    // `skin` moved by `step`, wrapping within 0 ... totalSkin - 1.
    static int Wrap(int skin, int step);

    // Starts a trial of `skin`: the skin to restore is the selected one when owned, else 0.
    static void StartTrial(int skin);
    // Ends a running trial ("LastSelectedSkin" ≠ 100) by restoring the skin it stored; an
    // unowned stored skin falls back to 0. Answers whether a trial was running.
    static bool EndTrial();
    // Unlocks and selects `skin` in one store transaction.
    static void Grant(int skin);

    // Dresses the fire preview as the boy and the ice preview as the girl in `skin` (skill 0)
    // through the skin composer, then puts the animation they were playing back on.
    static void DressPreviews(ef::ui::SkeletonImage* fire, ef::ui::SkeletonImage* ice, int skin);
    static void DressPreview(ef::ui::SkeletonImage* ske, int skin, const char* nameChar);

    // One rewarded video for `id`: the button is not interactable until the answer (a double
    // tap asks once), Request and then Completed or Cancel are logged, and only a watched
    // video runs `onSuccess`.
    static void RequestVideo(const ef::Ref<ef::GameObject>& button, RewardID id,
                             std::function<void()> onSuccess);
    // Binds `fn` to the Button on `object` (nothing for an empty reference).
    static void OnClick(const ef::Ref<ef::GameObject>& object, std::function<void()> fn);

    // The translation of `key`, or `fallback` when the table has none.
    static std::string Label(std::string_view key, std::string_view fallback);
    // A short message on the screen (the toast), and in the log.
    static void Tell(std::string_view key, std::string_view fallback);

    static std::mt19937& Random();
};

}  // namespace ef::game
