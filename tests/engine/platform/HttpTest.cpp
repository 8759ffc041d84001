// Addresses and where data may go; requests off the main thread, answered on it, against a real
// local server.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "tests/support/LocalServer.hpp"

namespace ef {
namespace {

using ef::test::LocalServer;

TEST(HttpUrlTest, OnlyHttpsOrLoopbackHttpIsASafeEndpoint) {
    const std::pair<const char*, bool> table[] = {
        {"https://api.test/x", true},       {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},       {"http://[::1]:9/x", true},
        {"http://10.0.0.1/x", false},       {"http://api.test/x", false},
        {"http://127.0.0.1.nip.io/", false}};
    for (auto [url, safe] : table) {
        auto u = HttpUrl::Parse(url);
        ASSERT_TRUE(u) << url;
        EXPECT_EQ(u->IsSafeEndpoint(), safe) << url;
    }
    auto u = HttpUrl::Parse("http://127.0.0.1:8080");
    EXPECT_EQ(u->target, "/");
    EXPECT_EQ(u->Origin(), "http://127.0.0.1:8080");
    for (const char* bad : {"", "127.0.0.1", "http://", "http://a b/", "http://h:0/",
                            "http://h:99999/", "gopher://h/"})
        EXPECT_FALSE(HttpUrl::Parse(bad)) << bad;
}

class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() {
        log::SetConsoleEnabled(false);
        MainThreadQueue::Clear();
    }
    ~HttpClientTest() override {
        server.Release();
        HttpClient::JoinAll();
        MainThreadQueue::Clear();
    }
    LocalServer server;
};

TEST_F(HttpClientTest, TheAnswerIsHandedOverOnlyWhenTheMainThreadDrains) {
    server.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_header("Retry-After", "30");
        res.set_content("busy", "text/plain");
    });
    int answers = 0;
    HttpResponse got;
    HttpClient::Get(server.Url("/config"), 5.0f, [&](const HttpResponse& r) {
        ++answers;
        got = r;
    });
    HttpClient::JoinAll();
    EXPECT_EQ(HttpClient::RunningCount(), 0);
    EXPECT_EQ(answers, 0) << "a worker never calls back itself";
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(got.status, 503);
    EXPECT_FALSE(got.ok());
    EXPECT_EQ(got.body, "busy");
    EXPECT_EQ(got.retryAfter, "30");
}

TEST_F(HttpClientTest, AnUnsafeAddressIsRefusedWithoutAConnection) {
    int requests = 0;
    server.server.Get("/x", [&](const httplib::Request&, httplib::Response&) { ++requests; });
    log::LogCapture logs;
    int answers = 0;
    HttpResponse got;
    // Plain HTTP to anything but this machine, and an address with user information.
    for (const std::string& url :
         {std::string("http://10.0.0.1/x"),
          "http://user@127.0.0.1:" + std::to_string(server.port()) + "/x"}) {
        HttpClient::Get(url, 5.0f, [&](const HttpResponse& r) {
            ++answers;
            got = r;
        });
        EXPECT_EQ(HttpClient::RunningCount(), 0) << url;
        EXPECT_FALSE(HttpClient::GetBlocking(url, 5.0f).error.empty()) << url;
    }
    MainThreadQueue::Drain();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.error.find("refused"), std::string::npos) << got.error;
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "http: refused: only https:// addresses"));
    EXPECT_EQ(requests, 0);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndALateAnswerIsAFailure) {
    std::string received;
    server.server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.get_header_value("Content-Type") + " " + req.body;
        res.status = 204;
    });
    server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    const HttpResponse posted =
        HttpClient::PostBlocking(server.Url("/events"), "[1,2]", "application/json", 5.0f);
    EXPECT_TRUE(posted.ok()) << posted.error;
    EXPECT_EQ(received, "application/json [1,2]");

    const HttpResponse slow = HttpClient::GetBlocking(server.Url("/slow"), 0.2f);
    server.Release();
    EXPECT_EQ(slow.status, 0);
    EXPECT_FALSE(slow.error.empty());
}

}  // namespace
}  // namespace ef
