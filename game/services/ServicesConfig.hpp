#pragma once
// ServicesConfig: the build settings of the services (content/config/services.json): the
// mediation ad-unit ids and SDK key, the attribution tokens, the hosts links may open, the
// store and spreadsheet addresses, the remote-configuration and analytics endpoints, and the
// house-ads provider's behaviour. Nothing of this is written in code.
//
// Load() checks the forms the services rely on (ad-unit ids: 16 lowercase hexadecimal
// characters; SDK key: 86 letters, digits or "_"; tokens: 6 lowercase letters or digits; the
// spreadsheet document ids: 44 letters, digits, "-" or "_") and fails with the member's name.
// Empty ids are allowed: that ad format is then simply off. An endpoint (remote configuration,
// analytics) that is not a safe address (HttpUrl: https://, or http:// to this machine, of sane
// length) is refused with an error naming the member, and only that service is off.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/platform/LinkOpener.hpp"

namespace ef::game {

// One of the game's own features, as the house ads promote it. Title and text are rows of the
// translation table (a text without a row shows as written). `opens` is the scene the feature
// is, which a click on the ad opens; a card is shown only while that scene can be opened (in
// the build list and not a stand-in), so an ad never promises what the game cannot show yet.
struct HouseAdCard {
    std::string title;
    std::string text;
    std::string opens;
};

struct ServicesConfig {
    // --- the facade's scene values
    std::string Prefix;
    int androidVersionCode = 0;
    bool DisableAdsFake = true;
    // This application's identifier, compared with the app record's BundleId.
    std::string applicationId;
    // The development host (a desktop authoring machine): every ad is replaced by its fake result.
    bool developmentHost = false;

    // --- ad mediation
    std::string adProvider = "house";  // "house" (local house ads) or "instant" (tests)
    std::string sdkKey;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    // The app-open ad unit of the mobile ad network ("ca-app-pub-<16 digits>/<10 digits>").
    std::string appOpenID = "ca-app-pub-5904408074441373/1042386021";

    // --- house ads
    float houseLoadDelaySeconds = 1.5f;   // real seconds before a requested ad "loads"
    float houseInterstitialSeconds = 5;   // countdown of an interstitial, real seconds
    float houseRewardedSeconds = 15;      // countdown that earns the reward, real seconds
    float houseAppOpenSeconds = 3;        // real seconds an app-open card stays up at most
    float houseCloseAfterEndSeconds = 5;  // the overlay closes itself this long after; <0 never
    bool houseFailLoads = false;          // every load reports a failure
    bool houseFailDisplays = false;       // every show reports a display failure
    std::vector<HouseAdCard> houseCards;

    // --- attribution tokens, in the order of AttributionEventToken's roles
    std::array<std::string, 12> attributionTokens;

    // --- links
    std::string storeHost;               // host of the store pages
    std::vector<std::string> linkHosts;  // hosts AllowedLinks may open (the store host is added)
    // The program that opens an allowed link, given the address as its one argument.
    std::string linkOpener = LinkOpener::kDesktopOpener;

    // --- more games: pictures are fetched over https from these hosts only
    std::vector<std::string> moreGamesImageHosts;
    int moreGamesMaxListBytes = 64 * 1024;  // a longer remote list is refused whole
    int moreGamesMaxImageBytes = 1 << 20;   // a larger picture is skipped
    int moreGamesMaxImageSide = 2048;       // pixels; a larger picture is skipped
    float moreGamesTimeoutSeconds = 10;

    // --- the start gate by language and region (off: everyone is let in at once)
    bool regionGateEnabled = false;
    std::string regionGateGeoIpUrl;      // a service answering {"country_code": ...}
    float regionGateTimeoutSeconds = 3;  // real seconds; no answer by then lets the player in

    // --- remote configuration
    std::string remoteUrl;           // empty: no fetch, the cache or the defaults serve
    float remoteTimeoutSeconds = 5;  // the whole fetch: connect, headers and body
    // The answer's body after decompression. The real answer is about 2 KB; well above it, a
    // hostile or broken server cannot make the game hold more.
    size_t remoteMaxAnswerBytes = 256 * 1024;
    float remoteWaitSeconds = 10;  // real seconds the facade waits for the fetch at most
    std::string remoteCacheFile = "remote_config.json";  // in the save folder

    // --- spreadsheet rows
    std::string sheetHost;
    std::string AndroidSheetId;
    std::string AndroidGridId = "0";
    std::string IOSSheetId;
    std::string IOSGridId = "0";
    int rowIndex = 1;
    size_t sheetMaxAnswerBytes = 1024 * 1024;  // the sheet's CSV text

    // --- analytics upload
    std::string analyticsEndpoint;  // empty: events stay in the local queue
    int analyticsBatchSize = 50;
    float analyticsTimeoutSeconds = 10;  // one upload: connect, headers and body
    // The server's answer to an upload is not read, only its status: a small cap is enough.
    size_t analyticsMaxAnswerBytes = 16 * 1024;
    // The local queue while nothing is delivered: the oldest events go first beyond this many,
    // and events older than this many days go (a counter in the queue remembers how many).
    int analyticsMaxQueuedEvents = 10000;
    int analyticsMaxEventAgeDays = 30;
    float analyticsRetryMinSeconds = 2;
    float analyticsRetryMaxSeconds = 300;
    float analyticsIdleSeconds = 30;  // how often a quiet uploader looks at the queue

    // --- toast
    float toastSeconds = 2;  // real seconds a toast stays up

    static Result<ServicesConfig> Parse(std::string_view json, std::string_view sourceName);
    static Result<ServicesConfig> Load(const std::filesystem::path& file);

    // The settings in use. Before Install, the defaults above (everything off).
    static const ServicesConfig& Current();
    static void Install(ServicesConfig config);
    // Loads content/config/services.json and installs it; on failure logs why and installs the
    // defaults (ads, uploads and fetches off).
    static void InstallFromContent();
};

}  // namespace ef::game
