#pragma once
// SkeletonSkin: a skin composed at run time of named parts of one skeleton's data, such as a
// character body "Char/B7" plus a weapon "Weapon/S3".
//
// A part's group is its name up to the first '/' ("Char", "Weapon"). Adding a part first drops
// what an earlier part of the same group brought (a new body replaces the old one, hat and
// all), then adds its attachments over the others: a weapon adds, a body replaces.
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.hpp"

namespace ef {

class SkeletonSkin {
  public:
    explicit SkeletonSkin(std::string name = "composed");

    // The parts of `partsJoinedByPlus` ("Char/B7+Weapon/S3") added in order; unknown parts
    // are warned about and left out. The skin is named after the whole text.
    static SkeletonSkin Compose(const SkeletonData& data, std::string_view partsJoinedByPlus);

    // Logs a warning naming the skeleton and the part when the data has no such skin.
    void AddSkin(const SkeletonData& data, std::string_view partName);
    void Clear();
    bool empty() const { return entries_.empty(); }

    const std::string& name() const { return name_; }
    const std::vector<std::string>& parts() const { return parts_; }
    const SkeletonAttachment* Find(int slot, std::string_view attachmentName) const;
    // Every (slot, attachment name) it holds, sorted.
    const std::vector<SkeletonSkinEntry>& entries() const { return entries_; }

  private:
    std::string name_;
    std::vector<std::string> parts_;
    std::vector<SkeletonSkinEntry> entries_;  // sorted by (slot, name)
    std::vector<std::string> entryGroups_;    // parallel to entries_
};

}  // namespace ef
