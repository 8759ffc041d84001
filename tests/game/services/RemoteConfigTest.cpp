// Remote records: lenient JSON reading, the key table, the backend over a real local server
// (good, partial, malformed, slow and failing answers) and its cache for an offline start.
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/support/LocalServer.hpp"

#include <fstream>

#include "engine/platform/HttpClient.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/RecordJson.hpp"
#include "game/services/RemoteConfigBackend.hpp"

namespace ef::game::test {
namespace {

using ef::test::LocalServer;

// Exercises the remote settings at two levels: RecordJson alone on literal text, and the API
// facade fetching from an HTTP server inside the test process. The fixture tests give the server
// an answer, let StartAgainst build the facade and run frames until the records are ready, then
// look at the live records, the log and the cache file. MagnetTime tells the sources apart: 90 is
// the initial value, 45 the marked default copy, other numbers come from an answer or the cache.
// Tests that start more than once call Restart in between; the server and the save folder outlive
// the facade, so the cache carries over.
std::vector<std::string> Members(const std::vector<RecordProblem>& problems) {
    std::vector<std::string> out;
    for (const RecordProblem& p : problems) out.push_back(p.member);
    return out;
}

TEST(RecordJsonTest, MissingMembersKeepInitialValuesAndWrongTypesAreNamed) {
    GameRemote r;
    std::vector<RecordProblem> problems;
    ASSERT_TRUE(
        RecordJson::Parse(R"({"RandomCost": 5, "UseFreeSpin": "yes", "RescueSkinList": [1, "x"],
                                     "Unknown": 3})",
                          r, problems)
            .ok());
    EXPECT_EQ(r.MagnetTime, 90);
    EXPECT_EQ(r.RandomCost, 5);
    EXPECT_TRUE(r.UseFreeSpin);
    // The list is taken whole or not at all: the readable 1 is not merged into the initial five
    // entries.
    EXPECT_EQ(r.RescueSkinList, (std::vector<int>{3, 1, 4, 6, 8}));
    // The problems do not come in the order of the text, where UseFreeSpin stands before
    // RescueSkinList. The member "Unknown" is passed over without a problem.
    EXPECT_EQ(Members(problems), (std::vector<std::string>{"RescueSkinList", "UseFreeSpin"}));

    AppInfo a;
    ASSERT_TRUE(
        RecordJson::Parse(R"({"InterstitialInterval": 30.0, "TimeLoading": 1, "versionCode": 2.5})",
                          a, problems)
            .ok());
    // A number converts when nothing is lost: 30.0 fits an integer member and the integer 1 fits a
    // float. 2.5 is refused rather than cut to 2, so versionCode stays 0.
    EXPECT_EQ(a.InterstitialInterval, 30);
    EXPECT_EQ(a.TimeLoading, 1.0f);
    EXPECT_EQ(a.versionCode, 0);
    // The same vector went through the earlier Parse, which left two entries in it. Finding one
    // name here shows that Parse starts its problem list afresh.
    EXPECT_EQ(Members(problems), std::vector<std::string>{"versionCode"});

    // "[1]" and the quoted text are well-formed JSON, yet they fail too, because a record has to
    // be an object at the top level.
    for (const char* bad : {"", "[1]", "{\"a\":", "\"text\""}) {
        SpinConfig s;
        // A value unlike the initial {3000, 3, 14, 8} is needed here; with the initial list, a
        // reset record would look the same as an untouched one.
        s.Reward = {1};
        EXPECT_FALSE(RecordJson::Parse(bad, s, problems).ok()) << bad;
        EXPECT_EQ(s.Reward, std::vector<int>{1}) << "a failed parse leaves the record untouched";
    }
}

TEST(RecordJsonTest, EveryRecordRoundTripsWithItsInitialValues) {
    // Comparing the written texts spares the records an equality operator. The empty problem list
    // shows that the initial values themselves pass the reader's type and range checks, so a new
    // range that excludes its own initial value fails here.
    auto roundTrip = [](auto record) {
        decltype(record) back;
        std::vector<RecordProblem> problems;
        EXPECT_TRUE(RecordJson::Parse(RecordJson::WriteText(record), back, problems).ok());
        EXPECT_TRUE(problems.empty());
        return RecordJson::WriteText(back) == RecordJson::WriteText(record);
    };
    EXPECT_TRUE(roundTrip(AppInfo{}));
    EXPECT_TRUE(roundTrip(BannerConfig{}));
    EXPECT_TRUE(roundTrip(GameRemote{}));
    EXPECT_TRUE(roundTrip(SkinShopRemote{}));
    EXPECT_TRUE(roundTrip(LevelRemote{}));
    EXPECT_TRUE(roundTrip(ShowTutorialABTest{}));
    EXPECT_TRUE(roundTrip(ShowPopupTest{}));
    EXPECT_TRUE(roundTrip(RewardInterstitialControl{}));
    EXPECT_TRUE(roundTrip(TestDeviceConfig{}));
    EXPECT_TRUE(roundTrip(SpinConfig{}));
    const nlohmann::json spin = RecordJson::Write(SpinConfig{});
    // The literals pin the initial values, which the round trip cannot do: it would still pass if
    // one of them were changed.
    EXPECT_EQ(spin["CountGetReward"], nlohmann::json({2, 5, 10, 20}));
    EXPECT_EQ(spin["Reward"], nlohmann::json({3000, 3, 14, 8}));
    const nlohmann::json api = RecordJson::Write(AppInfo{});
    EXPECT_EQ(api["listPercentageSpin"], nlohmann::json({1, 20, 20, 100, 12, 18, 9, 6, 12, 1}));
    EXPECT_EQ(api["TimeLoading"], 2.0);
    EXPECT_EQ(api["InterstitialInterval"], 60);
}

class RemoteConfigTest : public ServicesFixture {
  protected:
    // The facade against `url`, with the default copy of game_remote marked (MagnetTime 45) so a
    // test can tell the default copy from the initial values (90).
    void StartAgainst(const std::string& url, float timeout = 2, float wait = 60) {
        // Works on a copy, so the fixture's config keeps its own address and waits. The copy is
        // installed before the component is created, so the new facade meets these settings from
        // its first moment.
        ServicesConfig c = config;
        c.remoteUrl = url;
        c.remoteTimeoutSeconds = timeout;
        c.remoteWaitSeconds = wait;
        ServicesConfig::Install(c);
        // Must be the folder cacheFile() looks in, or the tests would examine a file the backend
        // does not write.
        ef::paths::SetSaveFolder(saveDir.path);
        ef::GameObject* go = ef::GameObject::Create("API");
        api = go->AddComponent<API>();
        auto instant = std::make_unique<InstantAdNetwork>();
        // The raw pointer is taken before the move; afterwards the mediation manager owns the
        // network, and `net` is valid only as long as that manager keeps it.
        net = instant.get();
        api->mediationManager->SetNetwork(std::move(instant));
        // The mark has to fall between AddComponent, whose Awake loads the default records and
        // would overwrite an earlier mark, and the first frame, where Start begins to use them.
        api->gameRemoteDF.MagnetTime = 45;
        api->Prefix = prefix;
        // A limit in real time turns a facade that never becomes ready into a failed assertion
        // instead of a hanging test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!api->IsRemoteDataReady && std::chrono::steady_clock::now() < giveUp) {
            rt->RunFrames(1);
            // The answer arrives on real time from another thread, while headless frames can pass
            // much faster; the pause gives the request a chance to finish between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves this helper only, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(api->IsRemoteDataReady);
    }
    // Ends one run of the game while keeping the save folder. The frame lets the destruction take
    // effect, then the requests are joined, and the queue is cleared last, since a request that is
    // just finishing may still post to it and the next facade must not receive that. `api` and
    // `net` dangle until StartAgainst sets them again.
    void Restart() {
        ef::GameObject::Destroy(&api->gameObject());
        rt->RunFrames(1);
        HttpClient::JoinAll();
        MainThreadQueue::Clear();
    }
    std::filesystem::path cacheFile() const { return saveDir.path / "remote_config.json"; }

    LocalServer server;
    std::string prefix;
};

TEST_F(RemoteConfigTest, GoodAnswerFillsTheLiveRecordsAndIsCached) {
    prefix = "x";
    server.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        // Values are JSON text inside a JSON document, so a record is parsed in two steps: the
        // document first, then the string found under its key. The line breaks inside game_remote
        // show that such text need not be compact.
        const nlohmann::json doc{
            {"xapiInfor_android", R"({"versionCode": 7, "IsUseReward": true})"},
            {"game_remote", "{\r\n\"MagnetTime\": 30,\r\n\"RandomCost\": 5\r\n}"},
            {"Using_Banner_Android", R"({"useBanner": true, "inUIBanner": true})"}};
        res.set_content(doc.dump(), "application/json");
    });
    StartAgainst(server.Url("/config"));
    // The prefix goes in front of the key: "x" and "apiInfor_android" give the name the answer
    // uses above.
    EXPECT_EQ(api->GetKey(), "xapiInfor_android");
    EXPECT_EQ(api->ApiInfor.versionCode, 7);
    EXPECT_TRUE(api->ApiInfor.IsUseReward);
    EXPECT_EQ(api->gameRemote.MagnetTime, 30);
    EXPECT_EQ(api->gameRemote.RandomCost, 5);
    EXPECT_TRUE(api->bannerConfig.useBanner && api->bannerConfig.inUIBanner);
    EXPECT_TRUE(logs.Contains("Tag Quenzo log Fetch completed successfully!"));
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
    // Keys the answer does not carry come from their default copies.
    EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 1000);
}

// Three degrees of damage in one answer: a record with one bad member, a string that is not JSON,
// and a value that is not a string. They are handled apart, so the good RandomCost still arrives.
TEST_F(RemoteConfigTest, PartialAndMalformedValuesKeepWhatCannotBeReadAndNameTheKey) {
    server.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        const nlohmann::json doc{{"game_remote", R"({"MagnetTime": "fast", "RandomCost": 5})"},
                                 {"level_remote2", "[1, 2"},
                                 {"show_popup", 12}};
        res.set_content(doc.dump(), "application/json");
    });
    StartAgainst(server.Url("/config"));
    // 90 and not the marked 45: a record that arrives is read over initial values, not over the
    // default copy.
    EXPECT_EQ(api->gameRemote.MagnetTime, 90);  // wrong type: the initial value
    EXPECT_EQ(api->gameRemote.RandomCost, 5);
    EXPECT_TRUE(
        logs.Contains(ef::log::Level::Warning, "key \"game_remote\": member \"MagnetTime\""));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "key \"level_remote2\" is not valid JSON"));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "key \"show_popup\" skipped"));
    // Here the text as a whole could not be read, so the default copy stands in for the entire
    // record.
    EXPECT_EQ(api->levelRemote.MinCoinShowDouble, api->levelRemoteDF.MinCoinShowDouble);
}

TEST_F(RemoteConfigTest, UnusableAnswersLeaveTheDefaultCopies) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    const Case cases[] = {{"malformed document", 200, "{\"game_remote\": "},
                          {"not an object", 200, "[\"game_remote\"]"},
                          {"server error", 500, "oops"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
            res.status = k.status;
            res.set_content(k.body, "application/json");
        });
        logs.Clear();
        StartAgainst(server.Url("/config"));
        // 45 is the marked default copy. No good answer came before in this save folder, so there
        // is no cache that could take precedence.
        EXPECT_EQ(api->gameRemote.MagnetTime, 45);
        EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "remote config:"));
        EXPECT_TRUE(logs.Contains("Tag Quenzo log Fetch failed for unknown reason"));
        // A failed fetch must not hold back the ads; they start on the default records.
        EXPECT_TRUE(wrapper().sdkInitialized());
        Restart();
    }
}

TEST_F(RemoteConfigTest, LastGoodAnswerServesTheNextOfflineStart) {
    bool up = true;
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        if (!up) {
            res.status = 503;
            return;
        }
        res.set_content(nlohmann::json{{"game_remote", R"({"MagnetTime": 12})"}}.dump(),
                        "application/json");
    });
    StartAgainst(server.Url("/config"));
    EXPECT_EQ(api->gameRemote.MagnetTime, 12);
    Restart();

    // The handler reads `up` by reference at each request, so the same route now answers 503.
    up = false;
    StartAgainst(server.Url("/config"));
    // The server no longer sends 12 and the default copy says 45, so this value can only come from
    // the file written in the first run.
    EXPECT_EQ(api->gameRemote.MagnetTime, 12);
    EXPECT_EQ(api->backend()->activeSource(), "cache");
    Restart();

    // Nowhere to ask at all (refused address): the cache still serves.
    StartAgainst("http://192.0.2.1/config");
    EXPECT_EQ(api->gameRemote.MagnetTime, 12);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "refused"));
}

// Binary mode and the unformatted iterator keep every byte, white space included, so two reads can
// be compared exactly. A file that cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RecordJsonTest, ValuesOutsideTheirRangeKeepTheInitialValueAndSayWhy) {
    struct Case {
        const char* json;
        const char* member;
        const char* why;
    };
    const Case cases[] = {
        {R"({"RandomCost": -5})", "RandomCost", "is -5, below 0"},
        {R"({"MagnetTime": 1e30})", "MagnetTime", "above"},
        {R"({"RescueSkinList": [1, 2]})", "RescueSkinList", "has 2 entries, not 5"},
    };
    for (const Case& k : cases) {
        GameRemote r;
        std::vector<RecordProblem> problems;
        ASSERT_TRUE(RecordJson::Parse(k.json, r, problems).ok()) << k.json;
        // Exactly one problem per case: a refused value is reported once and drags no other member
        // with it.
        ASSERT_EQ(problems.size(), 1u) << k.json;
        EXPECT_EQ(problems[0].member, k.member);
        EXPECT_NE(problems[0].why.find(k.why), std::string::npos) << problems[0].why;
        // Comparing the whole text also catches a refused value that spills into a neighbouring
        // member.
        EXPECT_EQ(RecordJson::WriteText(r), RecordJson::WriteText(GameRemote{})) << k.json;
    }
    AppInfo a;
    std::vector<RecordProblem> problems;
    // Ten zeros have the right length and no negative entry, but weights that add up to 0 leave
    // nothing to draw. In the second list a single -1 is enough to refuse all ten values.
    ASSERT_TRUE(RecordJson::Parse(R"({"listPercentageSpin": [0,0,0,0,0,0,0,0,0,0],
                                      "listValueSpin": [1,2,3,4,5,6,7,8,9,-1]})",
                                  a, problems)
                    .ok());
    EXPECT_EQ(Members(problems), (std::vector<std::string>{"listPercentageSpin", "listValueSpin"}));
    EXPECT_EQ(a.listPercentageSpin, AppInfo{}.listPercentageSpin) << "a wheel keeps its weights";
}

// A server that answers a good document, then whatever the case gives, must never leave the game
// without the good answer: not in the live records, not in the cache for the next start.
TEST_F(RemoteConfigTest, HostileAnswersNeverReplaceTheLastGoodOne) {
    const std::string good = nlohmann::json{{"game_remote", R"({"MagnetTime": 12})"}}.dump();
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> answer;
        int magnetTime;  // live after the hostile answer
        const char* warning;
    };
    const Case cases[] = {
        {"negative and mislengthed values",
         [](httplib::Response& res) {
             // A mixed case: 20 is readable and goes live, while -5 and the one-entry list are
             // refused. An answer with such problems is used but not cached, so the file still
             // holds 12.
             res.set_content(nlohmann::json{{"game_remote",
                                             R"({"MagnetTime": 20, "RandomCost": -5,
                                                 "RescueSkinList": [1]})"}}
                                 .dump(),
                             "application/json");
         },
         20, "member \"RandomCost\" is -5, below 0"},
        {"every key of the wrong type",
         [](httplib::Response& res) {
             // The document is valid, but none of its values is a string, so nothing can be used
             // and the cached 12 serves.
             res.set_content(R"({"game_remote": 5, "spin_remote": [1], "show_popup": null})",
                             "application/json");
         },
         12, "no value of the answer from"},
        {"a body past the cap",
         [](httplib::Response& res) {
             // 300 * 1024 spaces and two braces make 307202 bytes, over the limit of 262144.
             // Without the limit this would parse as an empty object, so size alone is what
             // rejects it.
             res.set_content(std::string(300 * 1024, ' ') + "{}", "application/json");
         },
         12, "larger than the limit of 262144 bytes"},
        {"a trickled body",
         [](httplib::Response& res) {
             res.set_chunked_content_provider(
                 "application/json", [](size_t, httplib::DataSink& sink) {
                     // A byte every 20 ms keeps the connection busy, so a limit on the silence
                     // between reads would not trip at 0.3 s. The case passes only if the time for
                     // the whole answer is bounded.
                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     // The result of the write is handed back so that the endless body stops once
                     // the client has gone.
                     return sink.write(" ", 1);
                 });
         },
         12, "no complete answer within 0.3 s"},
    };
    // Null selects the good answer. One handler serves all cases through this pointer, which
    // changes only while no facade is running.
    const Case* current = nullptr;
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        if (current)
            current->answer(res);
        else
            res.set_content(good, "application/json");
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        current = nullptr;
        StartAgainst(server.Url("/config"), /*timeout=*/0.3f);
        // Fatal on purpose: without a good first run there is no cached answer for the rest of the
        // case to protect.
        ASSERT_EQ(api->gameRemote.MagnetTime, 12);
        const std::string cached = ReadAll(cacheFile());
        Restart();

        current = &k;
        logs.Clear();
        const auto start = std::chrono::steady_clock::now();
        StartAgainst(server.Url("/config"), /*timeout=*/0.3f);
        // StartAgainst itself would wait up to 20 s, so this tighter bound is what catches a
        // timeout of 0.3 s that is not kept.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(api->gameRemote.MagnetTime, k.magnetTime);
        EXPECT_EQ(api->gameRemote.RandomCost, GameRemote{}.RandomCost);
        EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, k.warning));
        EXPECT_EQ(ReadAll(cacheFile()), cached) << "the last good answer stays cached";
        Restart();
    }
}

TEST_F(RemoteConfigTest, RetryAfterIsKeptBetweenASecondAndADay) {
    // The first header is the largest signed 64-bit number; added to the current time unclamped it
    // would overflow. Negative and zero waits rise to the minimum, and text that is no number gets
    // the default wait.
    const std::pair<const char*, std::time_t> cases[] = {
        {"9223372036854775807", RemoteConfigBackend::kMaxThrottleSeconds},
        {"-5", RemoteConfigBackend::kMinThrottleSeconds},
        {"0", RemoteConfigBackend::kMinThrottleSeconds},
        {"120", 120},
        {"later", RemoteConfigBackend::kDefaultThrottleSeconds}};
    const char* retryAfter = nullptr;
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 429;
        res.set_header("Retry-After", retryAfter);
    });
    for (const auto& [header, wait] : cases) {
        SCOPED_TRACE(header);
        retryAfter = header;
        const std::time_t before = std::time(nullptr);
        StartAgainst(server.Url("/config"));
        const std::time_t end = api->backend()->Info().throttledEndTime;
        // The backend reads the clock somewhere between `before` and the check below, so the end
        // time is bracketed and not compared exactly. For "120" it lies between before + 120 and
        // now + 120.
        EXPECT_GE(end, before + wait);
        EXPECT_LE(end, std::time(nullptr) + wait);
        Restart();
    }
}

TEST_F(RemoteConfigTest, SlowAnswerTimesOutToTheDefaults) {
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content(nlohmann::json{{"game_remote", R"({"MagnetTime": 1})"}}.dump(),
                        "application/json");
    });
    // The request gives up after 0.3 s, well inside the facade's wait of 60 s. The fetch therefore
    // ends with an error, and the default copies (45) are used.
    StartAgainst(server.Url("/config"), /*timeout=*/0.3f);
    EXPECT_EQ(api->gameRemote.MagnetTime, 45);
    EXPECT_TRUE(logs.Contains("Tag Quenzo log Fetch encountered an error."));
}

TEST_F(RemoteConfigTest, NoAnswerWithinTheWaitStartsOnInitialValues) {
    server.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.status = 500;
    });
    // The reverse of the test above: the facade stops waiting after 0.2 s while the request may
    // run for 5 s. No fetch has completed, so not even the default copies are applied and
    // MagnetTime stays 90.
    StartAgainst(server.Url("/config"), /*timeout=*/5, /*wait=*/0.2f);
    EXPECT_FALSE(api->IsFetchCompleted);
    EXPECT_EQ(api->gameRemote.MagnetTime, 90);
    EXPECT_TRUE(wrapper().sdkInitialized());
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "no answer within 0.2 s"));
    // Lets the held handler return, so the request does not stay open into the teardown.
    server.Release();
}

TEST_F(RemoteConfigTest, DefaultsAreRegisteredForEveryKeyAndListenersMayAddTheirOwn) {
    std::vector<std::string> order;
    // Both lists are static members of API, so listeners can and must be added before the facade
    // exists. The fixture puts the statics back afterwards.
    API::OnSetDefault.push_back([](RemoteValues& d) { d["more_games"] = "[]"; });
    API::OnFetchCompleted.push_back([&] { order.push_back("listener"); });
    StartAgainst("");
    // Recorded after StartAgainst returns, so the expected order says that the listener ran during
    // the start, and ran once.
    order.push_back(api->IsRemoteDataReady ? "ready" : "not ready");
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "ready"}));
    for (const char* key :
         {"apiInfor_android", "Using_Banner_Android", "game_remote", "new_shop_remote",
          "level_remote2", "show_toturial_ABTesting", "show_popup", "rewardinter_control",
          "brivad_testdevice", "spin_remote", "more_games"})
        EXPECT_FALSE(api->backend()->GetValue(key).empty()) << key;
    EXPECT_EQ(api->gameRemote.MagnetTime, 45);
}

}  // namespace
}  // namespace ef::game::test
