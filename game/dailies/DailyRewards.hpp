#pragma once
// DailyRewards: the seven-day gift popup. One gift per local calendar day (DailyGift); each
// can be taken plain or doubled by a rewarded video, and the skin days give their skin only
// through the video. Tiles before today's show as taken, today's is highlighted, later ones
// are dimmed. Arrays hold one entry per day (seven). The plain claim shows 3 s after the popup
// opens (the video claim at once); after a claim both stop answering, the gift flies in and the
// popup closes 1.2 s later, handing the screen back for its plain layout (DailyScreen).
#include <optional>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/dailies/DailyGift.hpp"

namespace ef::ui {
class Image;
class Text;
}  // namespace ef::ui

namespace ef::game {

class DailyRewards final : public ef::Component {
    EF_COMPONENT(DailyRewards)
  public:
    std::vector<ef::Ref<ef::ui::Text>> dayName;      // "天 " + day
    std::vector<ef::Ref<ef::ui::Text>> countReward;  // "+ " + amount
    std::vector<ef::Ref<ef::ui::Image>> frameReward;
    std::vector<ef::Ref<ef::ui::Image>> iconReward;  // coin, heart or skin picture
    std::vector<ef::Ref<ef::GameObject>> takenMark;
    ef::Ref<ef::GameObject> btnClaim;
    ef::Ref<ef::GameObject> btnClaimX2;
    ef::Ref<ef::ui::Text> noteText;  // what the claim gives, or when the next gift comes

    static constexpr const char* kClickSound = "button";
    static constexpr float kPlainClaimDelay = 3;  // scaled seconds
    static constexpr float kCloseDelay = 1.2f;

    void Claim();
    void ClaimX2();
    void ShowDailyReward();
    void Close();

    void Start() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void AfterClaim(const std::optional<DailyGift::Gift>& paid);
    void SetClaimable(bool on);
    bool started_ = false;
    bool claimed_ = false;  // this showing's gift is taken; the popup is closing
    bool videoUp_ = false;
    ef::RoutineHandle plainRoutine_;
};

}  // namespace ef::game
