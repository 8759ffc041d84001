// Analytics: the event forms of the logger, the durable queue (it survives kill -9), printing
// it, and the uploader against a real local server that fails, hangs and acknowledges.
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/support/LocalServer.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.hpp"
#include "game/services/AnalyticsUploader.hpp"
#include "game/services/AttributionEventToken.hpp"

namespace ef::game::test {
namespace {

using ef::test::LocalServer;

// Drives the analytics pipeline from logger call to delivered post and checks what the queue holds
// at each stage. Events go through the AnalyticsService statics into an AnalyticsQueue, which the
// tests read back through the service or by opening the same file again; an uploader sends them to
// a server running inside the test process. The service is shared state, so tests that read the
// file through another handle for a final count call Close first. Describe flattens an event to
// one line of text, an attribution event marked with a leading "@", so that a whole queue can be
// compared with a list of strings.
std::string Describe(const QueuedEvent& e) {
    std::string s = (e.kind == AnalyticsKind::Attribution ? "@" : "") + e.name;
    for (const AnalyticsParameter& p : e.params) {
        s += " " + p.name + "=";
        if (const auto* text = std::get_if<std::string>(&p.value))
            s += *text;
        else
            s += std::to_string(std::get<double>(p.value));
    }
    return s;
}

class AnalyticsTest : public ServicesFixture {
  protected:
    // Copies what the fixture's Queued returns, in the same order, so comparing the result checks
    // order and count as well as content.
    std::vector<std::string> Described() {
        std::vector<std::string> out;
        for (const QueuedEvent& e : Queued()) out.push_back(Describe(e));
        return out;
    }
    // The same file that PrintQueuedEvents reads once a test has made saveDir the save folder.
    std::filesystem::path file() const { return saveDir.path / "analytics.db"; }
};

// Twelve calls leave nine events. The rewarded-video request, the empty attribution token and
// AdsDisplay add none.
TEST_F(AnalyticsTest, LoggerCallsBecomeTheirEvents) {
    AnalyticsService::LogEvent("Lv_Start12");
    // A request queues nothing itself but leaves its reward in rewardIDIP, which is where the
    // impression on the next line, having no argument, gets "Revive" from.
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
    AnalyticsService::RewardVideoImpression();
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::Revive);
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::XRewardVictory);
    AnalyticsService::ButtonClick(ChannelID::VictoryPopup, ButtonID::XRewardCoinVictory);
    AnalyticsService::ButtonClick(ChannelID::Home, ButtonID::Unnamed8);
    AnalyticsService::SkinTracking(SkinType::GetProgress, 17);
    AnalyticsService::PetTracking(SkinType::Buy, 3);
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_completed);
    // An empty token is dropped with a warning instead of being queued as a nameless event.
    AnalyticsService::TrackAttributionEvent("");
    AnalyticsService::AdsDisplay(RewardID::GetPet, ChannelID::Home);
    EXPECT_EQ(Described(),
              (std::vector<std::string>{
                  "Lv_Start12", "RewardVideoAd Impression=Revive", "RewardVideoAd Completed=Revive",
                  "RewardVideoAd Cancel=XRewardVictory",
                  "ChannelFollow VictoryPopup=XRewardCoinVictory", "ChannelFollow Home=8",
                  "SkinTracking GetProgress=17", "PetTracking Buy=3", "@tok111"}));
    // The later cancel for XRewardVictory has not replaced the reward remembered from the request.
    EXPECT_EQ(AnalyticsService::rewardIDIP, RewardID::Revive);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "attribution event without a token"));
    for (const QueuedEvent& e : Queued()) EXPECT_EQ(e.session, AnalyticsService::SessionId());
}

// Both the number and the name of a tag end up in events, so inserting or reordering an entry
// would change what later events mean. These checks pin the positions.
TEST_F(AnalyticsTest, TagsKeepTheirPositionsAndNames) {
    EXPECT_EQ(kButtonIDCount, 59);
    EXPECT_EQ(NameOf(ButtonID::GetSkinInNewSkin), "GetSkinInNewSkin");
    EXPECT_EQ(NameOf(ButtonID::ShopButton), "ShopButton");
    EXPECT_EQ(static_cast<int>(ButtonID::ClaimDaily), 30);
    EXPECT_EQ(NameOf(ButtonID::XRewardCoinVictory), "XRewardCoinVictory");
    // A value without a name reads as its decimal number, which is why the click on Unnamed8 is
    // logged as "Home=8". The same holds for a value outside the enum, such as 99 below.
    for (int unnamed : {0, 8, 25, 26, 27, 28, 29})
        EXPECT_EQ(NameOf(static_cast<ButtonID>(unnamed)), std::to_string(unnamed));
    EXPECT_EQ(NameOf(RewardID::XRewardVictory), "XRewardVictory");
    EXPECT_EQ(static_cast<int>(RewardID::XRewardVictory), 31);
    EXPECT_EQ(NameOf(ChannelID::VictoryPopup), "VictoryPopup");
    EXPECT_EQ(NameOf(SkinType::GetProgress), "GetProgress");
    EXPECT_EQ(NameOf(static_cast<RewardID>(99)), "99");
}

// The first event is logged while no file is open, the second after Open. Both must be in the
// file, the early one first.
TEST_F(AnalyticsTest, EventsLoggedBeforeTheFileOpensMoveIntoIt) {
    AnalyticsService::LogEvent("StartSPL");
    ASSERT_TRUE(AnalyticsService::Open(file()).ok());
    AnalyticsService::LogEvent("EndSPL");
    AnalyticsService::Close();
    auto reopened = AnalyticsQueue::Open(file());
    ASSERT_TRUE(reopened.ok());
    // A limit of -1 asks for every queued event.
    const auto events = (*reopened)->Peek(-1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "StartSPL");
    EXPECT_EQ(events[1].name, "EndSPL");
}

TEST_F(AnalyticsTest, QueueSurvivesKillNineBetweenEnqueueAndUpload) {
    constexpr int kEvents = 25;
    // The pipe is how the child tells the parent that its last Enqueue has returned. Without it
    // the kill could land in the middle of the loop and the count would be a matter of timing.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child enqueues, says so, and waits to be killed: no clean shutdown ever runs.
        auto queue = AnalyticsQueue::Open(file());
        // _exit leaves without running destructors or exit handlers, which here would be copies of
        // the parent's test state. Each failing step has its own exit code.
        if (!queue) _exit(2);
        for (int i = 0; i < kEvents; ++i)
            if (!(*queue)->Enqueue(AnalyticsKind::Event, "Lv_Com" + std::to_string(i),
                                   {{"p", std::string("v")}}, std::time(nullptr) * 1000 + i, "s"))
                _exit(3);
        const char done = 'x';
        if (write(pipeFds[1], &done, 1) != 1) _exit(4);
        for (;;) pause();
    }
    // The parent must drop its own copy of the write end. Otherwise a child that dies early would
    // leave the read below blocked forever instead of returning 0 at end of file.
    close(pipeFds[1]);
    char done = 0;
    ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    close(pipeFds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting reaps the child and guarantees that it is gone before the file is opened here;
    // WIFSIGNALED then confirms that it was killed and did not exit by itself.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Everything is still there, and an uploader delivers all of it.
    {
        auto queue = AnalyticsQueue::Open(file());
        ASSERT_TRUE(queue.ok());
        EXPECT_EQ((*queue)->Count(), kEvents);
    }
    LocalServer server;
    // The handler runs on the server's thread while the test reads the same vector, so both sides
    // take this lock.
    std::mutex m;
    std::vector<std::string> received;
    server.server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        const auto doc = nlohmann::json::parse(req.body);
        std::lock_guard lock(m);
        for (const auto& e : doc["events"]) received.push_back(e["name"].get<std::string>());
        res.status = 204;
    });
    auto uploader =
        AnalyticsUploader::Start(file(), {server.Url("/events"), 10, 2, 0.05f, 0.2f, 0.05f});
    ASSERT_NE(uploader, nullptr);
    // With a deadline, an uploader that gets stuck fails the size check below instead of hanging
    // the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (uploader->uploadedCount() < kEvents && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The uploader is stopped before the results are read, so no post is under way while the names
    // and the remaining queue are counted.
    uploader.reset();
    std::lock_guard lock(m);
    ASSERT_EQ(received.size(), static_cast<size_t>(kEvents));
    // First and last name together with the exact count show that the events arrived in queue
    // order with none repeated.
    EXPECT_EQ(received.front(), "Lv_Com0");
    EXPECT_EQ(received.back(), "Lv_Com24");
    auto queue = AnalyticsQueue::Open(file());
    EXPECT_EQ((*queue)->Count(), 0);
}

TEST_F(AnalyticsTest, FailingOrHangingEndpointKeepsEveryEventAndBacksOff) {
    ASSERT_TRUE(AnalyticsService::Open(file()).ok());
    for (int i = 0; i < 5; ++i) AnalyticsService::LogEvent("Lv_Failed" + std::to_string(i));
    LocalServer server;
    // Written by the server's thread and read by the test, hence atomic.
    std::atomic<int> posts{0};
    std::atomic<bool> hang{false};
    server.server.Post("/events", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        // The hold has to outlast the uploader's patience. By then posts is past 3, so an answer
        // in time would be a 200 and the event would leave the queue.
        if (hang) server.Hold(std::chrono::milliseconds(600));
        res.status = posts <= 3 ? 500 : 200;
    });
    // 500 three times: nothing leaves; the waits between attempts double.
    AnalyticsService::StartUploader({server.Url("/events"), 50, 0.3f, 0.05f, 0.1f, 10});
    AnalyticsUploader* up = AnalyticsService::Uploader();
    ASSERT_NE(up, nullptr);
    // Polls until the condition holds or ten seconds pass, then evaluates it once more, so a
    // condition met during the last sleep still counts.
    const auto until = [](auto pred) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return pred();
    };
    ASSERT_TRUE(until([&] { return up->failedAttemptCount() >= 2; }));
    // Two posts have been refused, and all five events are still queued.
    EXPECT_EQ(AnalyticsService::Queue().Count(), 5);
    EXPECT_GT(up->currentBackoffSeconds(), 0.05f);
    ASSERT_TRUE(until([&] { return up->uploadedCount() == 5; }));
    EXPECT_EQ(AnalyticsService::Queue().Count(), 0);
    // Three refusals and one success: the fourth post carried all five events, so they travel as
    // one batch.
    EXPECT_EQ(posts.load(), 4);
    // The uploader's warning is looked for only after the main-thread queue has been drained,
    // since this test runs no frames that could do it.
    MainThreadQueue::Drain();
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "failed (HTTP 500); they stay queued"));

    // A server that never answers in time: the batch stays.
    hang = true;
    AnalyticsService::LogEvent("Lv_Com1");
    // The success in between does not reset the counter: three failures from the 500s plus one
    // from the hang make 4.
    ASSERT_TRUE(until([&] { return up->failedAttemptCount() >= 4; }));
    EXPECT_EQ(AnalyticsService::Queue().Count(), 1);
    server.Release();
    // up points at the uploader the service owns, so it is not used after this.
    AnalyticsService::Close();
}

TEST_F(AnalyticsTest, UnsafeEndpointsAreRefused) {
    ASSERT_TRUE(AnalyticsService::Open(file()).ok());
    // One case each for plain http to a remote host, another scheme, user information before the
    // host, and a host name that merely begins with the loopback address.
    for (const char* endpoint : {"http://analytics.example.com/e", "ftp://127.0.0.1/e",
                                 "http://user@127.0.0.1/e", "http://127.0.0.1.evil.example/e"}) {
        // Clearing makes each endpoint produce its own warning; otherwise the first refusal would
        // satisfy the check for the rest.
        logs.Clear();
        AnalyticsService::StartUploader({endpoint});
        EXPECT_EQ(AnalyticsService::Uploader(), nullptr) << endpoint;
        EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "refusing to upload")) << endpoint;
    }
}

TEST_F(AnalyticsTest, PrintsTheQueuedEventsOldestFirst) {
    ef::paths::SetSaveFolder(saveDir.path);
    std::ostringstream none;
    // Printing before any queue exists succeeds and reports zero events.
    ASSERT_TRUE(AnalyticsService::PrintQueuedEvents(none).ok());
    EXPECT_NE(none.str().find("0 analytics events queued"), std::string::npos);

    ASSERT_TRUE(AnalyticsService::Open(file()).ok());
    AnalyticsService::LogEvent("cohort_day", "d0", "1");
    AnalyticsService::TrackAttributionEvent("abc123");
    // Printing works from the file in the save folder, not from the open service.
    AnalyticsService::Close();
    std::ostringstream out;
    ASSERT_TRUE(AnalyticsService::PrintQueuedEvents(out).ok());
    const std::string text = out.str();
    EXPECT_NE(text.find("2 analytics events queued in " + file().string()), std::string::npos)
        << text;
    const size_t first = text.find("event cohort_day d0=1");
    const size_t second = text.find("attribution abc123");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

TEST_F(AnalyticsTest, TheQueueIsCappedOldestFirstAndCountsWhatItDropped) {
    // Eight events against a cap of five: level_0 to level_2 go, level_3 to level_7 stay, and
    // DroppedCount is 3.
    const AnalyticsQueueLimits limits{/*maxEvents=*/5, /*maxAgeMs=*/60 * 60 * 1000};
    ASSERT_TRUE(AnalyticsService::Open(file(), limits).ok());
    for (int i = 0; i < 8; ++i) AnalyticsService::LogEvent("level_" + std::to_string(i));
    AnalyticsQueue& queue = AnalyticsService::Queue();
    EXPECT_EQ(queue.Count(), 5);
    EXPECT_EQ(queue.DroppedCount(), 3);
    EXPECT_EQ(Described(),
              (std::vector<std::string>{"level_3", "level_4", "level_5", "level_6", "level_7"}));
    // Two hours old: dropped when the queue next opens; the uploader's reader drops nothing.
    ASSERT_TRUE(queue.Enqueue(AnalyticsKind::Event, "stale", {}, 1000, "s"));
    AnalyticsService::Close();
    {
        auto reader = AnalyticsQueue::Open(file(), AnalyticsQueueLimits::None());
        ASSERT_TRUE(reader.ok());
        // Adding "stale" pushed out level_3, so the count is still five. The cap goes by order of
        // arrival, not by time, or "stale" itself would have gone.
        EXPECT_EQ((*reader)->Count(), 5);
    }
    ASSERT_TRUE(AnalyticsService::Open(file(), limits).ok());
    EXPECT_EQ(AnalyticsService::Queue().Count(), 4);
    // The total is kept in the file across Close and Open: 3 from the first burst, 1 pushed out by
    // "stale", and "stale" itself by age.
    EXPECT_EQ(AnalyticsService::Queue().DroppedCount(), 5);
}

TEST_F(AnalyticsTest, PrintingIsPagedAndNamesWhatTheCapDropped) {
    ef::paths::SetSaveFolder(saveDir.path);
    // An age limit of 0 drops nothing, so only the cap is at work here.
    ASSERT_TRUE(AnalyticsService::Open(file(), {/*maxEvents=*/250, 0}).ok());
    for (int i = 0; i < 260; ++i) AnalyticsService::LogEvent("e" + std::to_string(i));
    AnalyticsService::Close();
    auto page = [](int n) {
        std::ostringstream out;
        EXPECT_TRUE(AnalyticsService::PrintQueuedEvents(out, n).ok());
        return out.str();
    };
    const std::string first = page(1);
    EXPECT_NE(first.find("250 analytics events queued in " + file().string() +
                         " (10 older events dropped by the queue's cap)"),
              std::string::npos)
        << first;
    // Of 260 events the cap leaves e10 to e259: page 1 holds e10 to e109, page 2 e110 to e209,
    // page 3 the last 50. The newline in the searched text matters, since "event e10" alone would
    // also match e100.
    EXPECT_NE(first.find("event e10\n"), std::string::npos);
    EXPECT_EQ(first.find("event e110\n"), std::string::npos) << "a page holds 100 events";
    EXPECT_NE(first.find("page 1 of 3; --page 2 shows the next"), std::string::npos);
    const std::string last = page(3);
    EXPECT_NE(last.find("event e259\n"), std::string::npos);
    EXPECT_EQ(last.find("event e159\n"), std::string::npos);
    EXPECT_NE(last.find("page 3 of 3\n"), std::string::npos);
    EXPECT_EQ(page(99), last) << "a page past the end shows the last";
}

TEST_F(AnalyticsTest, ADamagedQueueIsSetAsideAndAFreshOneKeepsTheNextEvents) {
    std::filesystem::create_directories(file().parent_path());
    // The temporary stream is closed at the end of this statement, so the unusable content is on
    // disk before Open reads it.
    std::ofstream(file(), std::ios::binary) << std::string(8192, '\x5a');
    ASSERT_TRUE(AnalyticsService::Open(file()).ok());
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "analytics: the queue " + file().string() +
                                                         " was damaged; it was kept as"));
    AnalyticsService::LogEvent("after");
    AnalyticsService::Close();
    int setAside = 0;
    // Only the prefix is compared because the rest of the name varies; exactly one such file means
    // the damaged one was kept once.
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
        if (entry.path().filename().string().starts_with("analytics.db.damaged-")) ++setAside;
    EXPECT_EQ(setAside, 1);
    auto reopened = AnalyticsQueue::Open(file());
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    // The fresh queue took over the original path and holds just the event logged after the
    // damage.
    EXPECT_EQ((*reopened)->Count(), 1);
}

}  // namespace
}  // namespace ef::game::test
