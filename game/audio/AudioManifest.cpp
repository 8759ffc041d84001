/*
 * Turns a JSON sound manifest into clips held by the game's audio components. Load reads the text
 * and hands it to Parse, which checks the lists "sounds", "tracks" and "clips" entry by entry and
 * keeps them as plain names and paths. No audio is loaded at that stage; that happens when an
 * ApplyTo overload or AddManager runs and asks LoadClip for each file. A malformed entry fails the
 * whole manifest with a message saying where it is, while a path that LoadClip cannot resolve
 * costs only that one clip.
 */
#include "game/audio/AudioManifest.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundMasterController.hpp"
#include "game/audio/StickClashAudioManager.hpp"

namespace ef::game {
namespace {

using nlohmann::json;

// A file name that stays inside the manifest's folder.
bool IsPlainRelative(const std::string& file) {
    // An empty name would otherwise pass the loop below, since an empty path has no parts.
    if (file.empty()) return false;
    const std::filesystem::path p(file);
    // The three tests differ on Windows: "C:a.ogg" has a root name and "/a.ogg" a root directory,
    // yet neither is absolute there.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole path parts, so "..a.ogg" passes while "sfx/../a.ogg" is refused even though
    // it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// `where` is the entry's place in the document, such as sounds[2], and starts the error text. The
// type is tested before get, which would throw on a non-string.
ef::Result<std::string> String(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return ef::Fail(fmt::format("{}: \"{}\" must be a string", where, key));
    return it->get<std::string>();
}

ef::Result<std::string> FileName(const json& object, const char* key, const std::string& where) {
    auto s = String(object, key, where);
    if (!s) return s;
    if (!IsPlainRelative(*s))
        return ef::Fail(
            fmt::format("{}: \"{}\" must name a file inside the manifest's folder, not \"{}\"",
                        where, key, *s));
    return s;
}

// Lenient, unlike String: a missing key or a value of another type, such as 1 instead of true,
// yields the fallback without an error.
bool Flag(const json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The list under `key`, or nullptr when the document has none.
ef::Result<const json*> List(const json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return static_cast<const json*>(nullptr);
    if (!it->is_array()) return ef::Fail(fmt::format("\"{}\" must be a list", key));
    return &*it;
}

// An empty "files" list is accepted and gives a sound that has a name but no clips. An error
// inside the list names the index too, as in files[1].
ef::Result<AudioManifest::SoundEntry> ReadSound(const json& e, const std::string& where) {
    auto name = String(e, "name", where);
    if (!name) return ef::Fail(name.error());
    AudioManifest::SoundEntry s{*name, {}};
    auto files = e.find("files");
    if (files == e.end() || !files->is_array())
        return ef::Fail(fmt::format("{} (\"{}\"): \"files\" must be a list", where, s.name));
    for (size_t f = 0; f < files->size(); ++f) {
        const json& file = (*files)[f];
        if (!file.is_string() || !IsPlainRelative(file.get<std::string>()))
            return ef::Fail(
                fmt::format("{} (\"{}\"): files[{}] must name a file inside the manifest's folder",
                            where, s.name, f));
        s.files.push_back(file.get<std::string>());
    }
    return s;
}

ef::Result<AudioManifest::TrackEntry> ReadTrack(const json& e, const std::string& where) {
    auto name = String(e, "name", where);
    if (!name) return ef::Fail(name.error());
    auto file = FileName(e, "file", where);
    if (!file) return ef::Fail(file.error());
    return AudioManifest::TrackEntry{*name, *file, Flag(e, "loop", true)};
}

ef::Result<AudioManifest::ClipEntry> ReadClip(const json& e, const std::string& where) {
    auto component = String(e, "component", where);
    if (!component) return ef::Fail(component.error());
    auto field = String(e, "field", where);
    if (!field) return ef::Fail(field.error());
    auto file = FileName(e, "file", where);
    if (!file) return ef::Fail(file.error());
    return AudioManifest::ClipEntry{*component, *field, *file, Flag(e, "loop", false)};
}

// Every entry of the list `key`, each an object read by `read`; the first bad one fails all.
template <typename Entry>
ef::Status ReadList(const json& doc, const char* key,
                    ef::Result<Entry> (*read)(const json&, const std::string&),
                    std::vector<Entry>& out) {
    auto list = List(doc, key);
    if (!list) return ef::Fail(list.error());
    // An absent list counts as an empty one.
    if (!*list) return {};
    for (size_t i = 0; i < (*list)->size(); ++i) {
        const json& e = (**list)[i];
        const std::string where = fmt::format("{}[{}]", key, i);
        if (!e.is_object()) return ef::Fail(where + " must be an object");
        auto entry = read(e, where);
        if (!entry) return ef::Fail(entry.error());
        out.push_back(entry.take());
    }
    return {};
}

}  // namespace

std::filesystem::path AudioManifest::DefaultPath() {
    return ef::paths::Content("audio/sounds.json");
}

ef::Result<AudioManifest> AudioManifest::Load(const std::filesystem::path& file) {
    ef::Result<std::string> text = ef::ContentFile::Read(file, ef::ContentFile::kMaxJsonBytes);
    if (!text)
        return ef::Fail(
            fmt::format("Sound manifest {} cannot be opened: {}", file.string(), text.error()));
    // Nesting is checked on the raw text, before Parse builds a document from it.
    if (ef::Status nesting = ef::ContentFile::CheckJsonNesting(*text); !nesting)
        return ef::Fail(fmt::format("Sound manifest {}: {}", file.string(), nesting.error()));
    // File names in the manifest are relative to the folder it lies in, so that folder goes along
    // with the text.
    auto parsed = Parse(*text, file.parent_path());
    if (!parsed)
        return ef::Fail(fmt::format("Sound manifest {}: {}", file.string(), parsed.error()));
    return parsed;
}

ef::Result<AudioManifest> AudioManifest::Parse(std::string_view text,
                                               std::filesystem::path folder) {
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value and has to be tested
    // for.
    if (doc.is_discarded()) return ef::Fail("not valid JSON");
    // Without this test a top-level array would pass as an empty manifest, because find on a
    // non-object finds nothing. An empty object is valid and gives three empty lists.
    if (!doc.is_object()) return ef::Fail("the document must be an object");

    AudioManifest m;
    m.folder_ = std::move(folder);
    if (ef::Status read = ReadList(doc, "sounds", ReadSound, m.sounds_); !read)
        return ef::Fail(read.error());
    if (ef::Status read = ReadList(doc, "tracks", ReadTrack, m.tracks_); !read)
        return ef::Fail(read.error());
    if (ef::Status read = ReadList(doc, "clips", ReadClip, m.clips_); !read)
        return ef::Fail(read.error());
    return m;
}

std::shared_ptr<ef::AudioClip> AudioManifest::LoadClip(const std::string& file) const {
    // The manifest names files of the content folder; one that leads elsewhere stays silent.
    const std::filesystem::path root = ef::ContentFile::RootFor(folder_ / "sounds.json");
    ef::Result<std::filesystem::path> path = ef::ContentFile::Resolve(root, folder_, file);
    if (!path) {
        ef::log::Errorf("Sound manifest: {}; it will be silent", path.error());
        return nullptr;
    }
    return ef::AudioClip::Load(*path);
}

// Replaces both lists rather than adding to them, so applying twice leaves no duplicates.
void AudioManifest::ApplyTo(AudioManager& manager) const {
    manager.sounds.clear();
    for (const SoundEntry& e : sounds_) {
        Sound s{e.name, {}};
        // Clips that come back null are skipped, so later ones move up: if the first of two files
        // fails, the second becomes the first clip, the one that is played. A sound left with no
        // clips still keeps its entry.
        for (const std::string& file : e.files)
            if (auto clip = LoadClip(file)) s.clips.push_back(std::move(clip));
        manager.sounds.push_back(std::move(s));
    }
    manager.tracks.clear();
    // A track whose clip is null stays in the list under its name, so users of `tracks` must
    // expect a null clip.
    for (const TrackEntry& e : tracks_) manager.tracks.push_back({e.name, LoadClip(e.file)});
}

// Every field below is overwritten, and one without a matching "clips" entry becomes null. The
// string literals must equal the manifest's "field" values exactly.
void AudioManifest::ApplyTo(SoundMasterController& c) const {
    const char* type = SoundMasterController::StaticTypeName();
    c.menuClick = Clip(type, "menuClick");
    c.menuPopup = Clip(type, "menuPopup");
    c.menuCheck = Clip(type, "menuCheck");
    c.screenChange = Clip(type, "screenChange");
    c.winCoins = Clip(type, "winCoins");
    c.winLevel = Clip(type, "winLevel");
    c.looseLevel = Clip(type, "looseLevel");
    c.getStar = Clip(type, "getStar");
    c.buy = Clip(type, "buy");
    c.leftMoves5 = Clip(type, "leftMoves5");
    c.leftSeconds10 = Clip(type, "leftSeconds10");
    c.good = Clip(type, "good");
    c.dropItem = Clip(type, "dropItem");
}

void AudioManifest::ApplyTo(StickClashAudioManager& arena) const {
    arena.attackLoopClip = Clip(StickClashAudioManager::StaticTypeName(), "attackLoopClip");
}

AudioManager* AudioManifest::AddManager(ef::GameObject& host) const {
    // The source has to exist before the manager is added: the manager plays its effects on the
    // one it finds when it wakes.
    if (!host.GetComponent<ef::AudioSource>()) host.AddComponent<ef::AudioSource>();
    AudioManager* manager = host.AddComponent<AudioManager>();
    // Runs after the component is added, so the lists from this manifest replace whatever the
    // manager held by then.
    ApplyTo(*manager);
    return manager;
}

// Exact, case-sensitive match on both names; with duplicates the first entry wins. The pointer
// refers into clips_, so it must not outlive this manifest.
const AudioManifest::ClipEntry* AudioManifest::FindClip(std::string_view component,
                                                        std::string_view field) const {
    for (const ClipEntry& e : clips_)
        if (e.component == component && e.field == field) return &e;
    return nullptr;
}

std::shared_ptr<ef::AudioClip> AudioManifest::Clip(std::string_view component,
                                                   std::string_view field) const {
    const ClipEntry* e = FindClip(component, field);
    return e ? LoadClip(e->file) : nullptr;
}

}  // namespace ef::game
