#pragma once
// One process at a time on a profile: an exclusive lock (flock) on a lock file beside the profile's
// database ("profile.db.lock"), held from construction to destruction. Each process caches the profile it
// opened, so a second one would overwrite the first's progress; it is refused instead. The kernel drops
// the lock when the process ends, however it ends, and the file is not handed to programs it starts.

#include <string>

namespace gloom {

class ProfileLock {
public:
    enum class State {
        Held,        // this object holds the lock
        InUse,       // another process (or another ProfileLock) holds it
        NotNeeded,   // an in-memory profile ("" or ":memory:")
        NoLockFile,  // the lock file cannot be made there; the profile's own fallbacks apply
    };

    explicit ProfileLock(const std::string& profilePath);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    State state() const { return state_; }
    const std::string& lockPath() const { return lockPath_; }

private:
    int fd_ = -1;
    State state_ = State::NotNeeded;
    std::string lockPath_;
};

}  // namespace gloom
