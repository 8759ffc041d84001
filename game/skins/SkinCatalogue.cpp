/*
 * Answers which skins are owned, reachable or left to win, swaps the stored selection for trials
 * and grants, and offers the skin screens shared helpers for previews, videos and messages.
 * Everything is static and reads GameConfig afresh on each call. Writes that touch two stored keys
 * share one Prefs transaction. A trial is a pair of calls: StartTrial stores the skin to go back
 * to, and EndTrial uses that up.
 */
#include "game/skins/SkinCatalogue.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/ToastMgr.hpp"

namespace ef::game {
namespace {

template <size_t N>
bool Contains(const std::array<int, N>& list, int skin) {
    return std::find(list.begin(), list.end(), skin) != list.end();
}

}  // namespace

bool SkinCatalogue::IsRescueSkin(int skin) {
    return Contains(GameConfig::skinRescueDefaults, skin);
}

bool SkinCatalogue::IsCoinSkin(int skin) {
    return Contains(GameConfig::skinCoinDefaults, skin);
}

int SkinCatalogue::RescuePosition(int skin) {
    const auto& list = GameConfig::skinRescueDefaults;
    const auto it = std::find(list.begin(), list.end(), skin);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The two lists run in parallel: the position in skinRescueDefaults indexes skinRescueLv, so an
// entry added to or moved in one needs the same change in the other.
std::optional<int> SkinCatalogue::RescueThreshold(int skin) {
    const int p = RescuePosition(skin);
    if (p < 0) return std::nullopt;
    return GameConfig::skinRescueLv[static_cast<size_t>(p)];
}

bool SkinCatalogue::RescueReachable(int skin, int levelWon) {
    const std::optional<int> threshold = RescueThreshold(skin);
    // The optional is tested before it is read, so a skin of another kind answers false. Winning
    // exactly the threshold level is enough: with threshold 20, level 20 passes and 19 does not.
    return threshold && levelWon >= *threshold && !GameConfig::IsUnlockedSkin(skin);
}

bool SkinCatalogue::AnyRescueReachable(int levelWon) {
    return std::any_of(GameConfig::skinRescueDefaults.begin(), GameConfig::skinRescueDefaults.end(),
                       [&](int skin) { return RescueReachable(skin, levelWon); });
}

std::vector<int> SkinCatalogue::CoinSkinsAvailable() {
    std::vector<int> left;
    for (int skin : GameConfig::skinCoinDefaults)
        if (!GameConfig::IsUnlockedSkin(skin)) left.push_back(skin);
    return left;
}

int SkinCatalogue::Wrap(int skin, int step) {
    const int n = GameConfig::totalSkin;
    // C++ remainder keeps the sign of the dividend, hence the second one: with n = 5, skin 0 and
    // step -1 give -1, then 4; skin 4 and step 1 give 0, then 5, then 0.
    return ((skin + step) % n + n) % n;
}

void SkinCatalogue::StartTrial(int skin) {
    const int selected = GameConfig::SelectedSkin();
    ef::Prefs::Transaction t;
    GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(selected) ? selected : 0);
    GameConfig::SetSelectedSkin(skin);
    t.Commit();
}

bool SkinCatalogue::EndTrial() {
    const int previous = GameConfig::LastSelectedSkin();
    // kNoTrial works as a marker only while totalSkin is at most 100; a real skin 100 stored here
    // would read as no trial running.
    if (previous == kNoTrial) return false;
    const bool usable =
        previous >= 0 && previous < GameConfig::totalSkin && GameConfig::IsUnlockedSkin(previous);
    ef::Prefs::Transaction t;
    GameConfig::SetSelectedSkin(usable ? previous : 0);
    GameConfig::SetLastSelectedSkin(kNoTrial);
    t.Commit();
    return true;
}

void SkinCatalogue::Grant(int skin) {
    ef::Prefs::Transaction t;
    GameConfig::UnlockSkin(skin);
    GameConfig::SetSelectedSkin(skin);
    t.Commit();
}

void SkinCatalogue::DressPreviews(ui::SkeletonImage* fire, ui::SkeletonImage* ice, int skin) {
    DressPreview(fire, skin, kBoy);
    DressPreview(ice, skin, kGirl);
}

void SkinCatalogue::DressPreview(ui::SkeletonImage* ske, int skin, const char* nameChar) {
    // A preview whose skeleton data is not there yet is left as it is, with no retry; the caller
    // has to dress it again later.
    if (!ske || !ske->data()) return;
    MixSkinManager* mixer = MixSkinManager::Instance();
    if (!mixer) return;
    // The composer returns the slots to the set-up pose; the animation that was playing goes
    // back on so the preview keeps moving in its new clothes.
    std::string animation;
    bool loop = true;
    if (ef::SkeletonTrack* track = ske->GetCurrent(0)) {
        animation = track->animation;
        loop = track->loop;
    }
    mixer->SetSkinSkeletonPreview(ske, skin, 0, nameChar);
    if (!animation.empty()) ske->SetAnimation(0, animation, loop);
}

void SkinCatalogue::RequestVideo(const Ref<GameObject>& button, RewardID id,
                                 std::function<void()> onSuccess) {
    GameObject* g = button.Get();
    ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
    if (b && !b->interactable) return;  // a request is pending
    if (b) b->interactable = false;
    AnalyticsService::RewardVideoAd(RewardType::Request, id);
    API::ShowRewardOrFail([button, id, onSuccess = std::move(onSuccess)](bool success) {
        // Looked up again because the button may be gone when the answer comes. It is usable again
        // before onSuccess runs, so whatever onSuccess does to the page comes last.
        if (GameObject* again = button.Get())
            if (auto* bb = again->GetComponent<ui::Button>()) bb->interactable = true;
        AnalyticsService::RewardVideoAd(success ? RewardType::Completed : RewardType::Cancel, id);
        if (success && onSuccess) onSuccess();
    });
}

// Each call adds a listener and replaces none, so callers bind once, as SkinShopMgr::Awake does
// behind bound_.
void SkinCatalogue::OnClick(const Ref<GameObject>& object, std::function<void()> fn) {
    if (GameObject* g = object.Get())
        if (auto* b = g->GetComponent<ui::Button>()) b->onClick.AddListener(std::move(fn));
}

std::string SkinCatalogue::Label(std::string_view key, std::string_view fallback) {
    std::string text = CustomLocalization::Get(key);
    return text.empty() ? std::string(fallback) : text;
}

void SkinCatalogue::Tell(std::string_view key, std::string_view fallback) {
    const std::string text = Label(key, fallback);
    log::Infof("Skins: {}", text);
    if (ToastMgr* toast = ToastMgr::Instance()) toast->Show(text);
}

std::mt19937& SkinCatalogue::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace ef::game
