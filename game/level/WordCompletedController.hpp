#pragma once
// WordCompletedController: the word popup of the home screen, shown once after a level
// completed the hidden word. It shows the word, opens a reward box (at once, or after a video),
// draws a reward from listItemConfigs by their rates (coins, hearts, magnet seconds or a skin),
// credits it, and offers to double coins or hearts with a second video; "No, thanks" appears 3 s
// (scaled) after the draw. The box is a skeleton on the interface with the animations "close"
// (looped while waiting) and "open".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class Button;
class Image;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

enum class RewardItemType : int32_t {
    COIN = 0,
    HEART = 1,
    MAGNET = 2,
    SKIN = 3,
    COINPACKCHEST = 4
};

// One entry of the reward table: its probability (a fraction of 1), its kind and the amounts
// (or skin numbers) one of which is drawn.
struct ItemRewardConfig {
    float rate = 0;
    RewardItemType typeItem = RewardItemType::COIN;
    std::vector<int32_t> valueReward;

    void VisitFields(ef::FieldVisitor& v);
};

class WordCompletedController final : public ef::Component {
    EF_COMPONENT(WordCompletedController)
  public:
    static constexpr float kNoThanksDelay = 3;  // scaled seconds
    static constexpr ef::Vec2 kRewardPosition{0, -20};
    static constexpr ef::Vec2 kSkinRewardPosition{0, -80};
    static constexpr const char* kContinues = "Continues";
    static constexpr const char* kNoThanks = "No, thanks";

    ItemRewardConfig typeItemReward;
    std::vector<ItemRewardConfig> listItemConfigs;
    ef::Ref<ef::ui::Text> wordDisplayText;
    ef::Ref<ef::ui::Text> adsRewardValueText;
    ef::Ref<ef::ui::Image> adsRewardItemImage;
    std::string iconHeart, iconCoin;  // sprite names
    int32_t valueReward = 0;
    int32_t countShow = 0;
    ef::Ref<ef::GameObject> rewardCoin;
    ef::Ref<ef::ui::Text> rewardCoinValueText;
    ef::Ref<ef::GameObject> rewardMagnet;
    ef::Ref<ef::ui::Text> rewardMagnetValueText;
    ef::Ref<ef::GameObject> rewardHeart;
    ef::Ref<ef::ui::Text> rewardHeartValueText;
    ef::Ref<ef::GameObject> rewardSkin;
    ef::Ref<ef::ui::Button> openButton, openWithAdsButton, getWithAdsButton, noThanksButton;
    ef::Ref<ef::ui::SkeletonImage> boxSkeleton;

    // The word just completed: ListWordInGame["CurrentIDWordIngame" - 1], the first word at 0.
    static std::string CompletedWord();

    void OpenButtonClick();
    void OpenWithAdsButtonClick();
    void GetWithAdsButtonClick();
    void NoThanksButtonClick();
    void GetReward();
    // The entry of listItemConfigs a draw in [0, 1) picks: the rates laid end to end in list
    // order, empty ones skipped; a draw past them all picks the first entry.
    int32_t RateRewardAt(float draw) const;
    // RateRewardAt with a draw uniform in [0, 1) of the helpers' seeded generator.
    int32_t RandomRateReward() const;
    // Plays `name` on track 0 of the box; `callBack` runs when it completes (at once when the
    // box cannot play it, so a reward is never lost to missing art).
    void SetBoxAnimation(const std::string& name, bool loop, float time,
                         std::function<void()> callBack);
    void Init();
    void HideBanner();

    void Start() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ShowReward(const ef::Ref<ef::GameObject>& display, ef::Vec2 at);
    void SetNoThanksLabel(const char* text);
    ef::Routine NoThanksLater();

    bool bound_ = false;
};

}  // namespace ef::game
