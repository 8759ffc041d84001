/*
 * Turns the remote list of other games into one featured game and a pool that icon slots draw
 * from. API callbacks supply the default list and start loading; UseList parses the text, leaves
 * out installed games, resets the state of the previous list and requests the featured picture.
 * The full-screen promotion is possible only once that picture has arrived. Pictures pass through
 * an address check, a memory map, a disk cache and then a download, and an empty sprite name
 * stands for failure throughout.
 */
#include "game/services/MoreGamesManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/APIExtension.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/MoreGamesFullScreenPromo.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A missing key and a value of another type both give an empty string, so one odd member does not
// reject the list.
std::string StringMember(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads the first byte as the most significant: 0x04 0x38 gives 0x0438, which is 1080. The caller
// must have checked that the range lies inside b.
uint32_t BigEndian(std::string_view b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Width and height from a PNG's IHDR or a JPEG's first frame header; nullopt for anything else.
std::optional<std::pair<uint32_t, uint32_t>> PictureSize(std::string_view b) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk length and type (4 each), and the width and
    // height (4 each).
    if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR")
        return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
    // The furthest byte read in a pass is at i + 8, so this bound keeps the reads inside the data.
    for (size_t i = 2; i + 9 < b.size();) {
        if (uint8_t(b[i]) != 0xFF) return std::nullopt;
        const uint8_t marker = uint8_t(b[i + 1]);
        const size_t length = BigEndian(b, i + 2, 2);
        // Start-of-frame markers (baseline, progressive, ...), not DHT/JPG/DAC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return std::pair{BigEndian(b, i + 7, 2), BigEndian(b, i + 5, 2)};
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        // Two marker bytes plus the length lead to the next segment: from i = 2, a length of 16
        // moves to 20.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// InitDefaultMoregame and LoadMoregame both use this key; they must agree, or the default would
// never be read back.
std::string MoreGamesManager::RemoteKey() {
    std::string key = kRemoteKey;
    if (API::IsAndroid()) key += "_android";
    if (API::IsIOS()) key += "_ios";
    return key;
}

bool MoreGamesManager::ImageAddressAllowed(std::string_view url, const ServicesConfig& config) {
    // An empty address means the game has no such picture, which must not cause its entry to be
    // refused.
    if (url.empty()) return true;
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed || parsed->scheme != "https") return false;
    // The whole host has to match, so a subdomain of a listed host does not pass.
    return std::any_of(config.moreGamesImageHosts.begin(), config.moreGamesImageHosts.end(),
                       [&](const std::string& h) { return Lower(h) == parsed->host; });
}

// Fails only for text that is too long or not a JSON object. An object without a "Moregames" array
// is a valid empty list, and a single unacceptable entry is left out while the rest are kept.
// Reasons for refused pictures are also added to `skipped` when it is given.
ef::Result<MoreGamesList> MoreGamesManager::ParseList(std::string_view text,
                                                      const ServicesConfig& config,
                                                      std::vector<std::string>* skipped) {
    // A negative limit is raised to 0 first; converted directly to size_t it would become enormous
    // and allow any length.
    if (text.size() > size_t(std::max(0, config.moreGamesMaxListBytes)))
        return ef::Fail(fmt::format("the more-games list is {} bytes, over the {} allowed",
                                    text.size(), config.moreGamesMaxListBytes));
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return ef::Fail("the more-games list is not a JSON object");
    MoreGamesList list;
    const auto games = root.find("Moregames");
    if (games == root.end() || !games->is_array()) return list;
    for (const nlohmann::json& g : *games) {
        if (!g.is_object()) continue;
        MoreGamesEntry e;
        e.GameName = StringMember(g, "GameName");
        e.IconLink = StringMember(g, "IconLink");
        e.GameLink = StringMember(g, "GameLink");
        e.GameZivmarkLink = StringMember(g, "GameZivmarkLink");
        e.FullLink = StringMember(g, "FullLink");
        if (const auto f = g.find("Feature"); f != g.end() && f->is_boolean()) e.Feature = *f;
        // Points at the first refused link inside e, so it may be used only before e is moved into
        // the list.
        const std::string* refused = nullptr;
        for (const std::string* link : {&e.IconLink, &e.FullLink})
            if (!refused && !ImageAddressAllowed(*link, config)) refused = link;
        if (refused) {
            const std::string why = fmt::format(
                "more games: \"{}\" skipped: its picture {} is not on an https address of a "
                "configured image host",
                e.GameName, *refused);
            log::Warning(why);
            if (skipped) skipped->push_back(why);
            continue;
        }
        list.Moregames.push_back(std::move(e));
    }
    return list;
}

// Splits the games into one featured entry and the rest. If the first of three games is installed
// and the second is marked Feature, the second becomes featured and only the third stays usable.
// The order of the input decides between several candidates.
MoreGamesChoice MoreGamesManager::Choose(const std::vector<MoreGamesEntry>& games,
                                         const std::function<bool(const std::string&)>& installed) {
    MoreGamesChoice c;
    for (const MoreGamesEntry& g : games)
        if (!installed(GetPackage(g.GameLink))) c.usable.push_back(g);
    // When every game is installed, all of them are offered again rather than none.
    if (c.usable.empty()) c.usable = games;
    auto featured = std::find_if(c.usable.begin(), c.usable.end(),
                                 [](const MoreGamesEntry& g) { return g.Feature; });
    // With no marked game, the first that has a full-screen picture is featured; if there is none
    // either, nothing is.
    if (featured == c.usable.end())
        featured = std::find_if(c.usable.begin(), c.usable.end(),
                                [](const MoreGamesEntry& g) { return !g.FullLink.empty(); });
    if (featured != c.usable.end()) {
        // Copied before the erase, which invalidates the iterator. Removing it keeps the featured
        // game out of the pool for ordinary slots.
        c.featured = *featured;
        c.usable.erase(featured);
    }
    return c;
}

// Judges a picture by its byte count and the size in its header, without decoding it. Both limits
// are inclusive, a zero side is refused, and a format PictureSize cannot read is refused too.
bool MoreGamesManager::PictureAllowed(std::string_view bytes, const ServicesConfig& config) {
    if (bytes.empty() || bytes.size() > size_t(std::max(0, config.moreGamesMaxImageBytes)))
        return false;
    const auto size = PictureSize(bytes);
    const auto side = uint32_t(std::max(0, config.moreGamesMaxImageSide));
    return size && size->first > 0 && size->second > 0 && size->first <= side &&
           size->second <= side;
}

std::string MoreGamesManager::GetPackage(const std::string& link) {
    const std::string details = API::GameUrlFor("");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // link without the prefix is returned whole.
    if (link.rfind(details, 0) == 0) return link.substr(details.size());
    return link;
}

// Gives 16 hex digits, so no character of the address reaches the file path. The name depends only
// on the address, which lets a later run find the file; changing the hash would leave existing
// cached pictures unused.
std::string MoreGamesManager::CacheFileName(std::string_view url) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : url) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return fmt::format("{:016x}", h);
}

// --- the list
// -----------------------------------------------------------------------------------------

void MoreGamesManager::Awake() {
    // An instance that CheckInstance turns down registers no callbacks.
    if (!CheckInstance()) return;
    if (Prefs::GetInt(kFirstOpenKey, 0) == 0) {
        Prefs::SetInt(kFirstOpenKey, 1);
        // Set only in the run that finds no stored marker; it holds back the full-screen promotion
        // for that run.
        openFirstTime = true;
    }
    // The API callback lists are static and can outlive this object, so the callbacks hold a Ref
    // instead of a raw pointer.
    ef::Ref<MoreGamesManager> self(this);
    API::OnSetDefault.push_back([self](RemoteValues& defaults) {
        if (MoreGamesManager* m = self.Get()) m->InitDefaultMoregame(defaults);
    });
    API::OnFetchCompleted.push_back([self] {
        if (MoreGamesManager* m = self.Get()) m->LoadMoregame();
    });
}

void MoreGamesManager::InitDefaultMoregame(RemoteValues& defaults) {
    defaults[RemoteKey()] = defaultListJson;
}

void MoreGamesManager::LoadMoregame() {
    API* api = API::Existing();
    RemoteConfigBackend* backend = api ? api->backend() : nullptr;
    // Without a backend IsMoregameLoaded stays as it was, so waiting icon slots keep waiting.
    if (!backend) return;
    std::string text = backend->GetValue(RemoteKey());
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    log::Debugf("more games: {}", text);
    UseList(text);
}

void MoreGamesManager::UseList(std::string_view text) {
    auto list = ParseList(text, ServicesConfig::Current());
    if (!list) {
        // A bad list is replaced by an empty one and still counts as loaded below, which lets icon
        // slots hide instead of polling on.
        log::Warningf("more games: {}; no game is promoted", list.error());
        list = MoreGamesList{};
    }
    MoregameInfors = list.take();
    API* api = API::Existing();
    MoreGamesChoice choice = Choose(MoregameInfors.Moregames, [api](const std::string& package) {
        // Without an API object no game counts as installed.
        return api && api->IsAppInstalled(package);
    });
    _moregameCanUse = std::move(choice.usable);
    _moregameUsed.clear();
    featureItem = std::move(choice.featured);
    APIExtension::Shuffle(_moregameCanUse);
    IsMoregameLoaded = true;
    // Each new list allows one more full-screen promotion, and clearing the picture blocks it
    // until one has loaded for the new featured game.
    FullMoregameShowed = false;
    featureImage.clear();
    if (featureItem && !featureItem->FullLink.empty()) {
        LoadPicture(featureItem->FullLink,
                    [self = ef::Ref<MoreGamesManager>(this)](const std::string& sprite) {
                        MoreGamesManager* m = self.Get();
                        if (!m || sprite.empty()) return;
                        m->featureImage = sprite;
                        log::Info("Moregame full loaded");
                    });
    }
}

// Draws at random without repeats until the pool is empty, then brings games back in the order
// they were used. With two games, the first two calls return both in random order, the third
// returns the first one again and the fourth the second. Returns nullopt only when there are no
// games to draw.
std::optional<MoreGamesEntry> MoreGamesManager::GetGame(bool isFeature) {
    // The featured game is not used up, so several feature slots can show it. Without one, a
    // feature slot draws from the pool.
    if (isFeature && featureItem) return featureItem;
    if (_moregameCanUse.empty() && !_moregameUsed.empty()) {
        _moregameCanUse.push_back(_moregameUsed.front());
        _moregameUsed.erase(_moregameUsed.begin());
    }
    if (_moregameCanUse.empty()) return std::nullopt;
    const size_t i = size_t(APIExtension::RandomBelow(int(_moregameCanUse.size())));
    MoreGamesEntry game = _moregameCanUse[i];
    _moregameCanUse.erase(_moregameCanUse.begin() + long(i));
    _moregameUsed.push_back(game);
    return game;
}

// --- the full-screen promotion
// ---------------------------------------------------------------------------------------

void MoreGamesManager::ShowMoregameFull(std::function<void()> callback) {
    // Whatever happens, the caller goes on: at once when there is nothing to show.
    if (openFirstTime || FullMoregameShowed || featureImage.empty() || !featureItem ||
        !gameObject().scene()) {
        // Calling an empty std::function throws, so a missing callback is tested for.
        if (callback) callback();
        return;
    }
    // The promotion is made in the active scene, which need not be the one holding the manager.
    ef::Scene* scene =
        ef::SceneManager::Instance() ? ef::SceneManager::Instance()->activeScene() : nullptr;
    MoreGamesFullScreenPromo* promo =
        scene ? MoreGamesFullScreenPromo::Create(*scene, *featureItem, featureImage, callback)
              : nullptr;
    if (!promo) {
        // Reached only when no promotion was made. Otherwise the promotion holds the callback and
        // runs it on closing, so it must not run here too.
        if (callback) callback();
        return;
    }
    promotion = &promo->gameObject();
    // Marked only after the promotion exists, so an attempt without an active scene does not use
    // up the showing.
    FullMoregameShowed = true;
    AnalyticsService::LogEvent(kImpressionEvent, "GameName", featureItem->GameName);
}

void MoreGamesManager::OnClick(const MoreGamesEntry& game, bool fullPromotion) {
    // On Android the address is rebuilt from the package, so GameLink may be a full store address
    // or a bare package name.
    std::string url = API::IsAndroid() ? API::GameUrlFor(GetPackage(game.GameLink)) : game.GameLink;
    // Only the full-screen promotion uses this link, and it then replaces the address chosen
    // above. Icon taps open the ordinary one and log no click event.
    if (fullPromotion && !game.GameZivmarkLink.empty()) url = game.GameZivmarkLink;
    AllowedLinks::Open(url);
    if (fullPromotion) AnalyticsService::LogEvent(kClickEvent, "GameName", game.GameName);
}

// --- pictures
// -----------------------------------------------------------------------------------------

std::string MoreGamesManager::Adopt(const std::string& file, const std::string& name) {
    // The sprite is registered only after it decodes. The empty name returned otherwise makes
    // LoadPicture treat a cached file as absent.
    auto sprite = ef::SpriteLibrary::LoadFile(file);
    if (!sprite) {
        log::Warningf("more games: the picture {} does not decode: {}", file, sprite.error());
        return {};
    }
    ef::SpriteLibrary::Adopt(name, *sprite);
    return name;
}

// Each path ends by calling `done` with a sprite name, or an empty one on failure. Refused
// addresses and cached pictures are answered before this returns, so callers must set their state
// first.
void MoreGamesManager::LoadPicture(const std::string& url,
                                   std::function<void(const std::string&)> done) {
    const ServicesConfig& config = ServicesConfig::Current();
    if (url.empty() || !ImageAddressAllowed(url, config)) {
        done({});
        return;
    }
    const std::string name = CacheFileName(url);
    const std::string sprite = std::string(kCacheFolder) + "/" + name;
    if (const auto it = MoregameLoaded.find(url); it != MoregameLoaded.end()) {
        done(it->second);
        return;
    }
    const fs::path dir = paths::SaveFolder() / kCacheFolder;
    const fs::path file = dir / (name + ".img");
    // The error_code overload reports file system trouble as "not a file" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        const std::string adopted = Adopt(file.string(), sprite);
        // A cached file that no longer decodes falls through to the download, which replaces it.
        if (!adopted.empty()) {
            MoregameLoaded[url] = adopted;
            done(adopted);
            return;
        }
    }
    ef::HttpClient::Get(
        url,
        ef::HttpLimits{config.moreGamesTimeoutSeconds,
                       size_t(std::max(0, config.moreGamesMaxImageBytes))},
        [self = ef::Ref<MoreGamesManager>(this), url, dir, file, sprite,
         done = std::move(done)](const ef::HttpResponse& r) {
            // The configuration is read again when the response arrives; no reference to the
            // earlier one is kept.
            const ServicesConfig& c = ServicesConfig::Current();
            if (!r.ok() || !PictureAllowed(r.body, c)) {
                log::Warningf("more games: the picture {} is skipped ({})", url,
                              r.ok() ? "not a PNG or JPEG of an allowed size" : r.error);
                done({});
                return;
            }
            std::error_code e;
            // The error is not examined here, because a missing folder makes the write below fail,
            // and that is handled.
            fs::create_directories(dir, e);
            // Written under another name and then renamed, so an interrupted write cannot leave
            // half a picture under the name the cache looks for.
            const fs::path temp = fs::path(file).replace_extension(".temp");
            {
                // The inner block closes the stream before the rename. A temp file left by an
                // earlier failure is truncated here.
                std::ofstream out(temp, std::ios::binary | std::ios::trunc);
                out.write(r.body.data(), std::streamsize(r.body.size()));
                if (!out) {
                    log::Warningf("more games: {} could not be written", temp.string());
                    done({});
                    return;
                }
            }
            fs::rename(temp, file, e);
            if (e) {
                log::Warningf("more games: {} could not be put in place: {}", file.string(),
                              e.message());
                // Reuses e, so the rename's message has to be logged first.
                fs::remove(temp, e);
                done({});
                return;
            }
            const std::string adopted = Adopt(file.string(), sprite);
            // If the manager is gone, the picture still stays on disk and `done` still runs; only
            // the memory map is skipped.
            if (MoreGamesManager* m = self.Get(); m && !adopted.empty())
                m->MoregameLoaded[url] = adopted;
            done(adopted);
        });
}

void MoreGamesManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("defaultListJson", defaultListJson);
}

}  // namespace ef::game
