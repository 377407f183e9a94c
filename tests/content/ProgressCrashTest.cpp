// Progress when the game is killed mid-write: a helper program completes quests or opens chests
// through the game's components, the test kills it (SIGKILL) at seeded moments and then reads the
// profile it left. A quest's reward and the book, and a chest's keys, award and count, must agree.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "core/Balances.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/TempFolder.h"
#include "progression/Quests.h"

extern char** environ;

namespace gloom {
namespace {

constexpr int kKills = 12;

struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of the child's stdout
};

Child spawnPlayer(const char* mode, const std::string& file) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = GLOOMHOP_PROGRESS_PLAYER;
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

// The child's reports, N ints each: waits for `count` of them (at most `seconds`), and after the
// kill takes whatever is left in the pipe. `last` is the latest report.
template <std::size_t N>
struct Reports {
    std::array<int, N> last{};
    int seen = 0;

    bool readOne(int fd) {
        std::array<int, N> r{};
        auto* bytes = reinterpret_cast<char*>(r.data());
        std::size_t got = 0;
        while (got < sizeof r) {
            const ssize_t n = read(fd, bytes + got, sizeof r - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        last = r;
        ++seen;
        return true;
    }
    void await(int fd, int count, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int k = 0; k < count && std::chrono::steady_clock::now() < deadline;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            if (!readOne(fd)) return;
            ++k;
        }
    }
    void drain(int fd) {
        while (readOne(fd)) {
        }
    }
};

// Starts the child on `file`, lets it report a few times, kills it at a moment drawn from `random`,
// and returns its reports.
template <std::size_t N>
Reports<N> playAndKill(const char* mode, const std::string& file, Random& random) {
    Reports<N> reports;
    Child child = spawnPlayer(mode, file);
    EXPECT_GT(child.pid, 0);
    if (child.pid <= 0) return reports;
    reports.await(child.output, 3, 20.0);
    std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 6000)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the player ended by itself with " << WEXITSTATUS(status);
    reports.drain(child.output);
    close(child.output);
    return reports;
}

std::unique_ptr<ProfileStore> reopen(const std::string& file, Log& log) {
    auto store = ProfileStore::open(file, log);
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    return store;
}

TEST(ProgressCrashTest, AKilledRunKeepsEveryQuestRewardWithItsMarkInTheBook) {
    Random random(2027);
    // 600 quests of every reward kind (a book short enough to be stored at every completion).
    Quests book;
    for (int k = 0; k < 600; ++k) book.kiva.push_back({"Q" + std::to_string(k), "", 1 + k % 3, k % 3, 0, 0.001f * k, false});
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        test::TempFolder folder;
        const std::string file = folder.file("profile.db");
        {
            Log log;
            ProfileStore::open(file, log)->setString("Quests", book.toJson());
        }
        const Reports<1> reports = playAndKill<1>("quests", file, random);
        ASSERT_GE(reports.seen, 3) << "the player did not start";

        Log log;
        auto store = reopen(file, log);
        const auto stored = Quests::parse(store->getString("Quests", ""));
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->kiva.size(), book.kiva.size());
        std::array<int, 3> paid{};
        int completed = 0;
        for (const Quest& q : stored->kiva) {
            if (!q.completed) continue;
            ++completed;
            paid[static_cast<std::size_t>(q.type)] += q.quantity;
        }
        EXPECT_GE(completed, reports.last[0]);  // every completion it reported was stored
        EXPECT_EQ(Balances::get(*store, Balances::COINS), paid[0]);
        EXPECT_EQ(Balances::get(*store, Balances::HEART), Balances::starting(Balances::HEART) + paid[1]);
        EXPECT_EQ(Balances::get(*store, Balances::CHEST), Balances::starting(Balances::CHEST) + paid[2]);
    }
}

TEST(ProgressCrashTest, AKilledChestOpeningTakesItsKeysAndChestAndPaysItsAwardOrNone) {
    Random random(1729);
    test::TempFolder folder;
    const std::string file = folder.file("profile.db");
    constexpr int kChests = 100000, kKeys = 5 * kChests;
    {
        Log log;
        auto store = ProfileStore::open(file, log);
        store->setInt("FirstTime", 1);
        store->setInt("Splash", 0);
        store->setInt(Balances::CHEST, kChests);
        store->setInt(Balances::KEYS, kKeys);
    }
    int openings = 0, coins = 0, hearts = Balances::starting(Balances::HEART);  // as stored after the last kill
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Reports<3> reports = playAndKill<3>("chests", file, random);
        ASSERT_GE(reports.seen, 3) << "the player did not start";
        // The openings of this life: the child counts from 0 each time.
        const auto [reported, reportedCoins, reportedHearts] = reports.last;

        Log log;
        auto store = reopen(file, log);
        const int opened = kChests - Balances::get(*store, Balances::CHEST);
        EXPECT_EQ(Balances::get(*store, Balances::KEYS), kKeys - 5 * opened) << "keys and chests disagree";
        const int nowCoins = Balances::get(*store, Balances::COINS);
        const int nowHearts = Balances::get(*store, Balances::HEART);
        if (opened == openings + reported) {
            EXPECT_EQ(nowCoins, reportedCoins);
            EXPECT_EQ(nowHearts, reportedHearts);
        } else {
            // Killed after an opening was stored and before it was reported: one award more, whole.
            ASSERT_EQ(opened, openings + reported + 1) << "openings lost or made up";
            const int moreCoins = nowCoins - reportedCoins, moreHearts = nowHearts - reportedHearts;
            const bool oneCoinAward = moreHearts == 0 && moreCoins >= 5 && moreCoins <= 24;
            const bool oneHeartAward = moreCoins == 0 && moreHearts >= 2 && moreHearts <= 9;
            EXPECT_TRUE(oneCoinAward || oneHeartAward) << "coins +" << moreCoins << ", hearts +" << moreHearts;
        }
        EXPECT_GE(nowCoins, coins);
        EXPECT_GE(nowHearts, hearts);
        openings = opened;
        coins = nowCoins;
        hearts = nowHearts;
    }
    EXPECT_GT(openings, 0);
}

}  // namespace
}  // namespace gloom
