/*
 * Builds each character's skeleton from fixed bone and slot tables, outfit art and state
 * animations, and brings a content folder into line with the result. Skeleton fills one JSON tree,
 * its skins sharing one AttachmentBuilder so that a sprite used by several of them is collected
 * once. GenerateAll joins the characters, the fighters and their art into one list. WriteAll
 * writes that list first and only then deletes what the list does not name. Slot and attachment
 * names tie the tables, skins and animations together, so a rename has to reach them all.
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
#include "tools/skingen/Fighters.hpp"
#include "tools/skingen/Parts.hpp"
#include "tools/skingen/SkeletonJson.hpp"

namespace ef::skingen {

namespace {

namespace fs = std::filesystem;

double R(double v) {
    return Round4(v);
}

// ---------------------------------------------------------------------------------------------
// The rig: bones (set-up pose) and slots (draw order, back to front).

struct BoneDef {
    // Positions are relative to the parent, with y up: hand_front at y -0.20 hangs below
    // arm_front. Only the root has a null parent, and Skeleton then writes no parent member.
    const char* name;
    const char* parent;
    double x, y, rotation;
};

// Each bone stands after its parent. The same order is used for the bones in the file and for the
// bone timelines inside every animation.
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
    const char* name;
    const char* bone;
    const char* attachment;  // set-up attachment name; "" none
    const char* color;       // "" white
};

// Limbs on the far side are drawn a shade darker so the two sides read apart.
constexpr const char* kFarSide = "#d6d6d6";

// Both arms use the attachment name "arm" and both legs "leg"; the slot tells the sides apart. The
// magnet slot starts empty although the default skin has a "magnet" attachment for it, so the
// set-up pose shows none.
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
constexpr double kBackY = 0.22;  // upper back

// Each name is both the attachment's key in the eyes slot and its file name below face/.
// Eyes::Open has to stay "eyes", the set-up attachment in Slots().
const std::vector<std::pair<Eyes, const char*>>& EyeNames() {
    static const std::vector<std::pair<Eyes, const char*>> v = {
        {Eyes::Open, "eyes"},        {Eyes::Blink, "eyes_blink"}, {Eyes::Happy, "eyes_happy"},
        {Eyes::Cross, "eyes_cross"}, {Eyes::Sad, "eyes_sad"},     {Eyes::Angry, "eyes_angry"}};
    return v;
}

// As with the eyes, Mouth::Smile carries the plain name "mouth" because the mouth slot starts with
// it.
const std::vector<std::pair<Mouth, const char*>>& MouthNames() {
    static const std::vector<std::pair<Mouth, const char*>> v = {{Mouth::Smile, "mouth"},
                                                                 {Mouth::Open, "mouth_open"},
                                                                 {Mouth::Round, "mouth_o"},
                                                                 {Mouth::Sad, "mouth_sad"},
                                                                 {Mouth::Grin, "mouth_grin"}};
    return v;
}

// n indexes the outfit table unchecked. Skeleton passes 0 to kSkinsPerCharacter - 1, so each
// character needs at least that many outfits.
Json BodySkin(Character c, int n, AttachmentBuilder& b) {
    const Outfit& o = Outfits(c)[size_t(n)];
    const std::string who = CharacterName(c);
    // Adding 'a' - 'A' (32) lowers an upper-case letter only: 'B' with n = 7 gives the folder b7/.
    const std::string dir =
        fmt::format("art/characters/{}/{}{}/", who, char(SkinLetter(c) + ('a' - 'A')), n);
    const bool capped = HatCoversHair(o.hat);
    // Hair numbers past the end wrap round: with 5 palettes, 7 picks palette 2. The palette list
    // must not be empty and o.hair must not be negative.
    const int hairIndex = o.hair % int(HairPalettes(c).size());
    const HairPalette& hair = HairPalettes(c)[size_t(hairIndex)];
    // The doubled braces survive this first format as {}, which the later calls fill with "back"
    // or "front", giving for example back_2_capped. The outfit number is not in the path, so
    // outfits with the same palette and the same capped state share their hair files.
    const std::string hairName =
        fmt::format("art/characters/{}/hair/{{}}_{}{}", who, hairIndex, capped ? "_capped" : "");

    Json s;
    s["comment"] = o.title;
    // Optional art that comes back empty adds no entry for its slot. kBackY is added to the art's
    // own centre on the torso bone.
    if (auto art = BackArt(c, o)) s["back"]["back"] = b.Attach(dir + "back", *art, 0, kBackY);
    s["hair_back"]["hair_back"] =
        b.Attach(fmt::format(fmt::runtime(hairName), "back"), HairBackArt(c, hair, capped));
    const Art arm = ArmArt(c, o), hand = HandArt(c, o), leg = LegArt(c, o), foot = FootArt(c, o);
    // Both sides attach the same sprite name, so each limb is one file; the far side gets its
    // darker look from the slot colour.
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

Json DefaultSkin(Character c, AttachmentBuilder& b) {
    const std::string dir = fmt::format("art/characters/{}/", CharacterName(c));
    Json s;
    s["comment"] = "Pieces every skin shares: the face and the magnet.";
    s["head"]["head"] = b.Attach(dir + "head", HeadArt(c));
    for (const auto& [e, name] : EyeNames())
        s["eyes"][name] = b.Attach(dir + "face/" + name, EyesArt(c, e));
    for (const auto& [m, name] : MouthNames())
        s["mouth"][name] = b.Attach(dir + "face/" + name, MouthArt(c, m));
    // This path holds no character name, so both characters produce the same file and GenerateAll
    // keeps one.
    s["magnet"]["magnet"] = b.Attach("art/characters/magnet", MagnetArt());
    return s;
}

// Json keeps members in the order they are inserted, so the order of the statements here is the
// order in the file; moving one changes the output.
GeneratedFile Skeleton(Character c, std::vector<GeneratedFile>* files) {
    AttachmentBuilder b(files);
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
        // Zero offsets and rotations are left out; the root bone is written with its name alone.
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
    // Weapons count from 1 up to and including kWeaponCount, unlike the character skins, which
    // count from 0.
    for (int n = 1; n <= kWeaponCount; ++n)
        skins[fmt::format("Weapon/S{}", n)]["weapon"]["weapon"] =
            b.Attach(fmt::format("art/characters/weapons/s{}", n), WeaponArt(n));
    root["skins"] = std::move(skins);

    // AnimationJson looks up only the names in these lists, so a bone or slot that an animation
    // keys but the tables lack is dropped without an error.
    std::vector<std::string> boneOrder, slotOrder;
    for (const BoneDef& def : Bones()) boneOrder.emplace_back(def.name);
    for (const SlotDef& def : Slots()) slotOrder.emplace_back(def.name);
    Json animations;
    // Every state is written twice, once as it is and once through MagnetForm under the same name
    // with "_magnet" added.
    for (const Animation& a : StateAnimations(c)) {
        animations[who + "_" + a.name] = AnimationJson(a, boneOrder, slotOrder);
        animations[who + "_" + a.name + "_magnet"] =
            AnimationJson(MagnetForm(a), boneOrder, slotOrder);
    }
    root["animations"] = std::move(animations);
    return {"skeletons/" + who + ".skel.json", SkeletonText(root)};
}

}  // namespace

// WriteAll deletes any regular file below these folders that the generator did not make, so
// nothing made by hand may be kept there. The skeletons folder is not listed, so an old skeleton
// file stays.
const std::vector<std::string>& GeneratedFolders() {
    static const std::vector<std::string> folders = {"art/characters"};
    return folders;
}

// The null list means attachment entries are still built in full but no SVG text is collected.
GeneratedFile GenerateSkeleton(Character c) {
    return Skeleton(c, nullptr);
}

std::vector<GeneratedFile> GenerateAll() {
    std::vector<GeneratedFile> files;
    // Weapons are shared by both skeletons; the builder of each writes them, so drop repeats.
    std::vector<GeneratedFile> boy, girl, creep, boss;
    // Each builder remembers only its own sprites, so repeats between skeletons are caught below
    // by path. The four skeleton files come first in the result.
    files.push_back(Skeleton(Character::Boy, &boy));
    files.push_back(Skeleton(Character::Girl, &girl));
    files.push_back(FighterSkeleton(Fighter::Creep, &creep));
    files.push_back(FighterSkeleton(Fighter::Boss, &boss));
    std::set<std::string> seen;
    // The first list to hold a path wins, so generators that share a path must give it the same
    // text. The set takes its own copy of the path before the file is moved out.
    for (auto* list : {&boy, &girl, &creep, &boss})
        for (GeneratedFile& f : *list)
            if (seen.insert(f.path).second) files.push_back(std::move(f));
    return files;
}

// The first failure returns at once: files already written stay, nothing stale is removed and the
// two counters are left untouched.
Status WriteAll(const std::string& contentDir, int* written, int* removed) {
    int w = 0, r = 0;
    const fs::path root(contentDir);
    std::set<fs::path> made;
    for (const GeneratedFile& f : GenerateAll()) {
        const fs::path path = root / f.path;
        // Normalised here and in the scan below, so that the same file compares equal however
        // contentDir is spelled, for example with a "./" in it.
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
        // A missing file also reads as an empty string, so is_open() is what makes a new file with
        // empty text get written.
        if (in.is_open() && old == f.text) continue;
        // The reader is closed before the same path is opened for writing, which some platforms
        // would otherwise refuse.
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
        // Paths are gathered first and deleted afterwards, because removing files during the walk
        // leaves it unspecified what the iterator still sees. Only regular files are gathered, so
        // emptied folders remain.
        std::vector<fs::path> stale;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file() && !made.count(entry.path().lexically_normal()))
                stale.push_back(entry.path());
        for (const fs::path& p : stale) {
            fs::remove(p, ec);
            ++r;
        }
    }
    if (written) *written = w;
    if (removed) *removed = r;
    return {};
}

}  // namespace ef::skingen
