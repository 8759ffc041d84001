#pragma once
// MixSkinManager: dresses character skeletons in a skin and, while swords are unlocked, a
// weapon. A scene singleton; every character skeleton of the program (level characters,
// previews of the home screens and shops, arena fighters) is dressed through it.
//
// Skin N of the boy is the body part "Char/B<N>", of the girl "Char/G<N>" (every nameChar other
// than "boy" counts as the girl); the weapon of skill K is the part "Weapon/S<K>". The weapon is
// added only while the stored "UnlockUseSwordSkill" is true, except by the members whose name
// says they set a skill (SetSkinSkeletonEnableSkill, SetSkillSkeleton*). Each member composes
// the skin (named after its body part), sets it, returns the slots to the set-up pose and
// updates the skeleton once with zero time so the new parts show in the current pose at once.
//
// A body part missing from the skeleton data leaves the skeleton dressed as it was (with a
// warning naming skeleton and part); a missing weapon part dresses the body alone.
#include <optional>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonSkin.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef {
class Skeleton2D;
class SkeletonData;
namespace ui {
class SkeletonImage;
}
}  // namespace ef

namespace ef::game {

class MixSkinManager : public SceneSingleton<MixSkinManager> {
    EF_COMPONENT(MixSkinManager)
  public:
    static constexpr std::string_view kBoyBody = "Char/B";
    static constexpr std::string_view kGirlBody = "Char/G";
    static constexpr std::string_view kWeapon = "Weapon/S";

    // World skeletons. The level characters: "SelectedSkin" and "SelectedSkill".
    void SetSkinSkeleton(ef::Skeleton2D* ske, std::string_view nameChar);
    // A skin tried in a level, an arena fighter.
    void SetSkinSkeleton(ef::Skeleton2D* ske, int indexSkin, int indexSkill,
                         std::string_view nameChar);
    // The selected skin with the selected skill's weapon, swords unlocked or not.
    void SetSkinSkeletonEnableSkill(ef::Skeleton2D* ske, std::string_view nameChar);
    // The selected skin with the weapon of indexSkill, swords unlocked or not.
    void SetSkillSkeleton(ef::Skeleton2D* ske, int indexSkill, std::string_view nameChar);

    // Interface skeletons: every skin preview.
    void SetSkinSkeletonPreview(ef::ui::SkeletonImage* ske, int indexSkin, int indexSkill,
                                std::string_view nameChar);
    void SetSkinSkeletonPreview(ef::ui::SkeletonImage* ske, std::string_view nameChar);
    void SetSkillSkeletonPreview(ef::ui::SkeletonImage* ske, int indexSkill,
                                 std::string_view nameChar);

    // "Char/B<indexSkin>" or "Char/G<indexSkin>".
    static std::string BodyPartName(std::string_view nameChar, int indexSkin);
    static std::string WeaponPartName(int indexSkill);
    // The composed skin, or nothing (and a warning) when the data lacks the body part.
    static std::optional<ef::SkeletonSkin> ComposeSkin(const ef::SkeletonData& data,
                                                       std::string_view nameChar, int indexSkin,
                                                       int indexSkill, bool withWeapon);
};

}  // namespace ef::game
