// Links only to listed hosts; the services settings and the forms they must have; addresses.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "game/services/HttpUrl.hpp"
#include "game/services/LinkOpener.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {
namespace {

// Checks who may decide where the game connects or sends the player: the link opener, the address
// parser and the services settings. Settings are installed process-wide, and the opener and the
// event tokens answer from whatever was installed last, so a test installs first, then asks, then
// installs empty settings again. The link test replaces the launcher with one that records its
// arguments, so no program is started.
TEST(LinkOpenerTest, OpensOnlyHttpsLinksToListedHostsWithoutAShell) {
    ServicesConfig c;
    c.linkHosts = {"store.test", "games.test"};
    ServicesConfig::Install(c);
    std::vector<std::vector<std::string>> launched;
    // The launcher keeps a reference to the local list, so it has to be taken out again before the
    // list goes out of scope.
    LinkOpener::launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    ef::log::LogCapture logs;
    const std::string tricky = "https://store.test/a?id=x;rm -rf ~&b=$(id)";
    EXPECT_FALSE(LinkOpener::Open(tricky)) << "spaces are not part of a plain address";
    // The host is matched without regard to case, and ";" and "$(" may pass because the address
    // travels as one argument that no shell reads.
    EXPECT_TRUE(LinkOpener::Open("https://Store.test/a?id=x;b=$(id)"));
    // Among these are a listed name that is only the start of a longer host, and a listed host
    // behind a user name; neither counts as listed.
    for (const char* refused :
         {"https://evil.test/x", "http://store.test/x", "https://store.test.evil.test/",
          "https://user@store.test/", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(LinkOpener::Open(refused)) << refused;
    // One launch in total shows that the refused addresses never reached the launcher.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://Store.test/a?id=x;b=$(id)"}));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning,
                              "link not opened: \"https://evil.test/x\": its host \"evil.test\""));
    LinkOpener::ResetLauncher();
    ServicesConfig::Install({});
}

TEST(HttpUrlTest, OnlyHttpsOrLoopbackHttpIsASafeEndpoint) {
    const std::pair<const char*, bool> table[] = {
        {"https://api.test/x", true},       {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},       {"http://[::1]:9/x", true},
        {"http://10.0.0.1/x", false},       {"http://api.test/x", false},
        {"http://127.0.0.1.nip.io/", false}};
    // Parsing succeeds for each row; the verdict is a separate step. A private network address is
    // not loopback, nor is a host name that merely starts with the loopback digits.
    for (auto [url, safe] : table) {
        auto u = HttpUrl::Parse(url);
        ASSERT_TRUE(u) << url;
        EXPECT_EQ(u->IsSafeEndpoint(), safe) << url;
    }
    auto u = HttpUrl::Parse("http://127.0.0.1:8080");
    EXPECT_EQ(u->target, "/");
    EXPECT_EQ(u->Origin(), "http://127.0.0.1:8080");
    // Ports must lie in 1 to 65535, so 0 and 99999 both fail.
    for (const char* bad : {"", "127.0.0.1", "http://", "http://a b/", "http://h:0/",
                            "http://h:99999/", "gopher://h/"})
        EXPECT_FALSE(HttpUrl::Parse(bad)) << bad;
}

TEST(ServicesConfigTest, ShippedSettingsLoadAndEveryFormIsChecked) {
    auto shipped = ServicesConfig::Load(ef::paths::Content("config/services.json"));
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    EXPECT_EQ(shipped->bannerID.size(), 16u);
    EXPECT_EQ(shipped->sdkKey.size(), 86u);
    EXPECT_FALSE(shipped->developmentHost);
    // The opener refuses unlisted hosts, so the store's own link works only if its host is in the
    // list too.
    EXPECT_NE(std::find(shipped->linkHosts.begin(), shipped->linkHosts.end(), shipped->storeHost),
              shipped->linkHosts.end());
    for (const std::string& token : shipped->attributionTokens) EXPECT_EQ(token.size(), 6u);

    // The banner value has the same 16 characters as the shipped one, and the token the same 6, so
    // the right length alone does not pass.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"ads": {"bannerID": "0123456789ABCDEF"}})", "ads.bannerID"},
        {R"({"ads": {"sdkKey": "short"}})", "ads.sdkKey"},
        {R"({"attributionTokens": {"lv5_completed": "ABCDEF"}})",
         "attributionTokens.lv5_completed"},
        {R"({"ads": {"provider": "other"}})", "ads.provider"},
        {R"({"remoteConfig": {"cacheFile": "../x.json"}})", "remoteConfig.cacheFile"},
        {R"({"analytics": {"batchSize": "many"}})", "analytics.batchSize"},
        {R"({"facade": []})", "\"facade\" must be an object"},
        {R"([1])", "not a JSON object"},
    };
    for (auto [text, named] : bad) {
        auto r = ServicesConfig::Parse(text, "test.json");
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error().find(named), std::string::npos) << r.error();
    }

    ServicesConfig::Install(*shipped);
    EXPECT_EQ(AttributionEventToken::reward_completed, shipped->attributionTokens[3]);
    // Level 10 maps to slot 6 of the token array; level 11 has no token and gives an empty string.
    EXPECT_EQ(AttributionEventToken::ForCompletedLevel(10), shipped->attributionTokens[6]);
    EXPECT_EQ(AttributionEventToken::ForCompletedLevel(11), "");
    ServicesConfig::Install({});
}

}  // namespace
}  // namespace ef::game
