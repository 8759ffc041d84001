#pragma once
// HttpClient: web requests (cpp-httplib underneath), never on the main thread.
//
// Get() runs the request on a worker thread and delivers the answer on the main thread through
// MainThreadQueue. Only safe endpoints are contacted (HttpUrl::IsSafeEndpoint): any other
// address is refused with a log line and answered as a failure, without a connection.
// The timeout (seconds) bounds the connection and every read and write; an answer that is not
// complete in time is a failure.
//
// The *Blocking calls are for code that already runs on its own thread (an uploader); they
// never log, since log captures belong to the main thread.
//
// JoinAll() waits for every worker (at most one timeout each); call it at shutdown, before
// anything a pending answer might touch is destroyed.
#include <functional>
#include <string>

namespace ef {

struct HttpResponse {
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string error;       // why no answer came, or the refusal
    std::string retryAfter;  // the server's Retry-After header, if any
    bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
  public:
    static void Get(const std::string& url, float timeoutSeconds,
                    std::function<void(const HttpResponse&)> onMainThread);

    static HttpResponse GetBlocking(const std::string& url, float timeoutSeconds);
    static HttpResponse PostBlocking(const std::string& url, const std::string& body,
                                     const std::string& contentType, float timeoutSeconds);

    // Requests started by Get() and not yet joined.
    static int RunningCount();
    static void JoinAll();
};

}  // namespace ef
