/*
 * Builds a character's look by merging a body part and, when asked, a weapon part into one skin
 * and putting it on a skeleton. The setters differ in where the two indexes come from and in
 * whether the weapon is forced; all of them hand over to DressSkeleton, which gets the skin from
 * ComposeSkin. The object keeps no state: stored choices are read from GameConfig at the call, so
 * a changed selection shows only once a setter is called again.
 */
#include "game/level/MixSkinManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {
namespace {

// Sets a composed skin on a world or interface skeleton and poses it at once.
template <typename Skeleton>
bool DressSkeleton(Skeleton* ske, std::string_view nameChar, int indexSkin, int indexSkill,
                   bool withWeapon) {
    if (!ske) {
        ef::log::Warning("MixSkinManager: no skeleton to dress");
        return false;
    }
    // A skeleton can exist before its data is loaded. Part names can only be checked against that
    // data, so dressing has to wait for it.
    const ef::SkeletonData* data = ske->data();
    if (!data) {
        ef::log::Warningf(
            "MixSkinManager: skeleton on \"{}\" has no data loaded; set its skeletonName",
            ske->gameObject().name);
        return false;
    }
    std::optional<ef::SkeletonSkin> skin =
        MixSkinManager::ComposeSkin(*data, nameChar, indexSkin, indexSkill, withWeapon);
    // Nothing on the skeleton has been touched yet, which is how a failed composition leaves the
    // old look whole.
    if (!skin) return false;
    ske->SetSkin(*skin);
    // The slots are reset before the zero-time update so that the current animation is applied
    // over them. The other order would wipe out what the animation had just set.
    ske->player().SetSlotsToSetupPose();
    ske->player().Update(0);
    return true;
}

}  // namespace

// The comparison is exact: "boy" with 3 gives "Char/B3", while "Boy" with 3 gives "Char/G3". The
// index is not range-checked here; a number without a matching part is caught by HasSkin in
// ComposeSkin.
std::string MixSkinManager::BodyPartName(std::string_view nameChar, int indexSkin) {
    std::string part(nameChar == "boy" ? kBoyBody : kGirlBody);
    part += std::to_string(indexSkin);
    return part;
}

std::string MixSkinManager::WeaponPartName(int indexSkill) {
    return std::string(kWeapon) + std::to_string(indexSkill);
}

std::optional<ef::SkeletonSkin> MixSkinManager::ComposeSkin(const ef::SkeletonData& data,
                                                            std::string_view nameChar,
                                                            int indexSkin, int indexSkill,
                                                            bool withWeapon) {
    const std::string body = BodyPartName(nameChar, indexSkin);
    if (!data.HasSkin(body)) {
        // Dressing in a skin without a body would leave an invisible character.
        ef::log::Warningf("MixSkinManager: {} has no skin part \"{}\"; the skeleton keeps its skin",
                          data.name(), body);
        return std::nullopt;
    }
    // The result carries the body's name even with a weapon added, so two skins that differ only
    // in their weapon have the same name.
    ef::SkeletonSkin skin(body);
    skin.AddSkin(data, body);
    if (withWeapon) skin.AddSkin(data, WeaponPartName(indexSkill));  // warns when missing
    return skin;
}

void MixSkinManager::SetSkinSkeleton(ef::Skeleton2D* ske, std::string_view nameChar) {
    DressSkeleton(ske, nameChar, GameConfig::SelectedSkin(), GameConfig::SelectedSkill(),
                  GameConfig::UnlockUseSwordSkill());
}

void MixSkinManager::SetSkinSkeleton(ef::Skeleton2D* ske, int indexSkin, int indexSkill,
                                     std::string_view nameChar) {
    // Explicit indexes do not force the weapon: while swords are locked, indexSkill has no effect
    // here.
    DressSkeleton(ske, nameChar, indexSkin, indexSkill, GameConfig::UnlockUseSwordSkill());
}

void MixSkinManager::SetSkinSkeletonEnableSkill(ef::Skeleton2D* ske, std::string_view nameChar) {
    DressSkeleton(ske, nameChar, GameConfig::SelectedSkin(), GameConfig::SelectedSkill(), true);
}

void MixSkinManager::SetSkillSkeleton(ef::Skeleton2D* ske, int indexSkill,
                                      std::string_view nameChar) {
    DressSkeleton(ske, nameChar, GameConfig::SelectedSkin(), indexSkill, true);
}

void MixSkinManager::SetSkinSkeletonPreview(ef::ui::SkeletonImage* ske, int indexSkin,
                                            int indexSkill, std::string_view nameChar) {
    DressSkeleton(ske, nameChar, indexSkin, indexSkill, GameConfig::UnlockUseSwordSkill());
}

void MixSkinManager::SetSkinSkeletonPreview(ef::ui::SkeletonImage* ske, std::string_view nameChar) {
    // Read once, so that the dressing and the log condition below use the same value.
    const bool withWeapon = GameConfig::UnlockUseSwordSkill();
    if (DressSkeleton(ske, nameChar, GameConfig::SelectedSkin(), GameConfig::SelectedSkill(),
                      withWeapon) &&
        withWeapon)
        ef::log::Debug("3");
}

void MixSkinManager::SetSkillSkeletonPreview(ef::ui::SkeletonImage* ske, int indexSkill,
                                             std::string_view nameChar) {
    // The weapon is forced, so a skill can be previewed while swords are still locked; the body
    // stays the selected one.
    DressSkeleton(ske, nameChar, GameConfig::SelectedSkin(), indexSkill, true);
}

}  // namespace ef::game
