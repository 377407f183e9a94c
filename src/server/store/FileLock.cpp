/*
 * Holds a flock lock through an open descriptor; the file stays on disk afterwards, since its
 * existence alone locks nothing.
 */
#include "server/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/store/Store.h"

namespace gloom::server {

FileLock::FileLock(const std::string& path, const std::string& what) {
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and the lock with
    // it.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw StoreError("cannot make the lock file " + path + ": " + std::strerror(errno));
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        close(fd_);
        fd_ = -1;
        throw StoreError("another gloomhop-server uses " + what);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace gloom::server
