#pragma once
// Keyframed animations of the two character skeletons, authored as offsets from the set-up
// pose (rotations add, translations add, scales multiply).
//
// Angles, seen with the character facing right (+x): a positive arm or leg angle swings the
// hand or foot forward; a positive torso or head angle leans back; hip rotation turns the
// whole body about the hip.
#include <map>
#include <string>
#include <vector>

#include "tools/skingen/Outfits.hpp"

namespace ef::skingen {

struct Key {
    double time = 0;
    double a = 0, b = 0;  // angle; or x, y
    std::string curve;    // "" linear, "smooth", "stepped"
};

struct BoneTrack {
    std::vector<Key> rotate, translate, scale;
};

struct AttachmentKey {
    double time = 0;
    std::string name;  // empty hides
};

struct Animation {
    std::string name;  // state name ("idle", "win_3"); the file prefixes the character
    double duration = 0;
    std::map<std::string, BoneTrack> bones;
    std::map<std::string, std::vector<AttachmentKey>> slots;
    std::vector<std::pair<double, std::string>> events;
};

// Every state the characters play, plain form (the magnet form is derived by MagnetForm).
std::vector<Animation> StateAnimations(Character c);
// The same motion with the magnet held up in the front hand.
Animation MagnetForm(const Animation& plain);

// The state names the game requests, in the order the file lists them.
const std::vector<std::string>& StateNames();

}  // namespace ef::skingen
