#pragma once
// MoreGamesManager: the maker's other games, listed in the remote key "moregameInfor_zivmark"
// (+ "_android" / "_ios" on phones) as {"Moregames": [MoreGamesEntry, ...]}. It keeps the games
// not installed on the device (all of them when every one is), serves them to icon slots
// (MoreGamesIconSlot) and, once per run and never on the first launch, shows a full-screen
// promotion of the featured game (MoreGamesFullScreenPromo).
//
// What the list names is outside input. A list longer than moreGamesMaxListBytes, or not JSON,
// is refused whole; a game whose icon or picture is not on an https address of a configured
// image host is skipped with a warning. Pictures are fetched off the main thread, must be a PNG
// or JPEG within the configured size, and are cached in the save folder ("moregames/") under a
// hashed name, written to a temporary file and renamed, so no address can choose a path.
// ShowMoregameFull always calls its callback: at once when there is nothing to show, or when
// the promotion is closed.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/RemoteConfigBackend.hpp"

namespace ef::game {

struct ServicesConfig;

struct MoreGamesEntry {
    std::string GameName;
    std::string IconLink;
    std::string GameLink;
    std::string GameZivmarkLink;
    std::string FullLink;
    bool Feature = false;
};

struct MoreGamesList {
    std::vector<MoreGamesEntry> Moregames;
};

// Usable games and the featured one, picked from a list.
struct MoreGamesChoice {
    std::vector<MoreGamesEntry> usable;
    std::optional<MoreGamesEntry> featured;
};

class MoreGamesManager : public SceneSingleton<MoreGamesManager> {
    EF_COMPONENT(MoreGamesManager)
  public:
    static constexpr const char* kRemoteKey = "moregameInfor_zivmark";
    static constexpr const char* kFirstOpenKey = "FirstOpenMoreGame";
    static constexpr const char* kCacheFolder = "moregames";
    static constexpr const char* kImpressionEvent = "Moregame_Impression";
    static constexpr const char* kClickEvent = "Moregame_Click";

    MoreGamesList MoregameInfors;
    std::vector<MoreGamesEntry> _moregameCanUse, _moregameUsed;
    std::map<std::string, std::string> MoregameLoaded;  // package → sprite name of its icon
    std::optional<MoreGamesEntry> featureItem;
    std::string featureImage;  // sprite name of the featured picture; empty until downloaded
    std::string defaultListJson = R"({"Moregames":[]})";
    bool IsMoregameLoaded = false;
    bool FullMoregameShowed = false;
    bool openFirstTime = false;
    ef::Ref<ef::GameObject> promotion;  // the full-screen promotion while it is up

    // The key on this platform.
    static std::string RemoteKey();
    // Parses and checks a remote list; refused whole when too long or not JSON. Each game
    // whose picture addresses are not allowed is left out, with a line in `skipped`.
    static ef::Result<MoreGamesList> ParseList(std::string_view text, const ServicesConfig& config,
                                               std::vector<std::string>* skipped = nullptr);
    // Whether `url` is an https address of a configured image host (empty counts as allowed).
    static bool ImageAddressAllowed(std::string_view url, const ServicesConfig& config);
    // The games not installed (all when none is left), the featured one taken out of them.
    static MoreGamesChoice Choose(const std::vector<MoreGamesEntry>& games,
                                  const std::function<bool(const std::string&)>& installed);
    // Whether `bytes` is a PNG or JPEG no larger than the limits (sides read from its header).
    static bool PictureAllowed(std::string_view bytes, const ServicesConfig& config);
    // The package of a store link: the app-details prefix removed.
    static std::string GetPackage(const std::string& link);
    // The cache file of an address (a hash of it, in the save folder).
    static std::string CacheFileName(std::string_view url);

    void InitDefaultMoregame(RemoteValues& defaults);
    void LoadMoregame();
    // Parses `text` as LoadMoregame does with the remote value.
    void UseList(std::string_view text);
    // The game for a slot, or none when the list is empty.
    std::optional<MoreGamesEntry> GetGame(bool isFeature);
    void ShowMoregameFull(std::function<void()> callback);
    void OnClick(const MoreGamesEntry& game, bool fullPromotion);
    // Fetches a picture (or takes it from the cache) and calls `done` with its sprite name,
    // empty when it could not be had.
    void LoadPicture(const std::string& url, std::function<void(const std::string&)> done);

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    // The picture in `file` as a sprite the interface draws by name; empty when it does not
    // decode.
    static std::string Adopt(const std::string& file, const std::string& name);
};

}  // namespace ef::game
