/*
 * Builds one JSON skeleton per character, plus the SVG files its sprites name, and syncs them to a
 * content folder. Fixed bone and slot tables give the rig; `Skeleton` adds skins and animations to
 * it, then turns the JSON tree into text. Skins go through a `Builder`, which gathers each
 * sprite's SVG while returning the JSON entry that refers to it, so the two stay in step.
 * `GenerateAll` merges both characters' output, and `WriteAll` writes what changed before it
 * deletes leftovers. The JSON type keeps insertion order, so the order of statements and tables is
 * the order in the output.
 */
#include "tools/skingen/SkinGen.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/skingen/Accessories.hpp"
#include "tools/skingen/Animations.hpp"
#include "tools/skingen/Parts.hpp"

namespace ef::skingen {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Four decimals: well below a pixel at any size the game draws, and free of float noise.
double R(double v) {
    // -0.00003 rounds to -0.0, which compares equal to 0; returning a literal 0.0 keeps "-0.0" out
    // of the JSON.
    const double r = std::round(v * 10000) / 10000;
    return r == 0 ? 0.0 : r;
}

// ---------------------------------------------------------------------------------------------
// The rig: bones (set-up pose) and slots (draw order, back to front).

struct BoneDef {
    // Also the key by which `AnimationJson` looks up a bone's tracks, so renaming a bone means
    // renaming it in the animations too.
    const char* name;
    // Null for the root alone; the JSON then has no "parent" field.
    const char* parent;
    // Relative to the parent, so offsets add up along the chain: in the set-up pose the head sits
    // at 0.30 (hip) + 0 (torso) + 0.265 = 0.565 above the root.
    double x, y, rotation;
};

// Parents are listed before their children, and the skeleton's bone list is written in this order.
// Moving a bone carries its children along, as their offsets are relative to it.
const std::vector<BoneDef>& Bones() {
    static const std::vector<BoneDef> bones = {
        {"root", nullptr, 0, 0, 0},
        {"hip", "root", 0, 0.30, 0},
        {"torso", "hip", 0, 0, 0},
        {"head", "torso", 0, 0.265, 0},
        {"hair", "head", 0, 0.36, 0},
        {"hat", "head", 0.01, 0.4525, 0},
        {"arm_back", "torso", -0.12, 0.225, -10},
        {"hand_back", "arm_back", 0, -0.20, 0},
        {"arm_front", "torso", 0.10, 0.23, 6},
        {"hand_front", "arm_front", 0, -0.20, 0},
        // The blade points forward and a little up from a hanging arm.
        {"weapon", "hand_front", 0, 0, -80},
        {"leg_back", "hip", -0.065, 0, 0},
        {"foot_back", "leg_back", 0, -0.22, 0},
        {"leg_front", "hip", 0.065, 0, 0},
        {"foot_front", "leg_front", 0, -0.22, 0},
    };
    return bones;
}

struct SlotDef {
    // Skins and animation tracks are keyed by this name, so it has to match the keys used in
    // `BodySkin`, `DefaultSkin` and the animations.
    const char* name;
    const char* bone;
    const char* attachment;  // set-up attachment name; "" none
    const char* color;       // "" white
};

// Limbs on the far side are drawn a shade darker so the two sides read apart.
constexpr const char* kFarSide = "#d6d6d6";

// A skin supplies art under slot name, then attachment name: slot "arm_back" shows "arm", which
// `BodySkin` stores as s["arm_back"]["arm"]. A slot without a set-up attachment, like "magnet",
// starts out bare although the default skin has art for it.
const std::vector<SlotDef>& Slots() {
    static const std::vector<SlotDef> slots = {
        {"back", "torso", "back", ""},
        {"hair_back", "hair", "hair_back", ""},
        {"arm_back", "arm_back", "arm", kFarSide},
        {"hand_back", "hand_back", "hand", kFarSide},
        {"leg_back", "leg_back", "leg", kFarSide},
        {"foot_back", "foot_back", "foot", kFarSide},
        {"leg_front", "leg_front", "leg", ""},
        {"foot_front", "foot_front", "foot", ""},
        {"torso", "torso", "torso", ""},
        {"neck", "torso", "neck", ""},
        // The near arm passes in front of the body but behind the big head, so raised hands
        // show beside the face instead of covering it.
        {"weapon", "weapon", "weapon", ""},
        {"magnet", "hand_front", "", ""},
        {"arm_front", "arm_front", "arm", ""},
        {"hand_front", "hand_front", "hand", ""},
        {"head", "head", "head", ""},
        {"eyes", "head", "eyes", ""},
        {"mouth", "head", "mouth", ""},
        {"face", "head", "face", ""},
        {"hair_front", "hair", "hair_front", ""},
        {"hat", "hat", "hat", ""},
    };
    return slots;
}

// Where pieces hang on their bone beyond the art's own anchor (world units).
constexpr double kNeckY = 0.27;  // top of the torso
// Like the neck offset, this is passed to `Attach` as `dy`: both pieces hang on the torso bone,
// whose origin is at the hip, and would otherwise sit down there.
constexpr double kBackY = 0.22;  // upper back

// Each name serves as both the attachment name and the SVG file name. The plain "eyes" must stay,
// as the slot table names it for the set-up pose; an expression missing here gets no art.
const std::vector<std::pair<Eyes, const char*>>& EyeNames() {
    static const std::vector<std::pair<Eyes, const char*>> v = {
        {Eyes::Open, "eyes"},        {Eyes::Blink, "eyes_blink"}, {Eyes::Happy, "eyes_happy"},
        {Eyes::Cross, "eyes_cross"}, {Eyes::Sad, "eyes_sad"},     {Eyes::Angry, "eyes_angry"}};
    return v;
}

// Works like `EyeNames`, with "mouth" as the set-up attachment.
const std::vector<std::pair<Mouth, const char*>>& MouthNames() {
    static const std::vector<std::pair<Mouth, const char*>> v = {{Mouth::Smile, "mouth"},
                                                                 {Mouth::Open, "mouth_open"},
                                                                 {Mouth::Round, "mouth_o"},
                                                                 {Mouth::Sad, "mouth_sad"},
                                                                 {Mouth::Grin, "mouth_grin"}};
    return v;
}

// Collects the SVG files and builds attachment entries that point at them.
class Builder {
  public:
    // `files` may be null, in which case entries are built but no SVG is kept. It is not owned and
    // must outlive the builder.
    explicit Builder(std::vector<GeneratedFile>* files) : files_(files) {}

    // Registers `art` as <sprite>.svg (once) and returns its attachment entry.
    Json Attach(const std::string& sprite, const Art& art, double dx = 0, double dy = 0) {
        // The first art registered under a name is the one kept, while the entry below is measured
        // from the art passed in. A name must therefore stand for the same art on every call.
        if (files_ && written_.insert(sprite).second) files_->push_back({sprite + ".svg", art.svg});
        Json a;
        a["sprite"] = sprite;
        // The entry stores the centre of the box relative to the bone, not its anchor. Art
        // anchored at its own centre contributes 0, so a back piece like that ends up at x 0, y
        // 0.22. Zeros are tested after rounding, so tiny remainders are left out as well.
        const double x = R(art.CentreX() + dx), y = R(art.CentreY() + dy);
        if (x != 0) a["x"] = x;
        if (y != 0) a["y"] = y;
        a["width"] = R(art.Width());
        a["height"] = R(art.Height());
        return a;
    }

  private:
    std::vector<GeneratedFile>* files_;
    std::set<std::string> written_;
};

// Builds one outfit's skin. `n` indexes the outfit table directly, so it must be in range.
// Optional pieces add an entry only when their art function returns something.
Json BodySkin(Character c, int n, Builder& b) {
    const Outfit& o = Outfits(c)[size_t(n)];
    const std::string who = CharacterName(c);
    // Adding 'a' - 'A' lowers an upper-case letter: 'B' with n = 3 would give a folder ending in
    // "b3/".
    const std::string dir =
        fmt::format("art/characters/{}/{}{}/", who, char(SkinLetter(c) + ('a' - 'A')), n);
    const bool capped = HatCoversHair(o.hat);
    // Wraps round, so an outfit may use a number past the last palette: with 4 palettes, hair 5
    // picks palette 1.
    const int hairIndex = o.hair % int(HairPalettes(c).size());
    const HairPalette& hair = HairPalettes(c)[size_t(hairIndex)];
    // Two-step format: the doubled braces survive the first pass as "{}", which later takes "back"
    // or "front", giving for example "hair/back_1_capped". Named by palette and cap rather than by
    // skin, so outfits with the same hair share one file.
    const std::string hairName =
        fmt::format("art/characters/{}/hair/{{}}_{}{}", who, hairIndex, capped ? "_capped" : "");

    Json s;
    s["comment"] = o.title;
    if (auto art = BackArt(c, o)) s["back"]["back"] = b.Attach(dir + "back", *art, 0, kBackY);
    s["hair_back"]["hair_back"] =
        b.Attach(fmt::format(fmt::runtime(hairName), "back"), HairBackArt(c, hair, capped));
    const Art arm = ArmArt(c, o), hand = HandArt(c, o), leg = LegArt(c, o), foot = FootArt(c, o);
    // Both sides use the same sprite, so the second `Attach` adds no file; the far side's shade
    // comes from the slot's colour.
    for (const char* side : {"back", "front"}) {
        s[std::string("arm_") + side]["arm"] = b.Attach(dir + "arm", arm);
        s[std::string("hand_") + side]["hand"] = b.Attach(dir + "hand", hand);
    }
    for (const char* side : {"back", "front"}) {
        s[std::string("leg_") + side]["leg"] = b.Attach(dir + "leg", leg);
        s[std::string("foot_") + side]["foot"] = b.Attach(dir + "foot", foot);
    }
    s["torso"]["torso"] = b.Attach(dir + "torso", TorsoArt(c, o));
    if (auto art = NeckArt(c, o)) s["neck"]["neck"] = b.Attach(dir + "neck", *art, 0, kNeckY);
    if (auto art = FaceArt(c, o)) s["face"]["face"] = b.Attach(dir + "face", *art);
    s["hair_front"]["hair_front"] =
        b.Attach(fmt::format(fmt::runtime(hairName), "front"), HairFrontArt(c, hair, capped));
    if (auto art = HatArt(c, o)) s["hat"]["hat"] = b.Attach(dir + "hat", *art);
    return s;
}

// Holds the art that does not depend on the outfit, including all eye and mouth variants, so
// animations can switch expression under any body skin.
Json DefaultSkin(Character c, Builder& b) {
    const std::string dir = fmt::format("art/characters/{}/", CharacterName(c));
    Json s;
    s["comment"] = "Pieces every skin shares: the face and the magnet.";
    s["head"]["head"] = b.Attach(dir + "head", HeadArt(c));
    for (const auto& [e, name] : EyeNames())
        s["eyes"][name] = b.Attach(dir + "face/" + name, EyesArt(c, e));
    for (const auto& [m, name] : MouthNames())
        s["mouth"][name] = b.Attach(dir + "face/" + name, MouthArt(c, m));
    // The path has no character name in it, so both skeletons refer to the same magnet file.
    s["magnet"]["magnet"] = b.Attach("art/characters/magnet", MagnetArt());
    return s;
}

// Turns one track into JSON. Rotation reads only `a`, as an angle; translation and scale read `a`
// and `b` as x and y.
Json Keys(const std::vector<Key>& keys, bool rotate) {
    Json out = Json::array();
    for (const Key& k : keys) {
        Json j;
        j["time"] = R(k.time);
        if (rotate) {
            j["angle"] = R(k.a);
        } else {
            j["x"] = R(k.a);
            j["y"] = R(k.b);
        }
        // An empty curve is left out rather than written as an empty string.
        if (!k.curve.empty()) j["curve"] = k.curve;
        out.push_back(std::move(j));
    }
    // The last key's curve leads nowhere: leave it off.
    if (!out.empty()) out.back().erase("curve");
    return out;
}

Json AnimationJson(const Animation& a) {
    Json j;
    j["duration"] = R(a.duration);
    Json bones = Json::object();
    // Walking the rig table instead of the animation's own map gives a fixed bone order, and
    // leaves out tracks whose bone is not in the rig.
    for (const BoneDef& def : Bones()) {
        const auto it = a.bones.find(def.name);
        if (it == a.bones.end()) continue;
        Json tl = Json::object();
        if (!it->second.rotate.empty()) tl["rotate"] = Keys(it->second.rotate, true);
        if (!it->second.translate.empty()) tl["translate"] = Keys(it->second.translate, false);
        if (!it->second.scale.empty()) tl["scale"] = Keys(it->second.scale, false);
        // A bone whose tracks are all empty gets no entry, and the "bones" object itself is
        // dropped if nothing is left in it.
        if (!tl.empty()) bones[def.name] = std::move(tl);
    }
    if (!bones.empty()) j["bones"] = std::move(bones);
    Json slots = Json::object();
    for (const SlotDef& def : Slots()) {
        const auto it = a.slots.find(def.name);
        if (it == a.slots.end()) continue;
        Json keys = Json::array();
        for (const AttachmentKey& k : it->second) {
            Json key;
            key["time"] = R(k.time);
            key["name"] = k.name;
            keys.push_back(std::move(key));
        }
        slots[def.name]["attachment"] = std::move(keys);
    }
    if (!slots.empty()) j["slots"] = std::move(slots);
    if (!a.events.empty()) {
        Json events = Json::array();
        // A braced list of pairs that each start with a string becomes a JSON object, so every
        // event is {"time": ..., "name": ...}.
        for (const auto& [t, name] : a.events)
            events.push_back(Json{{"time", R(t)}, {"name", name}});
        j["events"] = std::move(events);
    }
    return j;
}

// Readable and diff-friendly: small values on one line, larger ones opened up.
void Write(const Json& j, int indent, std::string& out) {
    const std::string flat = j.dump();
    // The indent counts towards the 110, but the key in front of the value does not, so a line can
    // run somewhat longer. At indent 4, a value of 106 characters stays flat and one of 107 is
    // opened. Scalars are never split, whatever their length.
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
        // Dumping the key as a JSON string adds the quotes and any escapes. Arrays have no keys to
        // ask for, hence the check.
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + (object ? "}" : "]");
}

// Returns the skeleton file and appends the SVGs it refers to to `files`, if given. One builder
// serves all of the character's skins, which is what lets them share sprites without repeats.
GeneratedFile Skeleton(Character c, std::vector<GeneratedFile>* files) {
    Builder b(files);
    const std::string who = CharacterName(c);
    Json root;
    root["skeleton"] = who;
    root["comment"] =
        "Generated by tools/skingen (palette and accessory table in tools/skingen/Outfits.cpp); "
        "edit the generator, not this file.";
    root["height"] = kCharacterHeight;
    Json bones = Json::array();
    for (const BoneDef& def : Bones()) {
        Json bone;
        bone["name"] = def.name;
        if (def.parent) bone["parent"] = def.parent;
        // Zero offsets and rotations are left out, here and below, to keep the bone entries short.
        if (def.x != 0) bone["x"] = R(def.x);
        if (def.y != 0) bone["y"] = R(def.y);
        if (def.rotation != 0) bone["rotation"] = R(def.rotation);
        bones.push_back(std::move(bone));
    }
    root["bones"] = std::move(bones);
    Json slots = Json::array();
    for (const SlotDef& def : Slots()) {
        Json slot;
        slot["name"] = def.name;
        slot["bone"] = def.bone;
        if (*def.attachment) slot["attachment"] = def.attachment;
        if (*def.color) slot["color"] = def.color;
        slots.push_back(std::move(slot));
    }
    root["slots"] = std::move(slots);

    Json skins;
    skins["default"] = DefaultSkin(c, b);
    for (int n = 0; n < kSkinsPerCharacter; ++n)
        skins[fmt::format("Char/{}{}", SkinLetter(c), n)] = BodySkin(c, n, b);
    // Weapons count from 1 up to and including `kWeaponCount`, unlike body skins, which count from
    // 0. Each is a skin of its own that fills only the weapon slot, so it can be combined with any
    // body.
    for (int n = 1; n <= kWeaponCount; ++n)
        skins[fmt::format("Weapon/S{}", n)]["weapon"]["weapon"] =
            b.Attach(fmt::format("art/characters/weapons/s{}", n), WeaponArt(n));
    root["skins"] = std::move(skins);

    Json animations;
    // Every state is written twice, plain and with a "_magnet" suffix, the second derived from the
    // first by `MagnetForm`.
    for (const Animation& a : StateAnimations(c)) {
        animations[who + "_" + a.name] = AnimationJson(a);
        animations[who + "_" + a.name + "_magnet"] = AnimationJson(MagnetForm(a));
    }
    root["animations"] = std::move(animations);

    std::string text;
    Write(root, 0, text);
    text += "\n";
    return {"skeletons/" + who + ".skel.json", std::move(text)};
}

}  // namespace

// `WriteAll` deletes every regular file below these folders that it did not just generate, so list
// only folders that hold nothing made by hand. "skeletons" is not listed, so nothing is removed
// there.
const std::vector<std::string>& GeneratedFolders() {
    static const std::vector<std::string> folders = {"art/characters"};
    return folders;
}

// With no list to fill, the SVG texts are dropped; the JSON is the same as in `GenerateAll`, since
// entries do not depend on the list.
GeneratedFile GenerateSkeleton(Character c) {
    return Skeleton(c, nullptr);
}

// The two skeletons come first, then the boy's SVGs, then those of the girl's whose path has not
// appeared yet.
std::vector<GeneratedFile> GenerateAll() {
    std::vector<GeneratedFile> files;
    // Weapons are shared by both skeletons; the builder of each writes them, so drop repeats.
    std::vector<GeneratedFile> boy, girl;
    files.push_back(Skeleton(Character::Boy, &boy));
    files.push_back(Skeleton(Character::Girl, &girl));
    std::set<std::string> seen;
    for (auto* list : {&boy, &girl})
        for (GeneratedFile& f : *list)
            if (seen.insert(f.path).second) files.push_back(std::move(f));
    return files;
}

// On failure it returns at once: files written so far stay, no leftovers are deleted and neither
// count is set.
Status WriteAll(const std::string& contentDir, int* written, int* removed) {
    int w = 0, r = 0;
    const fs::path root(contentDir);
    std::set<fs::path> made;
    for (const GeneratedFile& f : GenerateAll()) {
        const fs::path path = root / f.path;
        // Recorded before the unchanged check, so skipped files are not taken for leftovers. Both
        // sides of the later lookup are normalised, because "./a" and "a" would otherwise compare
        // as different paths.
        made.insert(path.lexically_normal());
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail(
                fmt::format("cannot create {}: {}", path.parent_path().string(), ec.message()));
        // Unchanged files are left alone so their timestamps do not churn.
        std::ifstream in(path, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        // The `is_open` test tells a missing file from an empty one, as both read as an empty
        // string. Binary mode on both streams keeps the comparison exact, with no newline
        // translation.
        if (in.is_open() && old == f.text) continue;
        in.close();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.text;
        if (!out) return Fail(fmt::format("cannot write {}", path.string()));
        ++w;
    }
    for (const std::string& folder : GeneratedFolders()) {
        std::error_code ec;
        const fs::path dir = root / folder;
        if (!fs::exists(dir, ec)) continue;
        // Gathered first and deleted afterwards, so the folder does not change while it is being
        // walked. Only regular files are collected; emptied folders remain.
        std::vector<fs::path> stale;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file() && !made.count(entry.path().lexically_normal()))
                stale.push_back(entry.path());
        for (const fs::path& p : stale) {
            fs::remove(p, ec);
            ++r;
        }
    }
    // Either pointer may be null when the caller does not need that count.
    if (written) *written = w;
    if (removed) *removed = r;
    return {};
}

}  // namespace ef::skingen
