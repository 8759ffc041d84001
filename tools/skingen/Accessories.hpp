#pragma once
// Hats, face pieces, neck pieces, back pieces and the weapons. Hats hang from the "hat" bone
// (top of the head), face pieces from the head bone, neck and back pieces from the torso bone,
// weapons from the "weapon" bone in the front hand.
#include <optional>

#include "tools/skingen/Parts.hpp"

namespace ef::skingen {

std::optional<Art> HatArt(Character c, const Outfit& o);
std::optional<Art> FaceArt(Character c, const Outfit& o);
std::optional<Art> NeckArt(Character c, const Outfit& o);
std::optional<Art> BackArt(Character c, const Outfit& o);

constexpr int kWeaponCount = 12;
// Weapon n = 1 .. kWeaponCount, blade up, the grip on the bone.
Art WeaponArt(int n);

}  // namespace ef::skingen
