/*
 * Turns JSON text into a ServicesConfig and keeps one installed copy for the program. Load bounds
 * and reads the file, then Parse starts from the defaults, overwrites them section by section
 * through Section, and checks the form of the result. A wrong type or form fails the whole text,
 * while a refused endpoint is only emptied, so the other services keep their settings. Install
 * replaces the copy that Current hands out by reference, and InstallFromContent falls back to the
 * defaults when loading fails.
 */
#include "game/services/ServicesConfig.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/AttributionEventToken.hpp"

namespace ef::game {
namespace {

using nlohmann::json;

// The one shared copy, built with the defaults on first use, so it can be read before anything has
// been installed.
ServicesConfig& Installed() {
    static ServicesConfig config;
    return config;
}

// Reads optional members of one section; the first wrong type is remembered as the error.
class Section {
  public:
    // Keeps a reference to error and, through object_, a pointer into root, so both must outlive
    // the section. A missing section is no error: object_ stays null, each read finds nothing and
    // the defaults stand.
    Section(const json& root, const char* name, std::string& error) : error_(error), name_(name) {
        auto it = root.find(name);
        if (it == root.end()) return;
        if (!it->is_object()) {
            Problem("", "an object");
            return;
        }
        object_ = &*it;
    }

    void Get(const char* key, std::string& out) {
        if (const json* j = Find(key)) {
            if (j->is_string())
                out = j->get<std::string>();
            else
                Problem(key, "a string");
        }
    }
    void Get(const char* key, bool& out) {
        if (const json* j = Find(key)) {
            if (j->is_boolean())
                out = j->get<bool>();
            else
                Problem(key, "true or false");
        }
    }
    // A number written with a fraction is refused, even 5.0. On a wrong type, out keeps the value
    // it had.
    void Get(const char* key, int& out) {
        if (const json* j = Find(key)) {
            if (j->is_number_integer())
                out = j->get<int>();
            else
                Problem(key, "a whole number");
        }
    }
    // The parser stores whole numbers from zero up as unsigned, so this test refuses -1 instead of
    // letting it wrap round to a huge size.
    void Get(const char* key, size_t& out) {
        if (const json* j = Find(key)) {
            if (j->is_number_unsigned())
                out = j->get<size_t>();
            else
                Problem(key, "a whole number of bytes");
        }
    }
    // Accepts whole numbers too: both 5 and 5.0 are read as seconds.
    void Get(const char* key, float& out) {
        if (const json* j = Find(key)) {
            if (j->is_number())
                out = j->get<float>();
            else
                Problem(key, "a number");
        }
    }
    // Builds the list aside and moves it into out only once each element has passed, so a bad
    // element never leaves half a list. A list in the file replaces the default one and is not
    // appended to it.
    void Get(const char* key, std::vector<std::string>& out) {
        if (const json* j = Find(key)) {
            if (!j->is_array()) return Problem(key, "a list of strings");
            std::vector<std::string> list;
            for (const json& e : *j) {
                if (!e.is_string()) return Problem(key, "a list of strings");
                list.push_back(e.get<std::string>());
            }
            out = std::move(list);
        }
    }
    void GetCards(const char* key, std::vector<HouseAdCard>& out) {
        if (const json* j = Find(key)) {
            if (!j->is_array())
                return Problem(key, "a list of {\"title\", \"text\", \"opens\"} objects");
            std::vector<HouseAdCard> cards;
            for (const json& e : *j) {
                // A missing title or text becomes a null value here and fails the test, so both
                // are required. A missing "opens" becomes an empty string and passes. The test
                // must come before the e["title"] reads below, since indexing a const object needs
                // the key to be present.
                if (!e.is_object() || !e.value("title", json()).is_string() ||
                    !e.value("text", json()).is_string() || !e.value("opens", json("")).is_string())
                    return Problem(key, "a list of {\"title\", \"text\", \"opens\"} objects");
                cards.push_back({e["title"].get<std::string>(), e["text"].get<std::string>(),
                                 e.value("opens", std::string())});
            }
            out = std::move(cards);
        }
    }

  private:
    // Null means either that the section is absent or that the key is; the readers treat both as
    // "keep the default".
    const json* Find(const char* key) const {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }
    // Only the first problem is kept, across sections too, since they share one error string. An
    // empty key names the section itself: "ads" with key "sdkKey" gives "ads.sdkKey" must be a
    // string, and with an empty key "ads" must be an object.
    void Problem(const char* key, const char* expected) {
        if (!error_.empty()) return;
        error_ = *key ? fmt::format("\"{}.{}\" must be {}", name_, key, expected)
                      : fmt::format("\"{}\" must be {}", name_, expected);
    }

    std::string& error_;
    const char* name_;
    const json* object_ = nullptr;
};

// True for an empty string, so a caller that needs at least one character must test for that
// itself.
bool AllOf(std::string_view s, bool (*ok)(char)) {
    return std::all_of(s.begin(), s.end(), ok);
}
bool LowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool KeyChar(char c) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool TokenChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}
bool SheetChar(char c) {
    return KeyChar(c) || c == '-';
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Empty values are allowed (the feature is off); a set value must have its form.
std::string CheckForm(std::string_view member, std::string_view value, size_t length,
                      bool (*ok)(char), std::string_view form) {
    // An empty result means the value is accepted. For an ad-unit id of length 16, "" passes,
    // while 15 characters or an uppercase "A" gives a message.
    if (value.empty() || (value.size() == length && AllOf(value, ok))) return {};
    return fmt::format("\"{}\" must be {} (got \"{}\")", member, form, value);
}

// An endpoint the HTTP client would refuse is refused here, at start, with the member's name; only
// that service is then off.
void RefuseUnsafeEndpoint(std::string_view sourceName, std::string_view member, std::string& url,
                          std::string_view consequence) {
    if (url.empty()) return;
    const auto parsed = HttpUrl::Parse(url);
    if (parsed && parsed->IsSafeEndpoint()) return;
    // Keeps a very long address from flooding the log: 200 characters are shown as the first 80
    // and "...", and the full length is printed beside it.
    const std::string shown = url.size() > 80 ? url.substr(0, 80) + "..." : url;
    log::Errorf(
        "{}: \"{}\" must be an https:// address, or http:// to this machine, of at most {} "
        "characters (got \"{}\", {} characters); {}",
        sourceName, member, HttpUrl::kMaxLength, shown, url.size(), consequence);
    // An empty endpoint is what the services take as "off", so clearing it disables this one
    // without failing the load.
    url.clear();
}

}  // namespace

Result<ServicesConfig> ServicesConfig::Parse(std::string_view text, std::string_view sourceName) {
    // With exceptions turned off, bad JSON comes back as a discarded value. Text such as [1]
    // parses but is refused too, because the sections are looked up as members of an object.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Fail(fmt::format("{}: not a JSON object; services settings not loaded", sourceName));

    ServicesConfig c;
    std::string error;
    {
        Section s(root, "facade", error);
        s.Get("Prefix", c.Prefix);
        s.Get("androidVersionCode", c.androidVersionCode);
        s.Get("DisableAdsFake", c.DisableAdsFake);
        s.Get("applicationId", c.applicationId);
        s.Get("developmentHost", c.developmentHost);
    }
    {
        Section s(root, "ads", error);
        s.Get("provider", c.adProvider);
        s.Get("sdkKey", c.sdkKey);
        s.Get("bannerID", c.bannerID);
        s.Get("interstitialID", c.interstitialID);
        s.Get("rewardID", c.rewardID);
        s.Get("appOpenID", c.appOpenID);
    }
    {
        Section s(root, "houseAds", error);
        s.Get("loadDelaySeconds", c.houseLoadDelaySeconds);
        s.Get("interstitialSeconds", c.houseInterstitialSeconds);
        s.Get("rewardedSeconds", c.houseRewardedSeconds);
        s.Get("closeAfterEndSeconds", c.houseCloseAfterEndSeconds);
        s.Get("appOpenSeconds", c.houseAppOpenSeconds);
        s.Get("failLoads", c.houseFailLoads);
        s.Get("failDisplays", c.houseFailDisplays);
        s.GetCards("cards", c.houseCards);
    }
    {
        Section s(root, "attributionTokens", error);
        // Token i belongs to role i, so the order of kRoles decides which slot a token lands in.
        // The temporary string lives until the call ends, which is long enough because Get does
        // not keep the key.
        for (size_t i = 0; i < AttributionEventToken::kRoles.size(); ++i)
            s.Get(std::string(AttributionEventToken::kRoles[i]).c_str(), c.attributionTokens[i]);
    }
    {
        Section s(root, "links", error);
        s.Get("storeHost", c.storeHost);
        s.Get("allowedHosts", c.linkHosts);
        s.Get("opener", c.linkOpener);
    }
    {
        Section s(root, "moreGames", error);
        s.Get("imageHosts", c.moreGamesImageHosts);
        s.Get("maxListBytes", c.moreGamesMaxListBytes);
        s.Get("maxImageBytes", c.moreGamesMaxImageBytes);
        s.Get("maxImageSide", c.moreGamesMaxImageSide);
        s.Get("timeoutSeconds", c.moreGamesTimeoutSeconds);
    }
    {
        Section s(root, "regionGate", error);
        s.Get("enabled", c.regionGateEnabled);
        s.Get("geoIpUrl", c.regionGateGeoIpUrl);
        s.Get("timeoutSeconds", c.regionGateTimeoutSeconds);
    }
    {
        Section s(root, "remoteConfig", error);
        s.Get("url", c.remoteUrl);
        s.Get("timeoutSeconds", c.remoteTimeoutSeconds);
        s.Get("waitSeconds", c.remoteWaitSeconds);
        s.Get("cacheFile", c.remoteCacheFile);
        s.Get("maxAnswerBytes", c.remoteMaxAnswerBytes);
    }
    {
        Section s(root, "spreadsheet", error);
        s.Get("host", c.sheetHost);
        s.Get("AndroidSheetId", c.AndroidSheetId);
        s.Get("AndroidGridId", c.AndroidGridId);
        s.Get("IOSSheetId", c.IOSSheetId);
        s.Get("IOSGridId", c.IOSGridId);
        s.Get("rowIndex", c.rowIndex);
        s.Get("maxAnswerBytes", c.sheetMaxAnswerBytes);
    }
    {
        Section s(root, "analytics", error);
        s.Get("endpoint", c.analyticsEndpoint);
        s.Get("batchSize", c.analyticsBatchSize);
        s.Get("timeoutSeconds", c.analyticsTimeoutSeconds);
        s.Get("retryMinSeconds", c.analyticsRetryMinSeconds);
        s.Get("retryMaxSeconds", c.analyticsRetryMaxSeconds);
        s.Get("idleSeconds", c.analyticsIdleSeconds);
        s.Get("maxAnswerBytes", c.analyticsMaxAnswerBytes);
        s.Get("maxQueuedEvents", c.analyticsMaxQueuedEvents);
        s.Get("maxEventAgeDays", c.analyticsMaxEventAgeDays);
    }
    {
        Section s(root, "toast", error);
        s.Get("seconds", c.toastSeconds);
    }
    // Tested once after all the sections: the reads do not stop at a problem, but nothing read is
    // returned if there was one.
    if (!error.empty())
        return Fail(fmt::format("{}: {}; services settings not loaded", sourceName, error));

    const std::string checks[] = {
        CheckForm("ads.sdkKey", c.sdkKey, 86, KeyChar, "86 letters, digits or \"_\""),
        CheckForm("ads.bannerID", c.bannerID, 16, LowerHex, "16 lowercase hexadecimal characters"),
        CheckForm("ads.interstitialID", c.interstitialID, 16, LowerHex,
                  "16 lowercase hexadecimal characters"),
        CheckForm("ads.rewardID", c.rewardID, 16, LowerHex, "16 lowercase hexadecimal characters"),
        CheckForm("spreadsheet.AndroidSheetId", c.AndroidSheetId, 44, SheetChar,
                  "44 letters, digits, \"-\" or \"_\""),
        CheckForm("spreadsheet.IOSSheetId", c.IOSSheetId, 44, SheetChar,
                  "44 letters, digits, \"-\" or \"_\""),
    };
    // The checks have all run by now; the first failure in list order is the one reported.
    for (const std::string& problem : checks)
        if (!problem.empty())
            return Fail(fmt::format("{}: {}; services settings not loaded", sourceName, problem));
    for (size_t i = 0; i < c.attributionTokens.size(); ++i) {
        const std::string problem =
            CheckForm(fmt::format("attributionTokens.{}", AttributionEventToken::kRoles[i]),
                      c.attributionTokens[i], 6, TokenChar, "6 lowercase letters or digits");
        if (!problem.empty())
            return Fail(fmt::format("{}: {}; services settings not loaded", sourceName, problem));
    }
    // Unlike the document ids, a grid id may not be empty. The defaults are "0", so this refuses
    // an explicit "" in the file. The empty test is needed because AllOf accepts an empty string.
    for (const std::string* grid : {&c.AndroidGridId, &c.IOSGridId})
        if (grid->empty() || !AllOf(*grid, Digit))
            return Fail(
                fmt::format("{}: spreadsheet grid ids must be decimal numbers (got \"{}\"); "
                            "services settings not loaded",
                            sourceName, *grid));
    if (c.adProvider != "house" && c.adProvider != "instant")
        return Fail(
            fmt::format("{}: \"ads.provider\" must be \"house\" or \"instant\" (got \"{}\"); "
                        "services settings not loaded",
                        sourceName, c.adProvider));
    // Keeps the cache inside the save folder: "../x.json" fails on the slash, and ".." and hidden
    // names fail on the leading dot.
    if (c.remoteCacheFile.empty() || c.remoteCacheFile.find('/') != std::string::npos ||
        c.remoteCacheFile.find('\\') != std::string::npos || c.remoteCacheFile.front() == '.')
        return Fail(
            fmt::format("{}: \"remoteConfig.cacheFile\" must be a plain file name inside "
                        "the save folder (got \"{}\"); services settings not loaded",
                        sourceName, c.remoteCacheFile));
    if (c.analyticsMaxQueuedEvents < 1 || c.analyticsMaxEventAgeDays < 1)
        return Fail(fmt::format(
            "{}: \"analytics.maxQueuedEvents\" and \"analytics.maxEventAgeDays\" must be at "
            "least 1; services settings not loaded",
            sourceName));
    // Endpoints come after the checks that can fail the load, so these errors are logged only for
    // settings that will be returned.
    RefuseUnsafeEndpoint(sourceName, "remoteConfig.url", c.remoteUrl,
                         "remote configuration is not fetched (the cache or the defaults serve)");
    RefuseUnsafeEndpoint(sourceName, "analytics.endpoint", c.analyticsEndpoint,
                         "analytics events stay in the local queue");
    // Host names do not depend on case, so the list is held in lower case. The unsigned char
    // parameter keeps tolower defined for bytes above 127.
    for (std::string& host : c.linkHosts)
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // Works on a lowercase copy; storeHost itself keeps its spelling. Because the list is already
    // in lower case, a store host of "Shop.Example" matches a listed "shop.example" and is not
    // added twice.
    if (!c.storeHost.empty()) {
        std::string store = c.storeHost;
        std::transform(store.begin(), store.end(), store.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (std::find(c.linkHosts.begin(), c.linkHosts.end(), store) == c.linkHosts.end())
            c.linkHosts.push_back(store);
    }
    return c;
}

Result<ServicesConfig> ServicesConfig::Load(const std::filesystem::path& file) {
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    // Nesting is checked before the text reaches the parser. If the read failed, the || stops
    // before *text is touched, and the message then takes the read error instead.
    if (!text || !ContentFile::CheckJsonNesting(*text))
        return Fail(fmt::format("{}: cannot be read ({}); services settings not loaded",
                                file.string(), text ? "nested too deeply" : text.error()));
    return Parse(*text, file.string());
}

// The reference stays valid for the whole run, but Install assigns into the same object, so values
// seen through it can change. Copy what must stay the same.
const ServicesConfig& ServicesConfig::Current() {
    return Installed();
}

void ServicesConfig::Install(ServicesConfig config) {
    // Must come before the move below, which leaves config's strings in an unspecified state.
    AttributionEventToken::Set(config.attributionTokens);
    Installed() = std::move(config);
}

void ServicesConfig::InstallFromContent() {
    auto loaded = Load(paths::Content("config/services.json"));
    if (!loaded) {
        log::Errorf("{} (ads, uploads and remote fetches stay off)", loaded.error());
        // Installs the defaults explicitly, so settings from an earlier Install do not stay in
        // force after a failed load.
        Install(ServicesConfig{});
        return;
    }
    Install(loaded.take());
}

}  // namespace ef::game
