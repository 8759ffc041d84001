#pragma once
// LocalServer: a real HTTP server (cpp-httplib) on 127.0.0.1 at a free port, answering from its
// own thread. Handlers that make a client wait call Hold(): it returns when the test lets go
// (Release, or the server's destruction), so a slow answer never outlives its test.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ef::test {

class LocalServer {
  public:
    LocalServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing to a server that is not listening yet, so a test that never sends
        // a request would leave the destructor waiting on the thread for ever.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        Release();
        server.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    // Blocks the calling handler until Release() (at most `limit`).
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, limit, [this] { return free_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }

    httplib::Server server;

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

}  // namespace ef::test
