#pragma once
// Writing skeleton files (content/skeletons/FORMAT.md) the same, byte for byte, on every run:
// numbers rounded to four decimals, members in a fixed order, small values on one line.
// Shared by the characters' and the arena fighters' generators.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/skingen/Animations.hpp"
#include "tools/skingen/Parts.hpp"

namespace ef::skingen {

struct GeneratedFile;

using Json = nlohmann::ordered_json;

// Four decimals: well below a pixel at any size the game draws, and free of float noise.
double Round4(double v);

// Collects the SVG files and builds attachment entries that point at them.
class AttachmentBuilder {
  public:
    // `files` may be null: entries are built, no files collected.
    explicit AttachmentBuilder(std::vector<GeneratedFile>* files) : files_(files) {}

    // Registers `art` as <sprite>.svg (once) and returns its attachment entry, the picture's
    // centre moved by (dx, dy) world units on its bone.
    Json Attach(const std::string& sprite, const Art& art, double dx = 0, double dy = 0);

  private:
    std::vector<GeneratedFile>* files_;
    std::set<std::string> written_;
};

// An animation's JSON; bones and slots are written in the rig's order (`boneOrder`,
// `slotOrder`), and only those the animation keys.
Json AnimationJson(const Animation& a, const std::vector<std::string>& boneOrder,
                   const std::vector<std::string>& slotOrder);

// Readable and diff-friendly text: small values on one line, larger ones opened up; ends with
// a line break.
std::string SkeletonText(const Json& root);

}  // namespace ef::skingen
