#pragma once
// PersonalShopCard: one card of the personal shop. It is dealt a locked skin of the remote
// personal-shop list face down; a tap turns it over, then each rewarded video watched on it
// counts towards the number of videos the list asks for that skin, and at that number the skin
// is taken for free. Its slot keys ("PersonalItem" + N, "PersonalItemOpened" + N,
// "PersonalItemValue" + N) keep the card across visits.
#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class Image;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class PersonalShopCard final : public ef::Component {
    EF_COMPONENT(PersonalShopCard)
  public:
    static constexpr const char* kOpenCardSound = "OpenCard";
    // The get button's label (translation keys "Unlocked" and "Get").
    static constexpr const char* kUnlockedLabel = "已解锁";
    static constexpr const char* kGetLabel = "获取";
    static constexpr float kBarWidth = 150, kBarHeight = 40;  // canvas units
    static constexpr int kFifteenVideosStep = 10;     // 15 videos fill the bar by exact tenths
    static constexpr int kTurnStep = 10;              // degrees
    static constexpr float kTurnStepSeconds = 0.01f;  // scaled

    int skinIndex = 0;  // 0: no card dealt to this slot
    int itemIndex = 0;  // slot 0 ... 4
    ef::Ref<ef::ui::Text> progressText;
    ef::Ref<ef::ui::Image> progressImage;
    ef::Ref<ef::GameObject> adsButton, getButton;
    ef::Ref<ef::ui::Image> cardImage;  // its first child is the highlight
    std::string faceSprite, backSprite, unlockedSprite, getSprite;
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    bool facedUp = true;  // the card still shows its face-down side
    int indexList = -1;   // position of the skin in the remote list

    static std::string SkinKey(int slot);
    static std::string OpenedKey(int slot);
    static std::string ValueKey(int slot);
    // Bar width (canvas units) after `watched` of `required` videos.
    static float BarWidth(int watched, int required);

    void UpdateItem(int skinId, bool forceDisableButton);
    void SetProgressData(bool forceDisableButton);
    void RotateCardFunc();
    void AdsButtonClick();
    void GetSkinClick();
    void Reset();
    bool CheckAllSkin();

    // The videos the remote list asks for this card's skin (0 for no card).
    int Required() const;
    int Watched() const;
    bool Opened() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Dress();
    void ShowHighlight(bool show);
    void SetGetLabel(const std::string& text);
    static ef::Routine Turn(ef::Ref<PersonalShopCard> self, bool open);
    bool bound_ = false;
    ef::RoutineHandle turn_;
};

}  // namespace ef::game
