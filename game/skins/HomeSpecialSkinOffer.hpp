#pragma once
// HomeSpecialSkinOffer: the home screen's offer of one skin for a rewarded video. The layout
// names the first skin offered; once that is owned, another not-owned skin of `skinList` is
// offered, and when none is left the offer gives its place to `heathBtn` (hearts for a video).
#include <vector>

#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

class HomeSpecialSkinOffer final : public ef::Component {
    EF_COMPONENT(HomeSpecialSkinOffer)
  public:
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    int indexSkin = 13;
    std::vector<int> skinList{13, 10, 15, 18, 14};
    ef::Ref<ef::GameObject> heathBtn;

    void GetSkin();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ChooseOffer();
    bool bound_ = false;
};

}  // namespace ef::game
