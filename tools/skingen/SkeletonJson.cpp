/*
 * Turns keyframes and art into ordered JSON and then into text. AnimationJson passes each keyed
 * bone and slot through Round4 in the order the caller gives, and SkeletonText hands the finished
 * tree to the recursive Write. AttachmentBuilder makes attachment entries and, on the side, fills
 * the caller's list of SVG files; its set of sprite names is the only state kept between calls.
 */
#include "tools/skingen/SkeletonJson.hpp"

#include <cmath>

#include "tools/skingen/SkinGen.hpp"

namespace ef::skingen {

namespace {

// A rotation reads only k.a, as the angle; translate and scale read k.a and k.b as x and y.
Json KeysJson(const std::vector<Key>& keys, bool rotate) {
    Json out = Json::array();
    for (const Key& k : keys) {
        Json j;
        j["time"] = Round4(k.time);
        if (rotate) {
            j["angle"] = Round4(k.a);
        } else {
            j["x"] = Round4(k.a);
            j["y"] = Round4(k.b);
        }
        if (!k.curve.empty()) j["curve"] = k.curve;
        out.push_back(std::move(j));
    }
    // The last key's curve leads nowhere: leave it off.
    if (!out.empty()) out.back().erase("curve");
    return out;
}

void Write(const Json& j, int indent, std::string& out) {
    const std::string flat = j.dump();
    // The limit counts the indent and the value, not the member name before it or the comma after
    // it, so a line can run past 110. At indent 4, a 106-character value stays flat and a
    // 107-character one is opened up.
    if (!j.is_structured() || flat.size() + size_t(indent) <= 110 || j.empty()) {
        out += flat;
        return;
    }
    const std::string pad(size_t(indent) + 2, ' ');
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

double Round4(double v) {
    const double r = std::round(v * 10000) / 10000;
    // Negative zero equals zero here, so -0.00001, which rounds to -0, is returned as plain 0 and
    // no "-0.0" reaches the text.
    return r == 0 ? 0.0 : r;
}

Json AttachmentBuilder::Attach(const std::string& sprite, const Art& art, double dx, double dy) {
    // With no file list the set stays empty. When a sprite name comes back, the first SVG is kept,
    // while the entry below still takes its size from the art passed now, so one name must mean
    // one drawing.
    if (files_ && written_.insert(sprite).second) files_->push_back({sprite + ".svg", art.svg});
    Json a;
    a["sprite"] = sprite;
    const double x = Round4(art.CentreX() + dx), y = Round4(art.CentreY() + dy);
    if (x != 0) a["x"] = x;
    if (y != 0) a["y"] = y;
    a["width"] = Round4(art.Width());
    a["height"] = Round4(art.Height());
    return a;
}

Json AnimationJson(const Animation& a, const std::vector<std::string>& boneOrder,
                   const std::vector<std::string>& slotOrder) {
    Json j;
    j["duration"] = Round4(a.duration);
    Json bones = Json::object();
    for (const std::string& name : boneOrder) {
        const auto it = a.bones.find(name);
        if (it == a.bones.end()) continue;
        Json tl = Json::object();
        if (!it->second.rotate.empty()) tl["rotate"] = KeysJson(it->second.rotate, true);
        if (!it->second.translate.empty()) tl["translate"] = KeysJson(it->second.translate, false);
        if (!it->second.scale.empty()) tl["scale"] = KeysJson(it->second.scale, false);
        // A bone listed with three empty tracks is left out, as if it were not keyed.
        if (!tl.empty()) bones[name] = std::move(tl);
    }
    if (!bones.empty()) j["bones"] = std::move(bones);
    Json slots = Json::object();
    for (const std::string& name : slotOrder) {
        const auto it = a.slots.find(name);
        if (it == a.slots.end()) continue;
        Json keys = Json::array();
        for (const AttachmentKey& k : it->second) {
            Json key;
            key["time"] = Round4(k.time);
            key["name"] = k.name;
            keys.push_back(std::move(key));
        }
        slots[name]["attachment"] = std::move(keys);
    }
    if (!slots.empty()) j["slots"] = std::move(slots);
    if (!a.events.empty()) {
        Json events = Json::array();
        for (const auto& [t, name] : a.events)
            events.push_back(Json{{"time", Round4(t)}, {"name", name}});
        j["events"] = std::move(events);
    }
    return j;
}

std::string SkeletonText(const Json& root) {
    std::string text;
    Write(root, 0, text);
    text += "\n";
    return text;
}

}  // namespace ef::skingen
