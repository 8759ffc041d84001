// Addresses and where data may go; requests off the main thread, answered on it, against a real
// local server.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "tests/support/LocalServer.hpp"

namespace ef {
namespace {

using ef::test::LocalServer;

TEST(HttpUrlTest, OnlyHttpsOrLoopbackHttpIsASafeEndpoint) {
    // The last row begins like the loopback address but is an ordinary host name, so the host has
    // to be compared whole and not by its prefix.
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
    // An address without a path gets the target "/", and the origin keeps the port that was
    // written.
    auto u = HttpUrl::Parse("http://127.0.0.1:8080");
    EXPECT_EQ(u->target, "/");
    EXPECT_EQ(u->Origin(), "http://127.0.0.1:8080");
    // Ports must lie within 1 to 65535, so both 0 and 99999 fail. A missing scheme, an empty host,
    // a space in the host and a foreign scheme fail too.
    for (const char* bad : {"", "127.0.0.1", "http://", "http://a b/", "http://h:0/",
                            "http://h:99999/", "gopher://h/"})
        EXPECT_FALSE(HttpUrl::Parse(bad)) << bad;
    // A very long address, or host name, is refused rather than handed to a resolver.
    EXPECT_TRUE(HttpUrl::Parse("https://api.test/" + std::string(2000, 'a')));
    // The path alone uses up kMaxLength, so the 17 characters before it push the address over.
    EXPECT_FALSE(HttpUrl::Parse("https://api.test/" + std::string(HttpUrl::kMaxLength, 'a')));
    // 254 characters is one more than a DNS name may have, while the address as a whole is still
    // short.
    EXPECT_FALSE(HttpUrl::Parse("https://" + std::string(254, 'a') + "/"));
    EXPECT_FALSE(HttpUrl::Parse("https://" + std::string(1 << 20, 'a') + "/"));
}

TEST(HttpClientRetryAfter, DeltaSecondsAreReadAndExtremesSaturate) {
    // A number too big for long long becomes the nearest extreme instead of "no value", so a huge
    // delay still reads as huge. Text that is not wholly a number, a date included, gives nullopt,
    // which stays distinct from 0.
    const std::pair<const char*, std::optional<long long>> table[] = {
        {"30", 30},
        {" 7 ", 7},
        {"-5", -5},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"99999999999999999999999", std::numeric_limits<long long>::max()},
        {"-99999999999999999999999", std::numeric_limits<long long>::min()},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"12abc", std::nullopt},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt}};
    for (const auto& [header, want] : table)
        EXPECT_EQ(HttpClient::RetryAfterSeconds(header), want) << header;
}

// The client and the main-thread queue are reached through static calls, so their state outlives a
// test. The fixture empties the queue on both sides to keep one test's answers out of the next.
class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() {
        log::SetConsoleEnabled(false);
        MainThreadQueue::Clear();
    }
    ~HttpClientTest() override {
        // The order matters: handlers waiting in Hold are let go first, then the workers are
        // joined, and only then is the queue cleared, when nobody can add to it. Callbacks still
        // queued refer to locals of a test body that has already ended, so they must not run.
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
    // The callback writes plain locals without a lock, which works because it runs inside Drain on
    // this thread.
    HttpClient::Get(server.Url("/config"), HttpLimits{5.0f}, [&](const HttpResponse& r) {
        ++answers;
        got = r;
    });
    // Once the worker is joined its answer is already queued, so the zero below shows that it was
    // held back and not merely late.
    HttpClient::JoinAll();
    EXPECT_EQ(HttpClient::RunningCount(), 0);
    EXPECT_EQ(answers, 0) << "a worker never calls back itself";
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    ASSERT_EQ(answers, 1);
    // A 503 is a complete answer, not a transport failure: ok() is false, but status, body and
    // Retry-After all arrive.
    EXPECT_EQ(got.status, 503);
    EXPECT_FALSE(got.ok());
    EXPECT_EQ(got.body, "busy");
    EXPECT_EQ(got.retryAfter, "30");
}

TEST_F(HttpClientTest, AnUnsafeAddressIsRefusedWithoutAConnection) {
    int requests = 0;
    // The second address below names this server's real port, so a connection made despite the
    // refusal would be counted here.
    server.server.Get("/x", [&](const httplib::Request&, httplib::Response&) { ++requests; });
    log::LogCapture logs;
    int answers = 0;
    HttpResponse got;
    // Plain HTTP to anything but this machine, and an address with user information.
    for (const std::string& url :
         {std::string("http://10.0.0.1/x"),
          "http://user@127.0.0.1:" + std::to_string(server.port()) + "/x"}) {
        HttpClient::Get(url, HttpLimits{5.0f}, [&](const HttpResponse& r) {
            ++answers;
            got = r;
        });
        // No worker is started for a refused address, yet the callback still comes through the
        // queue and not from within Get.
        EXPECT_EQ(HttpClient::RunningCount(), 0) << url;
        EXPECT_FALSE(HttpClient::GetBlocking(url, HttpLimits{5.0f}).error.empty()) << url;
    }
    MainThreadQueue::Drain();
    // Two, one for each Get; the blocking calls return their error directly and queue nothing.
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
        // The handler stays here until Release, well past the client's 0.2 s deadline.
        server.Hold();
        res.set_content("late", "text/plain");
    });
    const HttpResponse posted = HttpClient::PostBlocking(server.Url("/events"), "[1,2]",
                                                         "application/json", HttpLimits{5.0f});
    EXPECT_TRUE(posted.ok()) << posted.error;
    EXPECT_EQ(received, "application/json [1,2]");

    const HttpResponse slow = HttpClient::GetBlocking(server.Url("/slow"), HttpLimits{0.2f});
    server.Release();
    EXPECT_EQ(slow.status, 0);
    EXPECT_FALSE(slow.error.empty());
}

// A server that is not HTTP at all: it accepts connections on 127.0.0.1 and runs `script` on each
// one, until the client goes away or the test ends. For what a real server library will not do
// (headers a byte at a time, headers without end).
class RawServer {
  public:
    // Step `step` (0, 1, ...) of one connection; false ends the connection.
    using Script = std::function<bool(int socket, int step)>;

    explicit RawServer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroing the address leaves the port at 0, which lets the system pick a free one;
        // getsockname reads it back for Url().
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t length = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
        // Listening starts before the thread does, so a client can connect as soon as the
        // constructor returns. The single thread serves one connection at a time.
        thread_ = std::thread([this] {
            for (;;) {
                const int s = ::accept(listener_, nullptr, nullptr);
                // A connection may be accepted just as the server stops; it is closed without
                // running the script.
                if (s < 0 || stop_) {
                    if (s >= 0) ::close(s);
                    return;
                }
                // The script does all the work, and the loop only counts its steps. stop_ is
                // looked at between steps, so a script that blocks for long delays the destructor.
                for (int step = 0; !stop_ && script_(s, step); ++step) {
                }
                ::close(s);
            }
        });
    }
    ~RawServer() {
        // The flag goes first so that a running script ends after its current step, then shutdown
        // wakes a waiting accept. The listener is closed only after the join, as the thread uses
        // it until then.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    static bool Send(int socket, std::string_view bytes) {
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the
        // test process. A partial write also counts as the end of the connection.
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

  private:
    Script script_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// `size` bytes of spaces, gzip-compressed: a few kilobytes that unpack to anything.
std::string GzipBomb(size_t size) {
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string block(1 << 20, ' ');
    std::string out;
    char buffer[1 << 16];
    // Input goes in whole 1 MiB blocks, so a size that is not a multiple is rounded up.
    for (size_t sent = 0; sent < size; sent += block.size()) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        z.avail_in = static_cast<uInt>(block.size());
        // Only the last block finishes the stream. For 2 MiB, the block at 0 gives 1 MiB, which is
        // less than 2, so no flush; the block at 1 MiB reaches 2 and finishes.
        const int flush = sent + block.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(HttpClientTest, HostileAnswersEndWithinTheDeadlineAndTheCap) {
    using namespace std::chrono_literals;
    // A body a byte every 20 ms, for ever.
    server.server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        // Chunked, so no length is announced and the client can't refuse the body from its
        // headers.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(20ms);
            return sink.write("x", 1);
        });
    });
    // A body without end, as fast as the socket takes it.
    server.server.Get("/flood", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, 'x');
            return sink.write(block.data(), block.size());
        });
    });
    // 16 MiB of spaces in about 16 KB, announced as gzip.
    const std::string bomb = GzipBomb(16u << 20);
    // Compressed, the body is far below the 1 MiB cap used below, so only its unpacked size can
    // trip it.
    ASSERT_LT(bomb.size(), 64u * 1024);
    server.server.Get("/bomb", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/json");
    });
    // The status line, then one header byte every 20 ms.
    RawServer headerTrickle([](int s, int step) {
        // The blank line that ends the headers never comes. A byte keeps arriving, so a timeout on
        // each read would never fire; the deadline has to cover the whole request.
        if (step == 0) return RawServer::Send(s, "HTTP/1.1 200 OK\r\nX-Slow: ");
        std::this_thread::sleep_for(20ms);
        return RawServer::Send(s, "a");
    });
    // Headers without end, each short, so only the count of bytes received can stop them.
    RawServer headerFlood([](int s, int step) {
        if (step == 0) return RawServer::Send(s, "HTTP/1.1 200 OK\r\n");
        // Each line is 210 bytes, so it takes about 5000 of them to reach 1 MiB.
        return RawServer::Send(s, "X-More: " + std::string(200, 'b') + "\r\n");
    });

    struct Case {
        const char* name;
        std::string url;
        HttpLimits limits;
        const char* error;
    };
    // Each case can meet only one limit. In 0.3 s a trickle delivers some 15 bytes, nowhere near
    // the cap, while the floods and the bomb have 10 s and must be stopped by size.
    const Case cases[] = {
        {"trickled body", server.Url("/trickle"), {0.3f, 1 << 20}, "no complete answer within"},
        {"trickled headers", headerTrickle.Url(), {0.3f, 1 << 20}, "no complete answer within"},
        {"flooded body", server.Url("/flood"), {10, 1 << 20}, "larger than the limit of 1048576"},
        {"flooded headers", headerFlood.Url(), {10, 1 << 20}, "larger than the limit"},
        {"gzip bomb", server.Url("/bomb"), {10, 1 << 20}, "larger than the limit of 1048576"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse r = HttpClient::GetBlocking(k.url, k.limits);
        // The trickles get 1.3 s. The others get 5 s, half their deadline, so passing shows that
        // the cap ended them.
        EXPECT_LT(SecondsSince(start), std::min(5.0, k.limits.deadlineSeconds + 1.0));
        // The status is 0 even where "200 OK" had already arrived: a refused answer reports no
        // status.
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty()) << "nothing of a refused answer is kept";
        EXPECT_NE(r.error.find(k.error), std::string::npos) << r.error;
    }
    // Under the cap a compressed answer is read whole.
    const std::string small = GzipBomb(2u << 20);
    server.server.Get("/small", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(small, "application/json");
    });
    // The cap of 4 MiB leaves room for the 2 MiB that the body unpacks to.
    const HttpResponse whole = HttpClient::GetBlocking(server.Url("/small"), {10, 4u << 20});
    EXPECT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.body, std::string(2u << 20, ' '));
}

TEST_F(HttpClientTest, CancelAllEndsRequestsInFlightAtOnceAndLaterOnesRun) {
    server.server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fine", "text/plain");
    });
    HttpResponse background;
    // The 60 s deadline is far off, so a quick end can only come from cancelling.
    HttpClient::Get(server.Url("/hang"), HttpLimits{60},
                    [&](const HttpResponse& r) { background = r; });
    // The handle and the response are shared with the uploader thread by reference; both outlive
    // it, as it is joined below.
    HttpCancel cancel;
    HttpResponse blocking;
    std::thread uploader(
        [&] { blocking = HttpClient::GetBlocking(server.Url("/hang"), HttpLimits{60}, &cancel); });
    // Gives both requests time to get under way, so that they are cancelled in flight and not
    // before they start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const auto start = std::chrono::steady_clock::now();
    cancel.Cancel();
    // Joined before CancelAll, so the blocking request must have ended through its own handle.
    uploader.join();
    HttpClient::CancelAll();
    EXPECT_TRUE(HttpClient::JoinAll(1.0f));
    EXPECT_LT(SecondsSince(start), 1.0);
    // The cancelled background request still reports through its callback, which needs a drain to
    // run.
    MainThreadQueue::Drain();
    EXPECT_EQ(blocking.error, "cancelled");
    EXPECT_EQ(background.error, "cancelled");

    // Lets the held handlers finish. The request after it shows that CancelAll touches only what
    // was running and leaves the client usable.
    server.Release();
    EXPECT_EQ(HttpClient::GetBlocking(server.Url("/ok"), HttpLimits{5}).body, "fine");
}

}  // namespace
}  // namespace ef
