// The profile when the game is killed mid-write, and when the disk fills up: a helper program writes,
// and the test opens the file afterwards.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/TempFolder.h"

extern char** environ;

namespace gloom {
namespace {

struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of the child's stdout
};

Child spawnWriter(const char* mode, const std::string& file) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = GLOOMHOP_PROFILE_WRITER;
    std::string modeArg = mode;
    std::string fileArg = file;
    char* argv[] = {program.data(), modeArg.data(), fileArg.data(), nullptr};
    Child child;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.output = fds[0];
    return child;
}

// Reads the rounds the child reported until `count` more have come or `seconds` passed; returns the last.
int readRounds(int fd, int count, double seconds, int last) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int seen = 0;
    while (seen < count && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        int round = 0;
        const ssize_t n = read(fd, &round, sizeof round);
        if (n != static_cast<ssize_t>(sizeof round)) break;
        last = round;
        ++seen;
    }
    return last;
}

int drainRounds(int fd, int last) {
    int round = 0;
    while (read(fd, &round, sizeof round) == static_cast<ssize_t>(sizeof round)) last = round;
    return last;
}

TEST(ProfileCrashTest, KilledWriterLeavesEveryKeyWithItsOldOrNewValueAndTransactionsWhole) {
    test::TempFolder folder;
    const std::string file = folder.file("profile.db");
    Random random(4242);
    int reported = 0;
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Child child = spawnWriter("loop", file);
        ASSERT_GT(child.pid, 0);
        // Let it finish a few rounds, then kill it at a point that changes from kill to kill.
        const int before = reported;
        reported = readRounds(child.output, 3, 5.0, reported);
        ASSERT_GT(reported, before) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 4000)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        reported = drainRounds(child.output, reported);
        close(child.output);

        Log log;
        auto store = ProfileStore::open(file, log);
        ASSERT_FALSE(store->inMemory());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        const int a = store->getInt("a", -1);
        const int c = store->getInt("c", -1);
        const int f = static_cast<int>(store->getFloat("f", -1.0f));
        EXPECT_GE(a, reported);  // every round it reported was on disk
        EXPECT_EQ(store->getInt("b", -1), a);
        EXPECT_EQ(store->getString("s", ""), std::to_string(a));
        // Round i writes the transaction, then c, then f: c is i or i - 1, f is c or c - 1.
        EXPECT_TRUE(c == a || c == a - 1) << "a " << a << " c " << c;
        EXPECT_TRUE(f == c || (f == c - 1 && c == a)) << "a " << a << " c " << c << " f " << f;
        reported = a;
    }
}

TEST(ProfileCrashTest, FullDiskKeepsValuesForTheSessionAndNeverHalfATransaction) {
    test::TempFolder folder;
    const std::string file = folder.file("profile.db");
    Child child = spawnWriter("fill", file);
    ASSERT_GT(child.pid, 0);
    std::string output;
    char buffer[256];
    ssize_t n;
    while ((n = read(child.output, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find("pairFailed=1 pairA=7 pairB=7"), std::string::npos) << output;

    Log log;
    auto store = ProfileStore::open(file, log);
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->getInt("before", 0), 1);
    EXPECT_EQ(store->getString("small", ""), "x");
    EXPECT_EQ(store->getInt("pairA", 0), 0);
    EXPECT_EQ(store->getInt("pairB", 0), 0);
    EXPECT_EQ(store->getString("pairBig", "absent"), "absent");
}

}  // namespace
}  // namespace gloom
