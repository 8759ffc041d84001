#pragma once
// SkinInGame: a skin to try for the rest of the level, shown as an item carrying the two
// characters dressed in it. Free (isFreeTrySkin) or for a rewarded video.
//
// At start the two preview characters are dressed in skin `skinIndex` (skill 0) through the
// skin composer. The item is hidden when that skin is the selected one, and when it is a
// rewarded trial of a skin the player owns already; otherwise it loops "try2" (free) or "try"
// (rewarded, logging the ad display TrySkinInGame / Game).
// A character touching it: the controls are released, haptic feedback, "MagnetCollect"; a free
// trial logs "try_free_skin_lv3" and applies the skin; a rewarded one runs the rewarded-video
// flow (TrySkinInGame / Skin, id skinIndex) and applies it when granted ("MagnetCollect" again
// after a direct video), or releases the controls when the video failed.
// Applying: "LastSelectedSkin" = the selected skin if owned, else 0; "SelectedSkin" =
// skinIndex; the controls released; UpdateShopSkin posted (the characters change clothes); the
// item deactivated. The level flow puts the player's own skin back after the level.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class SkinInGame final : public ef::Component {
    EF_COMPONENT(SkinInGame)
  public:
    static constexpr const char* kFreeTryEvent = "try_free_skin_lv3";

    int skinIndex = 0;           // layout: the skin offered
    bool isFreeTrySkin = false;  // layout
    ef::Ref<ef::Skeleton2D> itemSkeleton;
    ef::Ref<ef::Skeleton2D> boySkeleton;
    ef::Ref<ef::Skeleton2D> girlSkeleton;

    void Start() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void DressPreviews();
    void ApplySkin();
};

}  // namespace ef::game
