/*
 * Settles the lock's state once, in the constructor, by trying flock without waiting; after that
 * only the destructor touches the descriptor.
 */
#include "platform/services/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace gloom {

ProfileLock::ProfileLock(const std::string& profilePath) {
    if (profilePath.empty() || profilePath == ":memory:") return;
    lockPath_ = profilePath + ".lock";
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        state_ = State::NoLockFile;
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    // EWOULDBLOCK means another open descriptor has the lock. The state is chosen before close(),
    // which may overwrite errno.
    state_ = errno == EWOULDBLOCK ? State::InUse : State::NoLockFile;
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace gloom
