#pragma once
// AdsMessagePanel: the popup with which a heart, magnet or trial skin in a level offers itself
// for a rewarded video (used when the remote UseAdsInGameMessage is on). ShowAds shows the
// item's picture — the heart, the magnet with "+<MagnetTime>s", or the two characters dressed
// in the offered skin playing a win animation — and the watch button's text ("获取" for an
// item, "试完" for a skin), then shows `content` (the popup's first child).
//
// GetAds (the watch button) asks the facade for the video: watched, the remembered action runs
// and the popup closes; failed, the popup stays for another try. The game goes on while it is
// open (nothing pauses), so the pick-ups sit where nothing can hurt the characters. The close
// button drops the offer.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/services/AdPrompt.hpp"

namespace ef {
class Skeleton2D;
namespace ui {
class Button;
class SkeletonImage;
class Text;
}  // namespace ui
}  // namespace ef

namespace ef::game {

class AdsMessagePanel final : public AdPrompt {
    EF_COMPONENT(AdsMessagePanel)
  public:
    static constexpr const char* kGetText = "获取";      // an item: take it
    static constexpr const char* kTrySkinText = "试完";  // a skin: try it out

    ef::Ref<ef::GameObject> content;       // shown while offering; defaults to the first child
    ef::Ref<ef::GameObject> playerObject;  // the two characters' picture (a skin)
    ef::Ref<ef::GameObject> heartObject;
    ef::Ref<ef::GameObject> magnetObject;
    ef::Ref<ef::ui::Text> adsButtonText;
    ef::Ref<ef::ui::Text> heartText;
    ef::Ref<ef::ui::Text> magnetText;
    ef::Ref<ef::ui::SkeletonImage> playerFire;
    ef::Ref<ef::ui::SkeletonImage> playerIce;
    ef::Ref<ef::ui::Button> adsButton;    // runs GetAds
    ef::Ref<ef::ui::Button> closeButton;  // drops the offer
    std::vector<std::string> boyAnim{"boy_win_1", "boy_win_2"};
    std::vector<std::string> girlAnim{"girl_win_1", "girl_win_2"};

    void ShowAds(AdPromptItemType type, int id, std::function<void()> onReward) override;
    void GetAds();
    void Close();
    bool IsOpen() const;

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void DressPreview(ef::ui::SkeletonImage* preview, int skin, const char* nameChar,
                      const std::vector<std::string>& animations);

    std::function<void()> m_Action;  // the offer's grant, until it is watched or closed
};

}  // namespace ef::game
