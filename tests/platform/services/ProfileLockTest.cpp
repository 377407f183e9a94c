/*
 * Checks that a profile file has one holder at a time, first inside a single process and then
 * across a fork. Each test builds locks on paths and reads their state; a lock is given up when
 * its object is destroyed or its process dies.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/ProfileLock.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

using State = ProfileLock::State;

TEST(ProfileLock, ASecondHolderOfOneProfileIsRefusedUntilTheFirstLetsGo) {
    test::TempFolder folder;
    const std::string file = folder.file("profile.db");
    {
        ProfileLock first(file);
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_EQ(first.lockPath(), file + ".lock");
        ProfileLock second(file);
        EXPECT_EQ(second.state(), State::InUse);
        ProfileLock other(folder.file("other.db"));
        EXPECT_EQ(other.state(), State::Held);
    }
    // The scope above has ended, so the refused holder and the first one are both gone and the
    // same path can be taken again.
    ProfileLock again(file);
    EXPECT_EQ(again.state(), State::Held);
}

TEST(ProfileLock, MemoryProfilesNeedNoneAndAnUnusableFolderGivesNoLockFile) {
    EXPECT_EQ(ProfileLock("").state(), State::NotNeeded);
    EXPECT_EQ(ProfileLock(":memory:").state(), State::NotNeeded);
    EXPECT_EQ(ProfileLock("/nonexistent-folder/profile.db").state(), State::NoLockFile);
}

// Another process holds the profile: refused while it runs, free the moment it is killed (no stale lock
// left behind by kill -9).
TEST(ProfileLock, AnotherProcessHoldsItUntilItIsKilled) {
    test::TempFolder folder;
    const std::string file = folder.file("profile.db");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProfileLock held(file);
        const char state = held.state() == State::Held ? 'h' : 'x';
        // The byte goes out only after the lock was tried, so the parent's blocking read cannot
        // return too early and race for the profile.
        if (write(ready[1], &state, 1) != 1) _exit(1);
        sleep(20);  // killed long before
        // _exit skips destructors, so the child does not delete the folder it shares with the
        // parent.
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(ProfileLock(file).state(), State::InUse);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is really gone before the profile is tried again, since kill
    // only sends the signal.
    waitpid(child, &status, 0);
    EXPECT_EQ(ProfileLock(file).state(), State::Held);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace gloom
