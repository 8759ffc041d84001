#pragma once
// HttpClient: web requests (cpp-httplib underneath), never on the main thread.
//
// Get() runs the request on a worker thread and delivers the answer on the main thread through
// MainThreadQueue. Only safe endpoints are contacted (HttpUrl::IsSafeEndpoint): any other
// address is refused with a log line and answered as a failure, without a connection.
//
// Every request is bounded by its HttpLimits, whatever the server does:
//   - one deadline for the whole request (connecting, the headers and the body together), so a
//     server that trickles a byte a second cannot keep it open; the request's sockets are shut
//     down when it passes;
//   - a cap on the answer's body after decompression (a gzip bomb unpacks only up to the cap)
//     and on the bytes received in all (a flood of headers); reading stops at the cap and the
//     answer is a failure that says so.
// Only a host-name lookup cannot be interrupted: it ends when the system resolver gives up.
//
// The *Blocking calls are for code that already runs on its own thread (an uploader); they
// never log, since log captures belong to the main thread. An HttpCancel lets another thread end
// such a request early.
//
// At shutdown: CancelAll() ends every request in flight at once (as a failure), then
// JoinAll(limit) waits for the workers; a worker still stuck in a host-name lookup after the
// limit is left to finish on its own and delivers nothing.
#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

struct HttpLimits {
    float deadlineSeconds = 10;     // connect, headers and body together
    size_t maxBodyBytes = 1 << 20;  // the answer's body, after decompression
};

struct HttpResponse {
    int status = 0;  // 0 when no complete answer came
    std::string body;
    std::string error;       // why no answer came, or the refusal
    std::string retryAfter;  // the server's Retry-After header, if any
    bool ok() const { return status >= 200 && status < 300; }
};

// Shared between a blocking request and a thread that may end it; it must outlive the request.
class HttpCancel {
  public:
    void Cancel() { cancelled_.store(true); }
    bool IsCancelled() const { return cancelled_.load(); }

  private:
    std::atomic<bool> cancelled_{false};
};

class HttpClient {
  public:
    static void Get(const std::string& url, const HttpLimits& limits,
                    std::function<void(const HttpResponse&)> onMainThread);

    static HttpResponse GetBlocking(const std::string& url, const HttpLimits& limits,
                                    const HttpCancel* cancel = nullptr);
    static HttpResponse PostBlocking(const std::string& url, const std::string& body,
                                     const std::string& contentType, const HttpLimits& limits,
                                     const HttpCancel* cancel = nullptr);

    // A Retry-After header in seconds (the delta-seconds form; a negative number is read as
    // written, a number too large for 64 bits as the largest one); none when it is absent or
    // not a number (an HTTP date, which the servers we talk to do not send).
    static std::optional<long long> RetryAfterSeconds(std::string_view header);

    // Requests started by Get() and not yet joined.
    static int RunningCount();
    // Ends every request in flight now, blocking ones included; each answers as a failure.
    // Requests started afterwards run normally.
    static void CancelAll();
    // Waits for the workers of Get(), at most `limitSeconds`; answers whether all of them ended.
    // Those that did not are detached and deliver nothing.
    static bool JoinAll(float limitSeconds = std::numeric_limits<float>::infinity());
};

}  // namespace ef
