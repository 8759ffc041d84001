/*
 * Turns skeleton JSON into a read-only SkeletonData that its users share, and answers lookups on
 * it. Load checks the name, tries the cache, reads the file and hands the text to Parse, which
 * runs SkeletonDataParser over the document. The parser resolves names of bones and slots to
 * indices as it goes, so each section may refer only to sections already read, and the first
 * failure ends the whole parse. Attachment corners are computed during parsing, while curves are
 * evaluated on demand by SkeletonCurve::Apply.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include "engine/anim/JsonReader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"

namespace ef {

using Json = nlohmann::json;

namespace {

// Key times and durations, in seconds: the longest shipped animation lasts a few seconds; an
// hour keeps a damaged 1e30 from turning track times into noise.
constexpr float kMaxAnimationSeconds = 3600;

// Created on first use and filled only by Load, with successfully parsed skeletons. Each entry
// holds its own reference, so a skeleton stays in memory until ClearCache even when nobody uses
// it.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float c[4] = {1, 1, 1, 1};
    // Each pass reads the two digits after position i. For "#ff8000" the second pass has i = 2,
    // reads '8' and '0', and stores 128 / 255, about 0.502, as green.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has been read, so a malformed colour leaves the caller's value
    // untouched.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A skeleton name is a path below content/skeletons/: no way out of that folder.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is seen: "a/" leaves start at 2, equal to the size,
    // and the empty last part is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        // An empty part also covers a doubled slash, as in "a//b".
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Walks the document; the first failure is kept with the place it happened, and nothing of
// the half-read skeleton escapes.
class SkeletonDataParser : public anim_detail::JsonReader {
  public:
    SkeletonDataParser(std::string source, SkeletonData& out)
        : JsonReader(std::move(source)), d_(out) {}

    bool Run(const Json& root) {
        if (!Members(root, "",
                     {"skeleton", "height", "bones", "slots", "skins", "animations", "mix"}))
            return false;
        if (!Number(root, "height", "", d_.height_, false)) return false;
        if (d_.height_ <= 0) return Fail("", "'height' must be above 0");
        // The order is a dependency chain: slots name bones, skins name slots, animations name
        // bones, slots and skin attachments, and mixes name animations. Moving a section ahead of
        // one it needs would make valid names fail as unknown.
        if (!Bones(root) || !Slots(root) || !Skins(root) || !Animations(root) || !Mixes(root))
            return false;
        return true;
    }

  private:
    bool String(const Json& o, const char* key, const std::string& where, std::string& out,
                bool required) {
        auto it = o.find(key);
        // An absent optional key leaves out as it was, so the caller's default stands.
        if (it == o.end())
            return required ? Fail(where, fmt::format("'{}' is missing", key)) : true;
        if (!it->is_string()) return Fail(where, fmt::format("'{}' must be a string", key));
        out = it->get<std::string>();
        return true;
    }

    // Absence counts as success and keeps the existing colour. A caller that requires the key must
    // check for it separately, as SlotColorKeys does.
    bool ColorField(const Json& o, const char* key, const std::string& where, Color& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string() || !ParseHexColor(it->get<std::string>(), out))
            return Fail(where, fmt::format("'{}' must be \"#rrggbb\" or \"#rrggbbaa\"", key));
        return true;
    }

    // Absence is reported as success with a null out, so callers must test the pointer as well as
    // the result. Object follows the same contract.
    bool Array(const Json& o, const char* key, const std::string& where, const Json*& out) {
        auto it = o.find(key);
        out = nullptr;
        if (it == o.end()) return true;
        if (!it->is_array()) return Fail(where, fmt::format("'{}' must be an array", key));
        out = &*it;
        return true;
    }

    bool Object(const Json& o, const char* key, const std::string& where, const Json*& out) {
        auto it = o.find(key);
        out = nullptr;
        if (it == o.end()) return true;
        if (!it->is_object()) return Fail(where, fmt::format("'{}' must be an object", key));
        out = &*it;
        return true;
    }

    bool Bones(const Json& root) {
        const Json* bones = nullptr;
        if (!Array(root, "bones", "", bones)) return false;
        // A missing section and an empty one are both errors here, while the other sections may be
        // left out.
        if (!bones || bones->empty()) return Fail("", "'bones' must list at least the root bone");
        for (size_t i = 0; i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            std::string where = fmt::format("bone {}", i);
            if (!Members(b, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}))
                return false;
            SkeletonBoneData bone;
            if (!String(b, "name", where, bone.name, true)) return false;
            where = fmt::format("bone '{}'", bone.name);
            // FindBone returns the first match, so a second bone with the same name could never be
            // reached by name.
            if (d_.FindBone(bone.name) >= 0) return Fail(where, "defined twice");
            std::string parent;
            if (!String(b, "parent", where, parent, i > 0)) return false;
            if (i == 0 && !parent.empty())
                return Fail(where, "the first bone is the root and has no parent");
            if (i > 0) {
                // The bone itself is not in the list yet, so naming itself as parent fails too.
                // Every accepted parent index is lower than the child's own, which lets a single
                // pass in list order meet parents before children.
                bone.parent = d_.FindBone(parent);
                // Parents come first, so this also reports a parent defined later.
                if (bone.parent < 0)
                    return Fail(
                        where,
                        fmt::format("no bone '{}' (parents come before their children)", parent));
            }
            if (!Number(b, "x", where, bone.x, false) || !Number(b, "y", where, bone.y, false) ||
                !Number(b, "rotation", where, bone.rotation, false) ||
                !Number(b, "scaleX", where, bone.scaleX, false) ||
                !Number(b, "scaleY", where, bone.scaleY, false))
                return false;
            d_.bones_.push_back(std::move(bone));
        }
        return true;
    }

    bool Slots(const Json& root) {
        const Json* slots = nullptr;
        if (!Array(root, "slots", "", slots)) return false;
        if (!slots) return true;
        for (size_t i = 0; i < slots->size(); ++i) {
            const Json& s = (*slots)[i];
            std::string where = fmt::format("slot {}", i);
            if (!Members(s, where, {"name", "bone", "attachment", "color"})) return false;
            SkeletonSlotData slot;
            if (!String(s, "name", where, slot.name, true)) return false;
            where = fmt::format("slot '{}'", slot.name);
            if (d_.FindSlot(slot.name) >= 0) return Fail(where, "defined twice");
            std::string bone;
            if (!String(s, "bone", where, bone, true)) return false;
            slot.bone = d_.FindBone(bone);
            if (slot.bone < 0) return Fail(where, fmt::format("no bone '{}'", bone));
            // The attachment name is only stored here. Skins are not read yet, so Skins checks it
            // afterwards.
            if (!String(s, "attachment", where, slot.attachment, false) ||
                !ColorField(s, "color", where, slot.color))
                return false;
            d_.slots_.push_back(std::move(slot));
        }
        return true;
    }

    bool Attachment(const Json& a, const std::string& where, SkeletonAttachment& out) {
        if (!Members(
                a, where,
                {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}))
            return false;
        if (!String(a, "sprite", where, out.sprite, false) ||
            !Number(a, "x", where, out.x, false) || !Number(a, "y", where, out.y, false) ||
            !Number(a, "rotation", where, out.rotation, false) ||
            !Number(a, "scaleX", where, out.scaleX, false) ||
            !Number(a, "scaleY", where, out.scaleY, false) ||
            !Number(a, "width", where, out.width, true) ||
            !Number(a, "height", where, out.height, true) ||
            !ColorField(a, "color", where, out.color))
            return false;
        // Only the size must be positive; scaleX and scaleY have no such check here.
        if (out.width <= 0 || out.height <= 0)
            return Fail(where, "'width' and 'height' must be above 0");
        // Must follow the reads above, because the corners depend on offset, rotation, scale and
        // size. Changing one of those later needs another call.
        out.ComputeCorners();
        return true;
    }

    // One skin's slots and attachments; "extends" copies other skins' entries first (in the
    // order listed; the skin's own entries win).
    bool Skin(const std::string& name, const Json& s, SkeletonSkinData& out) {
        const std::string where = fmt::format("skin '{}'", name);
        if (!s.is_object()) return Fail(where, "must be an object");
        out.name = name;
        // Keeps the entries sorted by slot and then name, the order that SkeletonSkinData::Find
        // needs for its binary search. An equal key is overwritten in place: if a base skin
        // brought "hand" for slot 2, the skin's own "hand" for slot 2 replaces it and the count
        // stays the same.
        auto add = [&out](SkeletonSkinEntry e) {
            auto it = std::lower_bound(
                out.entries.begin(), out.entries.end(), e, [](const auto& a, const auto& b) {
                    return a.slot != b.slot ? a.slot < b.slot : a.name < b.name;
                });
            if (it != out.entries.end() && it->slot == e.slot && it->name == e.name)
                *it = std::move(e);
            else
                out.entries.insert(it, std::move(e));
        };
        // Looked up by key before the main loop, so inherited entries go in first wherever
        // "extends" stands in the object. Between two bases, the later one wins.
        if (auto ext = s.find("extends"); ext != s.end()) {
            if (!ext->is_array()) return Fail(where, "'extends' must be an array of skin names");
            for (const Json& base : *ext) {
                if (!base.is_string())
                    return Fail(where, "'extends' must be an array of skin names");
                const std::string baseName = base.get<std::string>();
                const SkeletonSkinData* from = nullptr;
                if (!ResolveSkin(baseName, where, from)) return false;
                // Entries are copied by value, so the skin does not depend on its bases once it is
                // built.
                for (const SkeletonSkinEntry& e : from->entries) add(e);
            }
        }
        for (auto it = s.begin(); it != s.end(); ++it) {
            // These two keys are reserved and never looked up as slots.
            if (it.key() == "extends" || it.key() == "comment") continue;
            const int slot = d_.FindSlot(it.key());
            if (slot < 0) return Fail(where, fmt::format("no slot '{}'", it.key()));
            if (!it->is_object())
                return Fail(where + fmt::format(": slot '{}'", it.key()), "must be an object");
            for (auto a = it->begin(); a != it->end(); ++a) {
                if (a.key() == "comment") continue;
                SkeletonSkinEntry e;
                e.slot = slot;
                e.name = a.key();
                if (!Attachment(
                        *a, fmt::format("{}: slot '{}': attachment '{}'", where, it.key(), a.key()),
                        e.attachment))
                    return false;
                add(std::move(e));
            }
        }
        return true;
    }

    // The parsed skin `name`, parsing it (and what it extends) on first use.
    bool ResolveSkin(const std::string& name, const std::string& from,
                     const SkeletonSkinData*& out) {
        // FindSkin returns the default skin's address even before it has been parsed, so a
        // non-null result proves nothing for that name; defaultDone_ does. Other skins enter
        // skins_ only when complete.
        if (const SkeletonSkinData* done = d_.FindSkin(name);
            done && (name != "default" || defaultDone_)) {
            out = done;
            return true;
        }
        // The default-made iterator is a placeholder for a document without skins; the null test
        // below stops before it is compared.
        auto src = skinsJson_ ? skinsJson_->find(name) : Json::const_iterator{};
        if (!skinsJson_ || src == skinsJson_->end())
            return Fail(from, fmt::format("no skin '{}'", name));
        // If A extends B and B extends A, the list holds A and B when A is asked for again, and
        // the load fails instead of recursing without end. Two skins sharing one base are fine,
        // since the base is finished and off the list by then.
        if (std::find(resolving_.begin(), resolving_.end(), name) != resolving_.end())
            return Fail(from, fmt::format("skin '{}' extends itself", name));
        resolving_.push_back(name);
        SkeletonSkinData skin;
        // A failure leaves the name on the list, which does no harm because the whole parse ends
        // with it.
        if (!Skin(name, *src, skin)) return false;
        resolving_.pop_back();
        if (name == "default") {
            d_.defaultSkin_ = std::move(skin);
            defaultDone_ = true;
            out = &d_.defaultSkin_;
        } else {
            out = &d_.skins_.emplace(name, std::move(skin)).first->second;
        }
        return true;
    }

    // One skin having the attachment is enough. This catches misspelt names, but does not promise
    // that the skin being worn has it.
    bool HasAttachmentAnywhere(int slot, std::string_view name) const {
        if (d_.defaultSkin_.Find(slot, name)) return true;
        for (const auto& [n, skin] : d_.skins_)
            if (skin.Find(slot, name)) return true;
        return false;
    }

    bool Skins(const Json& root) {
        // Kept in a member so that ResolveSkin can reach a base skin the loop below has not come
        // to yet.
        if (!Object(root, "skins", "", skinsJson_)) return false;
        if (skinsJson_)
            for (auto it = skinsJson_->begin(); it != skinsJson_->end(); ++it) {
                if (it.key() == "comment") continue;
                const SkeletonSkinData* skin = nullptr;
                // A skin already parsed as someone's base returns at once, so each is built only
                // once.
                if (!ResolveSkin(it.key(), "", skin)) return false;
            }
        // Set here as well because a document may have no default skin, which then exists under
        // this name without entries.
        d_.defaultSkin_.name = "default";
        // Waits until every skin is resolved, since the attachment may come from whichever skin is
        // parsed last.
        for (const SkeletonSlotData& slot : d_.slots_)
            if (!slot.attachment.empty() &&
                !HasAttachmentAnywhere(d_.FindSlot(slot.name), slot.attachment))
                return Fail(fmt::format("slot '{}'", slot.name),
                            fmt::format("no skin has the attachment '{}'", slot.attachment));
        return true;
    }

    bool Curve(const Json& key, const std::string& where, SkeletonCurve& out) {
        auto it = key.find("curve");
        // Without the key, the curve type the caller's key was created with stays.
        if (it == key.end()) return true;
        if (it->is_string()) {
            const std::string c = it->get<std::string>();
            if (c == "linear")
                out.type = SkeletonCurveType::Linear;
            else if (c == "stepped")
                out.type = SkeletonCurveType::Stepped;
            else if (c == "smooth")
                out.type = SkeletonCurveType::Smooth;
            else
                return Fail(
                    where,
                    fmt::format(
                        "unknown curve '{}' (linear, stepped, smooth or [cx1, cy1, cx2, cy2])", c));
            return true;
        }
        if (!it->is_array() || it->size() != 4)
            return Fail(where, "'curve' must be a name or [cx1, cy1, cx2, cy2]");
        float v[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number() || !std::isfinite((*it)[i].get<double>()))
                return Fail(where, "'curve' must be a name or [cx1, cy1, cx2, cy2]");
            v[i] = (*it)[i].get<float>();
        }
        // x must stay monotonic for the curve to be a function of time.
        if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1)
            return Fail(where, "bezier cx1 and cx2 must be within 0..1");
        // Only the x controls are limited. cy1 and cy2 may lie outside 0..1, which lets a curve
        // overshoot its end values.
        out = {SkeletonCurveType::Bezier, v[0], v[1], v[2], v[3]};
        return true;
    }

    bool KeyTime(const Json& key, const std::string& where, float previous, float& time) {
        // A key without a time sits at 0. That suits a first key, but fails the order check below
        // once an earlier key is past 0.
        time = 0;
        if (!Number(key, "time", where, time, false)) return false;
        if (time < 0) return Fail(where, "'time' must not be negative");
        if (time > kMaxAnimationSeconds)
            return Fail(where, fmt::format("'time' is {} s, more than the {} s an animation may "
                                           "last",
                                           time, kMaxAnimationSeconds));
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is refused. Callers start
        // previous at 0 for each list.
        if (time < previous) return Fail(where, "keys must be in time order");
        return true;
    }

    bool BoneTimeline(const Json& keys, const std::string& where, SkeletonBoneProperty prop,
                      SkeletonBoneTimeline& out) {
        if (!keys.is_array() || keys.empty())
            return Fail(where, "must be a non-empty array of keys");
        out.property = prop;
        float previous = 0;
        // Scale is neutral at 1, rotation and translation at 0. A scale key that gives only x = 2
        // therefore keeps y at 1 instead of flattening the bone.
        const float defA = prop == SkeletonBoneProperty::Scale ? 1 : 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = keys[i];
            const std::string kw = fmt::format("{}: key {}", where, i);
            if (prop == SkeletonBoneProperty::Rotate ? !Members(k, kw, {"time", "angle", "curve"})
                                                     : !Members(k, kw, {"time", "x", "y", "curve"}))
                return false;
            SkeletonKey key;
            key.a = key.b = defA;
            if (!KeyTime(k, kw, previous, key.time)) return false;
            previous = key.time;
            // A rotation key uses a alone; b keeps its default.
            if (prop == SkeletonBoneProperty::Rotate) {
                if (!Number(k, "angle", kw, key.a, false)) return false;
            } else if (!Number(k, "x", kw, key.a, false) || !Number(k, "y", kw, key.b, false)) {
                return false;
            }
            if (!Curve(k, kw, key.curve)) return false;
            out.keys.push_back(key);
        }
        return true;
    }

    // The bone timelines of an animation; `last` grows to the latest key time.
    bool AnimationBones(const Json& a, const std::string& where, SkeletonAnimation& out,
                        float& last) {
        // A bone that is not listed simply gets no timeline, and its flags stay 0.
        const Json* bones = nullptr;
        if (!Object(a, "bones", where, bones)) return false;
        if (!bones) return true;
        for (auto it = bones->begin(); it != bones->end(); ++it) {
            if (it.key() == "comment") continue;
            const int bone = d_.FindBone(it.key());
            if (bone < 0) return Fail(where, fmt::format("no bone '{}'", it.key()));
            const std::string bw = fmt::format("{}: bone '{}'", where, it.key());
            if (!Members(*it, bw, {"rotate", "translate", "scale"})) return false;
            for (auto [key, prop] : {std::pair{"rotate", SkeletonBoneProperty::Rotate},
                                     std::pair{"translate", SkeletonBoneProperty::Translate},
                                     std::pair{"scale", SkeletonBoneProperty::Scale}}) {
                auto t = it->find(key);
                if (t == it->end()) continue;
                SkeletonBoneTimeline tl;
                tl.bone = bone;
                if (!BoneTimeline(*t, bw + ": " + key, prop, tl)) return false;
                // The last key is also the latest, because KeyTime enforces the order, and
                // BoneTimeline has refused an empty list, so back() is valid.
                last = std::max(last, tl.keys.back().time);
                // One bit for each property that has keys, at the position of its enum value; a
                // bone with rotate and scale keys gets both bits. The property values must stay
                // small enough to fit the byte.
                out.keyedBones[size_t(bone)] |= uint8_t(1u << int(prop));
                out.bones.push_back(std::move(tl));
            }
        }
        return true;
    }

    // A slot's "attachment" keys: an attachment name (some skin must have it) or null.
    bool SlotAttachmentKeys(const Json& keys, const std::string& sw, SkeletonSlotTimeline& tl,
                            float& last) {
        if (!keys.is_array() || keys.empty())
            return Fail(sw + ": attachment", "must be a non-empty array of keys");
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = keys[i];
            const std::string kw = fmt::format("{}: attachment: key {}", sw, i);
            if (!Members(k, kw, {"time", "name"})) return false;
            SkeletonAttachmentKey key;
            if (!KeyTime(k, kw, previous, key.time)) return false;
            previous = key.time;
            // A missing name is treated like null: the key's attachment stays empty, which also
            // skips the skin check below.
            if (auto n = k.find("name"); n != k.end() && !n->is_null()) {
                if (!n->is_string()) return Fail(kw, "'name' must be a string or null");
                key.attachment = n->get<std::string>();
            }
            if (!key.attachment.empty() && !HasAttachmentAnywhere(tl.slot, key.attachment))
                return Fail(kw, fmt::format("no skin has the attachment '{}'", key.attachment));
            last = std::max(last, key.time);
            tl.attachments.push_back(std::move(key));
        }
        return true;
    }

    // A slot's "color" keys, each with its curve to the next.
    bool SlotColorKeys(const Json& keys, const std::string& sw, SkeletonSlotTimeline& tl,
                       float& last) {
        if (!keys.is_array() || keys.empty())
            return Fail(sw + ": color", "must be a non-empty array of keys");
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = keys[i];
            const std::string kw = fmt::format("{}: color: key {}", sw, i);
            if (!Members(k, kw, {"time", "color", "curve"})) return false;
            SkeletonColorKey key;
            if (!KeyTime(k, kw, previous, key.time)) return false;
            previous = key.time;
            // Checked by hand because ColorField would accept the absence and leave the key's
            // default colour.
            if (k.find("color") == k.end()) return Fail(kw, "'color' is missing");
            if (!ColorField(k, "color", kw, key.color) || !Curve(k, kw, key.curve)) return false;
            last = std::max(last, key.time);
            tl.colors.push_back(key);
        }
        return true;
    }

    bool AnimationSlots(const Json& a, const std::string& where, SkeletonAnimation& out,
                        float& last) {
        const Json* slots = nullptr;
        if (!Object(a, "slots", where, slots)) return false;
        if (!slots) return true;
        for (auto it = slots->begin(); it != slots->end(); ++it) {
            if (it.key() == "comment") continue;
            const int slot = d_.FindSlot(it.key());
            if (slot < 0) return Fail(where, fmt::format("no slot '{}'", it.key()));
            const std::string sw = fmt::format("{}: slot '{}'", where, it.key());
            if (!Members(*it, sw, {"attachment", "color"})) return false;
            SkeletonSlotTimeline tl;
            tl.slot = slot;
            // Each list is optional, so a slot may animate only its attachment or only its colour.
            // Both helpers write into the same timeline.
            if (auto t = it->find("attachment");
                t != it->end() && !SlotAttachmentKeys(*t, sw, tl, last))
                return false;
            if (auto t = it->find("color"); t != it->end() && !SlotColorKeys(*t, sw, tl, last))
                return false;
            out.slots.push_back(std::move(tl));
        }
        return true;
    }

    bool AnimationEvents(const Json& a, const std::string& where, SkeletonAnimation& out,
                         float& last) {
        const Json* events = nullptr;
        if (!Array(a, "events", where, events)) return false;
        if (!events) return true;
        float previous = 0;
        for (size_t i = 0; i < events->size(); ++i) {
            const Json& k = (*events)[i];
            const std::string kw = fmt::format("{}: event {}", where, i);
            if (!Members(k, kw, {"time", "name"})) return false;
            SkeletonEventKey key;
            // Events are stored in document order, and KeyTime guarantees that this is time order,
            // so no sort is needed.
            if (!KeyTime(k, kw, previous, key.time) || !String(k, "name", kw, key.name, true))
                return false;
            previous = key.time;
            last = std::max(last, key.time);
            out.events.push_back(std::move(key));
        }
        return true;
    }

    // Bones, then slots, then events; the duration defaults to the last key and may not end
    // before it.
    bool Animation(const std::string& name, const Json& a, SkeletonAnimation& out) {
        const std::string where = fmt::format("animation '{}'", name);
        if (!Members(a, where, {"duration", "bones", "slots", "events"})) return false;
        out.name = name;
        // One flag byte for each bone, cleared first. It must be sized before AnimationBones,
        // which sets bits by bone index.
        out.keyedBones.assign(d_.bones_.size(), 0);
        float last = 0;
        if (!AnimationBones(a, where, out, last) || !AnimationSlots(a, where, out, last) ||
            !AnimationEvents(a, where, out, last))
            return false;
        // Assigned before the read, so it stays when "duration" is absent. With a last key at 0.8,
        // no duration gives 0.8, 1.2 leaves 0.4 seconds after the last key, and 0.5 is refused. No
        // keys and no duration give 0.
        out.duration = last;
        if (!Number(a, "duration", where, out.duration, false)) return false;
        // The key times are already limited, but an explicit duration is a separate number and
        // needs its own check.
        if (out.duration > kMaxAnimationSeconds)
            return Fail(where, fmt::format("'duration' is {} s, more than the {} s an animation "
                                           "may last",
                                           out.duration, kMaxAnimationSeconds));
        // Also refuses a negative duration, because last is never below 0.
        if (out.duration < last)
            return Fail(where, fmt::format("'duration' {} ends before its last key at {}",
                                           out.duration, last));
        return true;
    }

    bool Animations(const Json& root) {
        const Json* anims = nullptr;
        if (!Object(root, "animations", "", anims)) return false;
        if (!anims) return true;
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            if (it.key() == "comment") continue;
            SkeletonAnimation a;
            if (!Animation(it.key(), *it, a)) return false;
            d_.animations_.emplace(it.key(), std::move(a));
        }
        return true;
    }

    bool Mixes(const Json& root) {
        const Json* mixes = nullptr;
        if (!Array(root, "mix", "", mixes)) return false;
        if (!mixes) return true;
        for (size_t i = 0; i < mixes->size(); ++i) {
            const Json& m = (*mixes)[i];
            const std::string where = fmt::format("mix {}", i);
            if (!Members(m, where, {"from", "to", "duration"})) return false;
            std::string from, to;
            float duration = 0;
            if (!String(m, "from", where, from, true) || !String(m, "to", where, to, true) ||
                !Number(m, "duration", where, duration, true))
                return false;
            // Both names must exist, so a mix cannot silently refer to a renamed animation.
            for (const std::string& n : {from, to})
                if (!d_.HasAnimation(n)) return Fail(where, fmt::format("no animation '{}'", n));
            if (duration < 0 || duration > kMaxAnimationSeconds)
                return Fail(where, fmt::format("'duration' is {} s, outside 0 .. {} s", duration,
                                               kMaxAnimationSeconds));
            // The pair has a direction: a mix from walk to run says nothing about run to walk. A
            // repeated pair overwrites the earlier duration.
            d_.mixes_[from][to] = duration;
        }
        return true;
    }

    SkeletonData& d_;
    // Points into the document that Parse holds, so it is valid only while Run is working.
    const Json* skinsJson_ = nullptr;
    // Tells a parsed default skin from the empty one that exists from the start.
    bool defaultDone_ = false;
    // Skins being built at the moment, outermost first; used to detect cycles.
    std::vector<std::string> resolving_;
};

// Scales about the centre, rotates, then moves by (x, y). A 4 by 2 attachment at (10, 0) turned 90
// degrees takes its first corner from (-2, 1) to (9, -2). The order is top left, top right, bottom
// right, bottom left before rotation, and the texture coordinates in Skeleton2D::Draw follow the
// same order.
void SkeletonAttachment::ComputeCorners() {
    const float hw = width * scaleX * 0.5f, hh = height * scaleY * 0.5f;
    const float c = std::cos(rotation * kDeg2Rad), s = std::sin(rotation * kDeg2Rad);
    const Vec2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    for (int i = 0; i < 4; ++i)
        corners[i] = {x + c * local[i].x - s * local[i].y, y + s * local[i].x + c * local[i].y};
}

// Binary search over entries sorted by slot and then name. The pointer refers into the entries, so
// changing them can invalidate it.
const SkeletonAttachment* SkeletonSkinData::Find(int slot, std::string_view attachmentName) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::pair{slot, attachmentName},
                               [](const SkeletonSkinEntry& e, const auto& k) {
                                   return e.slot != k.first ? e.slot < k.first
                                                            : std::string_view(e.name) < k.second;
                               });
    // The search returns the first entry not below the key, which may be a different one: with
    // slots 0 and 2 present, asking for slot 1 lands on slot 2 and must give null.
    if (it == entries.end() || it->slot != slot || it->name != attachmentName) return nullptr;
    return &it->attachment;
}

float SkeletonCurve::Apply(float t) const {
    t = Clamp01(t);
    switch (type) {
        case SkeletonCurveType::Linear:
            return t;
        case SkeletonCurveType::Stepped:
            // Holds the start value for the whole span and jumps only on reaching the next key.
            return t >= 1 ? 1.0f : 0.0f;
        case SkeletonCurveType::Smooth:
            // Eases in and out: t = 0.25 gives 0.0625 * 2.5, about 0.156, while 0.5 stays 0.5.
            return t * t * (3 - 2 * t);
        case SkeletonCurveType::Bezier:
            break;
    }
    // Cubic from (0, 0) to (1, 1): find the parameter whose x is t, then read y there. x is
    // monotonic (both control x lie in 0..1), so Newton's method from u = t converges in a few
    // steps; where the slope is flat it falls back to bisection.
    auto bez = [](float p1, float p2, float u) {
        const float v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    // Derivative of bez with respect to u, used for the Newton step.
    auto slope = [](float p1, float p2, float u) {
        const float v = 1 - u;
        return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
    };
    constexpr float kEpsilon = 1e-5f;
    float u = t;
    for (int i = 0; i < 6; ++i) {
        const float dx = bez(cx1, cx2, u) - t;
        // The parameter is close enough, so the answer is y at the same u. With cx1 = 1/3 and cx2
        // = 2/3, x equals u and the first pass already returns here.
        if (std::fabs(dx) < kEpsilon) return bez(cy1, cy2, u);
        const float d = slope(cx1, cx2, u);
        // Dividing by a slope this small would throw u far away.
        if (std::fabs(d) < 1e-4f) break;
        u -= dx / d;
        // Outside 0..1 the curve is no longer known to be monotonic, so the search is handed to
        // bisection.
        if (u < 0 || u > 1) break;
    }
    // Reached after a break or after six steps without convergence. It starts again from the whole
    // range, since u may be useless by now; 24 halvings narrow it to about 6e-8, near the
    // precision of a float.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        u = (lo + hi) * 0.5f;
        // x grows with u, so a value below t means the answer lies in the upper half.
        if (bez(cx1, cx2, u) < t)
            lo = u;
        else
            hi = u;
    }
    return bez(cy1, cy2, (lo + hi) * 0.5f);
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Parse(std::string_view name,
                                                                std::string_view json) {
    const std::string source = fmt::format("{}.skel.json", name);
    // Runs on the raw text, before a JSON tree is built from it.
    if (Status nesting = ContentFile::CheckJsonNesting(json); !nesting)
        return Fail(fmt::format("{}: {}", source, nesting.error()));
    // The last argument turns exceptions off; malformed text yields a discarded value, tested on
    // the next line.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return Fail(fmt::format("{}: not valid JSON", source));
    auto data = std::make_shared<SkeletonData>();
    data->name_ = std::string(name);
    SkeletonDataParser parser(source, *data);
    // On failure the half-filled data is released on return, and the caller gets only the parser's
    // message.
    if (!parser.Run(root)) return Fail(parser.error);
    // From here on the data is shared as const. It keeps copies of the strings, not references
    // into root, which is destroyed on return.
    return std::shared_ptr<const SkeletonData>(std::move(data));
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Load(std::string_view name) {
    // Must come before the path is built, because the name is joined to the content folder as it
    // stands.
    if (!SafeName(name))
        return Fail(fmt::format("skeleton name \"{}\" is not a name below skeletons/", name));
    const auto path = paths::Content("skeletons") / (std::string(name) + ".skel.json");
    // Keyed by path: another content folder (--content) must not see this one's skeletons.
    auto& cache = Cache();
    if (auto it = cache.find(path.string()); it != cache.end()) return it->second;
    Result<std::string> text = ContentFile::Read(path, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(fmt::format("{}.skel.json: {}", name, text.error()));
    auto parsed = Parse(name, *text);
    // Failures are not cached, so a later Load reads the file again and can succeed once it is
    // corrected.
    if (!parsed) return parsed;
    cache.emplace(path.string(), parsed.value());
    return parsed;
}

void SkeletonData::ClearCache() {
    // Drops only the cache's references. Components still holding a skeleton keep it, and the next
    // Load of that name parses a new copy.
    Cache().clear();
}

bool SkeletonData::HasAnimation(std::string_view name) const {
    return animations_.find(name) != animations_.end();
}

float SkeletonData::AnimationDuration(std::string_view name) const {
    const SkeletonAnimation* a = FindAnimation(name);
    return a ? a->duration : -1.0f;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    // The default skin counts as present even when the document defines none, in line with
    // FindSkin.
    return name == "default" || skins_.find(name) != skins_.end();
}

// Lists the named skins only; the default skin is stored apart and does not appear.
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    out.reserve(skins_.size());
    for (const auto& [n, s] : skins_) out.push_back(n);
    return out;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    out.reserve(animations_.size());
    for (const auto& [n, a] : animations_) out.push_back(n);
    return out;
}

const SkeletonSkinData* SkeletonData::FindSkin(std::string_view name) const {
    if (name == "default") return &defaultSkin_;
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// Returns the position in the bone list, which is also how parents, slots and timelines refer to
// bones; -1 when there is none. The scan is linear.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return int(i);
    return -1;
}

// Looks up this direction only. -1 means no entry for the pair, which callers can tell from a
// stored 0.
float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
    auto f = mixes_.find(from);
    if (f == mixes_.end()) return -1;
    auto t = f->second.find(to);
    return t == f->second.end() ? -1.0f : t->second;
}

}  // namespace ef
