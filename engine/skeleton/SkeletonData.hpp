#pragma once
// SkeletonData: one skeleton as loaded from content/skeletons/<name>.skel.json (format in
// content/skeletons/FORMAT.md): bones, slots, skins of region attachments, and animations.
// Immutable once loaded and shared by every skeleton that plays it; Load caches by name.
//
// Units: positions and sizes in world units (the skeleton's root sits at its feet), angles in
// degrees counter-clockwise, times in seconds.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"

namespace ef {

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index into bones; parents always come before their children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // set-up pose, local to the parent
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // shown in the set-up pose; empty: nothing
};

// A picture fixed to a slot's bone: a sprite (SpriteLibrary name) or, with no sprite, a solid
// quad of the colour. x, y, rotation place its centre in the bone's space.
struct SkeletonAttachment {
    std::string sprite;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;  // world units
    Color color = Color::White();
    // Corners in the bone's space (top-left, top-right, bottom-right, bottom-left), made by
    // the loader from the values above.
    Vec2 corners[4];
    void ComputeCorners();
};

// One entry of a skin: the attachment that the name `name` means on slot `slot`.
struct SkeletonSkinEntry {
    int slot = 0;
    std::string name;
    SkeletonAttachment attachment;
};

struct SkeletonSkinData {
    std::string name;
    std::vector<SkeletonSkinEntry> entries;  // sorted by (slot, name)
    const SkeletonAttachment* Find(int slot, std::string_view attachmentName) const;
};

enum class SkeletonCurveType { Linear, Stepped, Bezier, Smooth };

// How a keyframe eases into the next one.
struct SkeletonCurve {
    SkeletonCurveType type = SkeletonCurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // Bezier control points, 0..1 of the segment
    // Fraction 0..1 of the value change after fraction t of the segment's time.
    float Apply(float t) const;
};

struct SkeletonKey {
    float time = 0;
    float a = 0, b = 0;  // rotate: a = degrees; translate: a, b = x, y; scale: a, b = sx, sy
    SkeletonCurve curve;
};

struct SkeletonColorKey {
    float time = 0;
    Color color;
    SkeletonCurve curve;
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string attachment;  // empty: hide
};

struct SkeletonEventKey {
    float time = 0;
    std::string name;
};

enum class SkeletonBoneProperty { Rotate, Translate, Scale };

struct SkeletonBoneTimeline {
    int bone = 0;
    SkeletonBoneProperty property = SkeletonBoneProperty::Rotate;
    std::vector<SkeletonKey>
        keys;  // rotate and translate add to the set-up pose; scale multiplies it
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonColorKey> colors;
    std::vector<SkeletonAttachmentKey> attachments;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // seconds
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<SkeletonEventKey> events;  // sorted by time
    // Per bone, which properties it keys: bit 1 << int(SkeletonBoneProperty). Cross-fades ease
    // the bones that only the outgoing animation moves back to the set-up pose.
    std::vector<uint8_t> keyedBones;
};

class SkeletonData {
  public:
    // content/skeletons/<name>.skel.json under the content directory (EF_CONTENT_DIR, else
    // ./content). Cached by name: later calls return the same object.
    static Result<std::shared_ptr<const SkeletonData>> Load(std::string_view name);
    // The same parse from text (tests, tools); `name` appears in errors and warnings.
    static Result<std::shared_ptr<const SkeletonData>> Parse(std::string_view name,
                                                             std::string_view json);
    // Forgets the cache (tests); skeletons holding data keep it alive.
    static void ClearCache();

    const std::string& name() const { return name_; }
    bool HasAnimation(std::string_view name) const;
    float AnimationDuration(std::string_view name) const;  // seconds, -1 if missing
    bool HasSkin(std::string_view name) const;
    std::vector<std::string> SkinNames() const;
    std::vector<std::string> AnimationNames() const;

    const std::vector<SkeletonBoneData>& bones() const { return bones_; }
    const std::vector<SkeletonSlotData>& slots() const { return slots_; }  // set-up draw order
    const SkeletonSkinData& defaultSkin() const { return defaultSkin_; }
    const SkeletonSkinData* FindSkin(std::string_view name) const;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;  // -1 if missing
    int FindSlot(std::string_view name) const;  // -1 if missing
    // Cross-fade seconds the file asks for between two animations, or -1 when it names none.
    float MixDuration(std::string_view from, std::string_view to) const;
    // Height of the character in world units (for layout; from the file's "height").
    float height() const { return height_; }

  private:
    friend class SkeletonDataParser;
    std::string name_;
    float height_ = 1;
    std::vector<SkeletonBoneData> bones_;
    std::vector<SkeletonSlotData> slots_;
    SkeletonSkinData defaultSkin_;
    std::map<std::string, SkeletonSkinData, std::less<>> skins_;
    std::map<std::string, SkeletonAnimation, std::less<>> animations_;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>>
        mixes_;  // from, to
};

}  // namespace ef
