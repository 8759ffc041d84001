#include "engine/platform/HttpClient.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/platform/SocketCounters.hpp"

namespace ef {
namespace {

using Clock = std::chrono::steady_clock;

// How often a request's watch looks at its deadline, its cancellation and the bytes received.
constexpr std::chrono::milliseconds kWatchInterval{5};
// What the status line and the headers of an honest answer take at most, on top of the body cap,
// before the bytes received count as a flood (bytes).
constexpr uint64_t kHeaderAllowanceBytes = 64 * 1024;
// A deadline is kept between these (seconds), so a setting of 0 or 1e30 still means something.
constexpr double kMinDeadlineSeconds = 0.001;
constexpr double kMaxDeadlineSeconds = 24 * 60 * 60;

// Bumped by CancelAll; a request started before the bump ends. A plain atomic, so a detached
// worker may still read it while the process exits.
std::atomic<uint64_t> gCancelEpoch{0};

// Why a request was ended from outside.
enum class Abort { None, Deadline, Cancelled, TooLarge };

// The sockets of one request and what its watch decided. The watch shuts the sockets down (a
// blocked read, connect or TLS handshake then returns at once); it works on duplicates of the
// library's descriptors, so a descriptor number the library has closed and the system has
// handed out again is never touched.
struct Watch {
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    Abort abort = Abort::None;
    std::vector<int> sockets;

    void ShutDownSockets() {
        for (int s : sockets) ::shutdown(s, SHUT_RDWR);
    }
    uint64_t ReceivedBytes() const {
        uint64_t total = 0;
        for (int s : sockets) total += socket_counters::ReceivedBytes(s);
        return total;
    }
};

struct WorkerState {
    std::mutex mutex;
    std::condition_variable ended;
    std::atomic<bool> done{false};
    bool abandoned = false;  // JoinAll gave up on it: it must deliver nothing
};

struct Worker {
    std::thread thread;
    std::shared_ptr<WorkerState> state;
};

// Never destroyed: a detached worker may still look at them while the process exits.
std::mutex& WorkersMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<Worker>& Workers() {
    static auto* workers = new std::vector<Worker>;
    return *workers;
}

// Joins the workers that have already finished, so a long session does not pile them up.
void ReapFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(WorkersMutex());
        auto& all = Workers();
        for (auto it = all.begin(); it != all.end();) {
            if (it->state->done.load()) {
                finished.push_back(std::move(*it));
                it = all.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Worker& w : finished) w.thread.join();
}

double DeadlineSeconds(const HttpLimits& limits) {
    const double s = static_cast<double>(limits.deadlineSeconds);
    if (std::isnan(s)) return kMinDeadlineSeconds;
    return std::clamp(s, kMinDeadlineSeconds, kMaxDeadlineSeconds);
}

std::unique_ptr<httplib::ClientImpl> MakeClient(const HttpUrl& url) {
    // Built from the parsed host and port: the library's own address parsing (a regular
    // expression) overflows the stack on a very long address.
    if (url.scheme == "https") return std::make_unique<httplib::SSLClient>(url.host, url.port);
    return std::make_unique<httplib::ClientImpl>(url.host, url.port);
}

HttpResponse Refused(const std::string& url) {
    HttpResponse r;
    r.error = "refused: only https:// addresses (at most " + std::to_string(HttpUrl::kMaxLength) +
              " characters), or http:// to this machine, may be contacted (" + url.substr(0, 200) +
              (url.size() > 200 ? "..." : "") + ")";
    return r;
}

// One request from start to end, bounded by `limits` and ended early by `cancel`.
HttpResponse Perform(const std::string& url, httplib::Request request, const HttpLimits& limits,
                     const HttpCancel* cancel) {
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed || !parsed->IsSafeEndpoint()) return Refused(url);

    const uint64_t epoch = gCancelEpoch.load();
    const double seconds = DeadlineSeconds(limits);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    const uint64_t wireCap = static_cast<uint64_t>(limits.maxBodyBytes) + kHeaderAllowanceBytes;

    Watch watch;
    auto client = MakeClient(*parsed);
    client->set_socket_options([&watch](socket_t socket) {
        const int copy = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
        std::lock_guard lock(watch.mutex);
        if (copy >= 0) watch.sockets.push_back(copy);
        // A socket made after the request was ended (the next address of the host) ends too.
        if (watch.abort != Abort::None) ::shutdown(socket, SHUT_RDWR);
    });
    const time_t whole = static_cast<time_t>(std::floor(seconds));
    const time_t micros = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
    client->set_connection_timeout(whole, micros);
    client->set_read_timeout(whole, micros);
    client->set_write_timeout(whole, micros);
    client->set_keep_alive(false);

    std::string body;
    bool bodyTooLarge = false;
    request.path = parsed->target;
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (body.size() + length > limits.maxBodyBytes) {
            bodyTooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };

    std::thread watcher([&] {
        std::unique_lock lock(watch.mutex);
        while (!watch.done) {
            watch.wake.wait_for(lock, kWatchInterval);
            if (watch.done) break;
            if (watch.abort == Abort::None) {
                if (Clock::now() >= deadline)
                    watch.abort = Abort::Deadline;
                else if ((cancel && cancel->IsCancelled()) || gCancelEpoch.load() != epoch)
                    watch.abort = Abort::Cancelled;
                else if (watch.ReceivedBytes() > wireCap)
                    watch.abort = Abort::TooLarge;
            }
            // Again on every look: the library may be between two sockets.
            if (watch.abort != Abort::None) watch.ShutDownSockets();
        }
    });

    httplib::Response answer;
    httplib::Error error = httplib::Error::Success;
    const bool complete = client->send(request, answer, error);
    {
        std::lock_guard lock(watch.mutex);
        watch.done = true;
    }
    watch.wake.notify_all();
    watcher.join();
    client.reset();
    for (int s : watch.sockets) ::close(s);

    HttpResponse r;
    if (bodyTooLarge || watch.abort == Abort::TooLarge) {
        r.error = fmt::format("the answer is larger than the limit of {} bytes; reading stopped",
                              limits.maxBodyBytes);
    } else if (watch.abort == Abort::Deadline) {
        r.error = fmt::format("no complete answer within {} s", static_cast<float>(seconds));
    } else if (watch.abort == Abort::Cancelled) {
        r.error = "cancelled";
    } else if (!complete) {
        r.error = httplib::to_string(error);
    } else {
        r.status = answer.status;
        r.body = std::move(body);
        if (answer.has_header("Retry-After")) r.retryAfter = answer.get_header_value("Retry-After");
    }
    return r;
}

}  // namespace

HttpResponse HttpClient::GetBlocking(const std::string& url, const HttpLimits& limits,
                                     const HttpCancel* cancel) {
    httplib::Request request;
    request.method = "GET";
    return Perform(url, std::move(request), limits, cancel);
}

HttpResponse HttpClient::PostBlocking(const std::string& url, const std::string& body,
                                      const std::string& contentType, const HttpLimits& limits,
                                      const HttpCancel* cancel) {
    httplib::Request request;
    request.method = "POST";
    request.body = body;
    request.set_header("Content-Type", contentType);
    return Perform(url, std::move(request), limits, cancel);
}

std::optional<long long> HttpClient::RetryAfterSeconds(std::string_view header) {
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t'))
        header.remove_prefix(1);
    while (!header.empty() && (header.back() == ' ' || header.back() == '\t'))
        header.remove_suffix(1);
    if (header.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(header.data(), header.data() + header.size(), value);
    if (end != header.data() + header.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return header.front() == '-' ? std::numeric_limits<long long>::min()
                                     : std::numeric_limits<long long>::max();
    if (ec != std::errc()) return std::nullopt;
    return value;
}

void HttpClient::Get(const std::string& url, const HttpLimits& limits,
                     std::function<void(const HttpResponse&)> onMainThread) {
    ReapFinished();
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed || !parsed->IsSafeEndpoint()) {
        HttpResponse refused = Refused(url);
        log::Warningf("http: {}", refused.error);
        MainThreadQueue::Post([cb = std::move(onMainThread), refused] {
            if (cb) cb(refused);
        });
        return;
    }
    auto state = std::make_shared<WorkerState>();
    std::thread thread([url, limits, cb = std::move(onMainThread), state]() mutable {
        HttpResponse response = GetBlocking(url, limits);
        {
            std::lock_guard lock(state->mutex);
            if (!state->abandoned)
                MainThreadQueue::Post([cb = std::move(cb), response = std::move(response)] {
                    if (cb) cb(response);
                });
            state->done.store(true);
        }
        state->ended.notify_all();
    });
    std::lock_guard lock(WorkersMutex());
    Workers().push_back({std::move(thread), std::move(state)});
}

int HttpClient::RunningCount() {
    std::lock_guard lock(WorkersMutex());
    int n = 0;
    for (const Worker& w : Workers())
        if (!w.state->done.load()) ++n;
    return n;
}

void HttpClient::CancelAll() {
    gCancelEpoch.fetch_add(1);
}

bool HttpClient::JoinAll(float limitSeconds) {
    std::vector<Worker> all;
    {
        std::lock_guard lock(WorkersMutex());
        all.swap(Workers());
    }
    const bool bounded = std::isfinite(limitSeconds);
    const auto giveUpAt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                           bounded ? std::max(0.0f, limitSeconds) : 0.0f));
    bool allEnded = true;
    for (Worker& w : all) {
        {
            std::unique_lock lock(w.state->mutex);
            if (bounded)
                w.state->ended.wait_until(lock, giveUpAt, [&] { return w.state->done.load(); });
            else
                w.state->ended.wait(lock, [&] { return w.state->done.load(); });
            if (!w.state->done.load()) w.state->abandoned = true;
        }
        if (w.state->abandoned) {
            w.thread.detach();
            allEnded = false;
        } else {
            w.thread.join();
        }
    }
    return allEnded;
}

}  // namespace ef
