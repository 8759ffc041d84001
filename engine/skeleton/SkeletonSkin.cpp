/*
 * Merges the attachment entries of named parts into one vector sorted by slot and then name, with
 * a parallel vector naming the group that brought each entry. Adding and lookup both use binary
 * search on that order, so an insert or erase must touch both vectors at the same index. Compose
 * cuts its text at '+' and hands the pieces to AddSkin from left to right, so a later piece wins
 * where two overlap.
 */
#include "engine/skeleton/SkeletonSkin.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace ef {
namespace {

// Without a '/', find gives npos and the whole name is the group.
std::string_view GroupOf(std::string_view part) {
    return part.substr(0, part.find('/'));
}

bool EntryLess(int slotA, std::string_view nameA, int slotB, std::string_view nameB) {
    return slotA != slotB ? slotA < slotB : nameA < nameB;
}

}  // namespace

SkeletonSkin::SkeletonSkin(std::string name) : name_(std::move(name)) {}

void SkeletonSkin::AddSkin(const SkeletonData& data, std::string_view partName) {
    const SkeletonSkinData* part = data.FindSkin(partName);
    // Leaving before anything is erased keeps the group's earlier part when the new name is
    // unknown.
    if (!part) {
        log::Warningf("{}: no skin \"{}\"", data.name(), partName);
        return;
    }
    const std::string group(GroupOf(partName));
    // A new part of a group replaces the whole earlier part, not only the attachments it
    // happens to redefine: a body without a hat must not keep the last body's hat.
    for (size_t i = entries_.size(); i-- > 0;)
        if (entryGroups_[i] == group) {
            // Going from the back keeps the indexes still to be visited valid.
            entries_.erase(entries_.begin() + std::ptrdiff_t(i));
            entryGroups_.erase(entryGroups_.begin() + std::ptrdiff_t(i));
        }
    std::erase_if(parts_, [&](const std::string& p) { return GroupOf(p) == group; });
    parts_.emplace_back(partName);

    for (const SkeletonSkinEntry& e : part->entries) {
        auto it = std::lower_bound(
            entries_.begin(), entries_.end(), e,
            [](const auto& a, const auto& b) { return EntryLess(a.slot, a.name, b.slot, b.name); });
        // Taken before the insert, which may invalidate the iterator.
        const auto index = it - entries_.begin();
        if (it != entries_.end() && it->slot == e.slot && it->name == e.name) {
            *it = e;
            // The entry changes owner, so replacing its former group no longer removes it.
            entryGroups_[size_t(index)] = group;
        } else {
            entries_.insert(it, e);
            entryGroups_.insert(entryGroups_.begin() + index, group);
        }
    }
}

SkeletonSkin SkeletonSkin::Compose(const SkeletonData& data, std::string_view partsJoinedByPlus) {
    SkeletonSkin skin{std::string(partsJoinedByPlus)};
    size_t start = 0;
    // For "A+B" start goes 0, 2, 4 and stops past size 3.
    while (start <= partsJoinedByPlus.size()) {
        const size_t end = std::min(partsJoinedByPlus.find('+', start), partsJoinedByPlus.size());
        const std::string_view part = partsJoinedByPlus.substr(start, end - start);
        if (!part.empty()) skin.AddSkin(data, part);
        start = end + 1;
    }
    return skin;
}

void SkeletonSkin::Clear() {
    parts_.clear();
    entries_.clear();
    entryGroups_.clear();
}

const SkeletonAttachment* SkeletonSkin::Find(int slot, std::string_view attachmentName) const {
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), 0, [&](const SkeletonSkinEntry& e, int) {
            return EntryLess(e.slot, e.name, slot, attachmentName);
        });
    if (it == entries_.end() || it->slot != slot || it->name != attachmentName) return nullptr;
    return &it->attachment;
}

}  // namespace ef
