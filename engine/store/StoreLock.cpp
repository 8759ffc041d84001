/*
 * Takes a non-blocking exclusive flock on a file beside the store and keeps the descriptor open in
 * the returned object, whose destructor closes it and so drops the lock.
 */
#include "engine/store/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ef {

// Does not return null: a failed attempt yields an object whose outcome and detail tell the
// reason.
std::unique_ptr<StoreLock> StoreLock::TryAcquire(const std::filesystem::path& storeFile) {
    std::unique_ptr<StoreLock> lock(new StoreLock);
    lock->file_ = storeFile;
    lock->file_ += ".lock";
    lock->fd_ = ::open(lock->file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock->fd_ < 0) {
        lock->detail_ = std::strerror(errno);
        return lock;
    }
    if (::flock(lock->fd_, LOCK_EX | LOCK_NB) == 0) {
        lock->outcome_ = Outcome::Held;
    } else if (errno == EWOULDBLOCK) {
        lock->outcome_ = Outcome::TakenByPeer;
        lock->detail_ = "another copy of the game is using this save folder";
    } else {
        lock->detail_ = std::strerror(errno);
    }
    return lock;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace ef
