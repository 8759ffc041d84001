#pragma once
// AnimationLoader: reads our animation file format (clips and an optional controller, JSON,
// under content/anim/; the format is written down in engine/anim/README.md). All or nothing:
// the first problem fails the load with its place in the file ("door.json: clips[0] 'Open':
// curves[1]: keys[2]: 't' must be a number") and nothing is returned.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Result.hpp"

namespace ef {

struct AnimationSet {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::shared_ptr<const AnimatorController> controller;  // null when the file has none

    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
};

class AnimationLoader {
  public:
    static Result<AnimationSet> LoadFile(const std::filesystem::path& path);
    // `source` names the text in error messages (usually the file name).
    static Result<AnimationSet> Parse(std::string_view text, std::string_view source);
};

}  // namespace ef
