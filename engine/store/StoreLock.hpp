#pragma once
// StoreLock: one game per save folder. A second copy of the game writing the same store would
// wait on the first one's database lock at every save (seconds, in the frame loop) and the two
// would overwrite each other's progress; the lock file lets the second copy know at start.
//
// The lock is an advisory lock (flock) on "<file>.lock", held for the object's lifetime. The
// system drops it when the process ends however it ends (kill -9 included), so a stale lock file
// never locks a player out.
#include <filesystem>
#include <memory>
#include <string>

namespace ef {

class StoreLock {
  public:
    enum class Outcome {
        Held,         // this process holds the lock
        TakenByPeer,  // another process holds it
        Unavailable,  // the lock file cannot be made (a read-only folder): nothing to guard
    };

    // Tries once, without waiting.
    static std::unique_ptr<StoreLock> TryAcquire(const std::filesystem::path& storeFile);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::filesystem::path& file() const { return file_; }
    const std::string& detail() const { return detail_; }  // why, when not Held

  private:
    StoreLock() = default;

    Outcome outcome_ = Outcome::Unavailable;
    std::filesystem::path file_;
    std::string detail_;
    int fd_ = -1;
};

}  // namespace ef
