#include "engine/platform/HttpClient.hpp"

#include <httplib.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"

namespace ef {
namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

std::mutex& WorkersMutex() {
    static std::mutex m;
    return m;
}
std::vector<Worker>& Workers() {
    static std::vector<Worker> workers;
    return workers;
}

// Joins the workers that have already finished, so a long session does not pile them up.
void ReapFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(WorkersMutex());
        auto& all = Workers();
        for (auto it = all.begin(); it != all.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(*it));
                it = all.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Worker& w : finished) w.thread.join();
}

void ApplyTimeouts(httplib::Client& client, float seconds) {
    const double s = std::max(0.001, static_cast<double>(seconds));
    const time_t whole = static_cast<time_t>(std::floor(s));
    const time_t micros = static_cast<time_t>((s - static_cast<double>(whole)) * 1e6);
    client.set_connection_timeout(whole, micros);
    client.set_read_timeout(whole, micros);
    client.set_write_timeout(whole, micros);
}

HttpResponse FromResult(const httplib::Result& result) {
    HttpResponse r;
    if (!result) {
        r.error = httplib::to_string(result.error());
        return r;
    }
    r.status = result->status;
    r.body = result->body;
    if (result->has_header("Retry-After")) r.retryAfter = result->get_header_value("Retry-After");
    return r;
}

HttpResponse Refused(const std::string& url) {
    HttpResponse r;
    r.error = "refused: only https:// addresses, or http:// to this machine, may be contacted (" +
              url + ")";
    return r;
}

}  // namespace

HttpResponse HttpClient::GetBlocking(const std::string& url, float timeoutSeconds) {
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed || !parsed->IsSafeEndpoint()) return Refused(url);
    httplib::Client client(parsed->Origin());
    ApplyTimeouts(client, timeoutSeconds);
    return FromResult(client.Get(parsed->target.c_str()));
}

HttpResponse HttpClient::PostBlocking(const std::string& url, const std::string& body,
                                      const std::string& contentType, float timeoutSeconds) {
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed || !parsed->IsSafeEndpoint()) return Refused(url);
    httplib::Client client(parsed->Origin());
    ApplyTimeouts(client, timeoutSeconds);
    return FromResult(client.Post(parsed->target.c_str(), body, contentType.c_str()));
}

void HttpClient::Get(const std::string& url, float timeoutSeconds,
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
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([url, timeoutSeconds, cb = std::move(onMainThread), done]() mutable {
        HttpResponse response = GetBlocking(url, timeoutSeconds);
        MainThreadQueue::Post([cb = std::move(cb), response = std::move(response)] {
            if (cb) cb(response);
        });
        done->store(true);
    });
    std::lock_guard lock(WorkersMutex());
    Workers().push_back({std::move(thread), std::move(done)});
}

int HttpClient::RunningCount() {
    std::lock_guard lock(WorkersMutex());
    int n = 0;
    for (const Worker& w : Workers())
        if (!w.done->load()) ++n;
    return n;
}

void HttpClient::JoinAll() {
    std::vector<Worker> all;
    {
        std::lock_guard lock(WorkersMutex());
        all.swap(Workers());
    }
    for (Worker& w : all) w.thread.join();
}

}  // namespace ef
