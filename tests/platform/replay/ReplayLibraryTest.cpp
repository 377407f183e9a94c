/*
 * Checks that the library holds on to the highest run and the three newest ones, in a folder or in
 * memory, and that a bad index does not stop it. Runs go in through keep; entries give their
 * listed heights, while best and recent fetch the replays themselves. Opening a second library on
 * the same folder stands for the next launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/replay/ReplayLibrary.h"
#include "platform/services/Log.h"

namespace gloom {
namespace {

// Makes the shortest useful run: the height is the y of the second track point, which is where the
// tests expect heightOf to find it.
Replay runOf(float height) {
    Replay r;
    r.start.scene = "gameE0";
    r.frames.push_back({1.0f / 60, {}});
    r.track = {{0, {0, 0}}, {0.1f, {0.5f, height}}};
    return r;
}

// Picks a random name under the temporary directory without creating it, and removes whatever is
// there at the end. Declare it before any library that uses it, so the library is gone before its
// files are.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("replays-" + std::to_string(std::random_device{}()));
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST(ReplayLibrary, KeepsTheBestRunAndTheLastThreeAcrossSessions) {
    for (bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "in a folder" : "in memory");
        Folder folder;
        Log log;
        {
            ReplayLibrary library(onDisk ? folder.path : std::filesystem::path(), log);
            // The best run comes second, so three later runs push it out of the recent list: 30,
            // 60 and 80 remain there, and 120 survives only as the best.
            const float heights[] = {40, 120, 80, 60, 30};
            for (float h : heights) library.keep(runOf(h), h);
            ASSERT_TRUE(library.bestEntry());
            EXPECT_FLOAT_EQ(library.bestEntry()->height, 120);
            ASSERT_EQ(library.recentEntries().size(), 3u);
            const float newestFirst[] = {30, 60, 80};
            for (int k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(library.recentEntries()[static_cast<std::size_t>(k)].height, newestFirst[k]);
                auto replay = library.recent(k);
                ASSERT_TRUE(replay) << k;
                EXPECT_FLOAT_EQ(ReplayLibrary::heightOf(*replay), newestFirst[k]);
            }
            EXPECT_FLOAT_EQ(ReplayLibrary::heightOf(*library.best()), 120);
        }
        if (!onDisk) continue;
        ReplayLibrary again(folder.path, log);  // the next launch finds them
        ASSERT_TRUE(again.best());
        EXPECT_FLOAT_EQ(ReplayLibrary::heightOf(*again.best()), 120);
        EXPECT_EQ(again.recentEntries().size(), 3u);
        EXPECT_FALSE(std::filesystem::exists(folder.path / "last3.ghr"));
    }
}

TEST(ReplayLibrary, ADamagedOrForeignIndexNamesNothingOutsideTheFolder) {
    Folder folder;
    Log log;
    std::filesystem::create_directories(folder.path);
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // library reads it.
        std::ofstream(folder.path / "index.json")
            << R"({"best":{"file":"../../etc/passwd","height":9},"recent":[{"file":"last0.ghr","height":3}]})";
    }
    ReplayLibrary library(folder.path, log);
    // The entry is dropped for its path alone; the recent entry beside it, with a plain file name,
    // is kept.
    EXPECT_FALSE(library.bestEntry());
    EXPECT_EQ(library.recentEntries().size(), 1u);
    EXPECT_FALSE(library.recent(0));  // named, but not there: read as none, with a warning
    { std::ofstream(folder.path / "index.json") << "not json"; }
    ReplayLibrary damaged(folder.path, log);
    EXPECT_FALSE(damaged.bestEntry());
    damaged.keep(runOf(10), 10);  // and it goes on keeping runs
    EXPECT_TRUE(ReplayLibrary(folder.path, log).best());
    // Fields of the wrong kind are read as absent, not thrown at the game's start.
    {
        std::ofstream(folder.path / "index.json")
            << R"({"best":{"file":"best.ghr","height":"high","version":7},"recent":[{"file":"last0.ghr","height":[]}]})";
    }
    ReplayLibrary odd(folder.path, log);
    // The entry itself stays, since its file name is valid; only its unreadable fields fall back
    // to zero and empty text.
    ASSERT_TRUE(odd.bestEntry());
    EXPECT_EQ(odd.bestEntry()->height, 0.0f);
    EXPECT_EQ(odd.bestEntry()->version, "");
}

}  // namespace
}  // namespace gloom
