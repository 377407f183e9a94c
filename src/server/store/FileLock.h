#pragma once
// An exclusive lock on a file held for the object's life (flock), so that two processes cannot both
// believe a resource is theirs alone. Released when it goes, or when the process ends in any way.

#include <string>

namespace gloom::server {

class FileLock {
public:
    // Takes the lock on `path` (creating the file); throws StoreError naming `what` when another process
    // holds it or the file cannot be made.
    FileLock(const std::string& path, const std::string& what);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace gloom::server
