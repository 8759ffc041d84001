// Links only to listed hosts; the services settings and the forms they must have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "game/services/ServicesConfig.hpp"
#include "tests/support/LinkRecorder.hpp"

namespace ef::game {
namespace {

TEST(AllowedLinksTest, OpensOnlyHttpsLinksToListedHostsWithoutAShell) {
    ef::test::LinkRecorder links;
    ServicesConfig c;
    c.linkHosts = {"store.test", "games.test"};
    // The recorder's own program stands in for the system's link opener, so an allowed link is
    // written down and no browser starts.
    c.linkOpener = links.program;
    ServicesConfig::Install(c);
    ef::log::LogCapture logs;
    const std::string tricky = "https://store.test/a?id=x;rm -rf ~&b=$(id)";
    EXPECT_FALSE(AllowedLinks::Open(tricky)) << "spaces are not part of a plain address";
    EXPECT_TRUE(AllowedLinks::Open("https://Store.test/a?id=x;b=$(id)"));
    // Each address breaks a different rule: an unlisted host, plain http, a listed name that is
    // only the beginning of another host, a user name before the host, and two other schemes.
    for (const char* refused :
         {"https://evil.test/x", "http://store.test/x", "https://store.test.evil.test/",
          "https://user@store.test/", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(AllowedLinks::Open(refused)) << refused;
    // A single launch for the whole test means that none of the refused addresses reached the
    // opener.
    const auto launched = links.Opened(1);
    ASSERT_EQ(launched.size(), 1u);
    // The address arrives as one argument with ";" and "$(id)" unchanged, which a shell would have
    // split and replaced. The host is matched without regard to case, yet the capital S is passed
    // on as written.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{links.program, "https://Store.test/a?id=x;b=$(id)"}));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning,
                              "link not opened: \"https://evil.test/x\": its host \"evil.test\""));
    // Installed settings are shared by the whole process, so the defaults are put back for the
    // tests that follow.
    ServicesConfig::Install({});
}

TEST(ServicesConfigTest, ShippedSettingsLoadAndEveryFormIsChecked) {
    auto shipped = ServicesConfig::Load(ef::paths::Content("config/services.json"));
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    EXPECT_EQ(shipped->bannerID.size(), 16u);
    EXPECT_EQ(shipped->sdkKey.size(), 86u);
    EXPECT_FALSE(shipped->developmentHost);
    // Links open only to listed hosts, so with the store's host left out of linkHosts no store
    // page could be opened.
    EXPECT_NE(std::find(shipped->linkHosts.begin(), shipped->linkHosts.end(), shipped->storeHost),
              shipped->linkHosts.end());
    for (const std::string& token : shipped->attributionTokens) EXPECT_EQ(token.size(), 6u);
    // The house ads' cards are rows of the translation table; only the arena has a scene.
    ASSERT_FALSE(shipped->houseCards.empty());
    EXPECT_EQ(shipped->houseCards[0].opens, "StickClashModeScene");
    // A missing "opens" reads as an empty string, but one of the wrong type is refused, as the
    // card with 3 in the table below shows.
    auto old = ServicesConfig::Parse(R"({"houseAds": {"cards": [{"title": "T", "text": "x"}]}})",
                                     "test.json");
    ASSERT_TRUE(old.ok()) << "a card without \"opens\" still reads: " << old.error();
    EXPECT_EQ(old->houseCards[0].opens, "");

    // Each pair is a settings text and the words its error must contain, so the error has to name
    // the member at fault. The bannerID has the right sixteen characters and the token the right
    // six, and both are still refused: length alone is not enough.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"ads": {"bannerID": "0123456789ABCDEF"}})", "ads.bannerID"},
        {R"({"ads": {"sdkKey": "short"}})", "ads.sdkKey"},
        {R"({"attributionTokens": {"lv5_completed": "ABCDEF"}})",
         "attributionTokens.lv5_completed"},
        {R"({"ads": {"provider": "other"}})", "ads.provider"},
        {R"({"remoteConfig": {"cacheFile": "../x.json"}})", "remoteConfig.cacheFile"},
        {R"({"analytics": {"batchSize": "many"}})", "analytics.batchSize"},
        {R"({"analytics": {"maxQueuedEvents": 0}})", "analytics.maxQueuedEvents"},
        {R"({"remoteConfig": {"maxAnswerBytes": -1}})", "remoteConfig.maxAnswerBytes"},
        {R"({"facade": []})", "\"facade\" must be an object"},
        {R"({"houseAds": {"cards": [{"title": "T", "text": "x", "opens": 3}]}})", "houseAds.cards"},
        {R"({"houseAds": {"cards": [{"title": "T"}]}})", "houseAds.cards"},
        {R"([1])", "not a JSON object"},
    };
    for (auto [text, named] : bad) {
        auto r = ServicesConfig::Parse(text, "test.json");
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error().find(named), std::string::npos) << r.error();
    }

    // An endpoint that would be refused is refused at start, naming the member; only that
    // service is off.
    for (const std::string& url : {std::string("http://api.test/events"), std::string("ftp://x/"),
                                   "https://" + std::string(5000, 'a') + "/"}) {
        // A new capture for each address, so that an error logged for an earlier one cannot
        // satisfy the checks below.
        ef::log::LogCapture logs;
        const std::string text = nlohmann::json{
            {"remoteConfig", {{"url", url}}},
            {"analytics",
             {{"endpoint", url}}}}.dump();
        auto r = ServicesConfig::Parse(text, "test.json");
        // Unlike the texts in the table above, these still parse. The address is emptied and an
        // error is logged for each of the two services. The third address is https but over 5000
        // characters long, so the scheme alone does not get it through.
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_TRUE(r->remoteUrl.empty() && r->analyticsEndpoint.empty()) << url.substr(0, 40);
        EXPECT_TRUE(
            logs.Contains(ef::log::Level::Error, "\"remoteConfig.url\" must be an https://"));
        EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "\"analytics.endpoint\" must be"));
    }

    ServicesConfig::Install(*shipped);
    EXPECT_EQ(AttributionEventToken::reward_completed, shipped->attributionTokens[3]);
    // Level 10 has a token and level 11 does not. The answer is then an empty string, which
    // callers must be ready for.
    EXPECT_EQ(AttributionEventToken::ForCompletedLevel(10), shipped->attributionTokens[6]);
    EXPECT_EQ(AttributionEventToken::ForCompletedLevel(11), "");
    ServicesConfig::Install({});
}

}  // namespace
}  // namespace ef::game
