/*
 * Exercises the SQLite-backed profile store on real files: typed reads and writes, transactions,
 * the listing of entries, and what opening does with damaged or unusable paths. The fixture gives
 * each test its own folder, profile path and log. Tests write through one store, then check the
 * result through the same store, through a second store opened after the first is closed, or
 * through a separate SQLite connection that sees only committed data. The log is part of the
 * contract: ordinary use must leave it empty, while recovery must leave exactly one matching
 * warning.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

namespace fs = std::filesystem;

// Counts matching warning lines, not occurrences: the condition adds 1 or 0 for each line, so a
// line that holds the part twice still counts once. Lines of other levels are skipped even when
// their text matches.
int warningsContaining(const Log& log, const std::string& part) {
    int n = 0;
    for (const LogLine& line : log.lines())
        n += line.level == LogLevel::Warning && line.text.find(part) != std::string::npos;
    return n;
}

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string, so a comparison with known content fails instead of throwing.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What another connection sees in the file: the committed value of a key's ivalue, or -1.
long long committedInt(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    long long result = -1;
    // Opening read-only without the create flag means that this check cannot make or alter the
    // profile it inspects.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ivalue FROM profile WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A key without a row yields no SQLITE_ROW and leaves the result at -1, so tests that use
        // this helper must not store -1 as a real value.
        if (sqlite3_step(s) == SQLITE_ROW) result = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    // This stands outside the condition because SQLite can hand back a handle even when opening
    // fails, and that handle has to be closed too. Closing a null handle does nothing.
    sqlite3_close(db);
    return result;
}

// Members are initialised in the order they are declared, so the folder must stay above the path
// built from it. A store opened in a test body is a local there and is closed before the fixture
// removes the folder.
class ProfileStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<ProfileStore> open() { return ProfileStore::open(file, log); }

    test::TempFolder folder;
    std::string file = folder.file("profile.db");
    Log log;
};

TEST_F(ProfileStoreTest, FreshProfileReadsEachCallersDefault) {
    auto store = open();
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), file);
    EXPECT_EQ(store->getInt("Keys", 5), 5);
    // Asking again with another default shows that the first read did not store its default as the
    // value; the empty entries below confirm it.
    EXPECT_EQ(store->getInt("Keys", 0), 0);
    EXPECT_EQ(store->getFloat("Force", 3.5f), 3.5f);
    EXPECT_EQ(store->getFloat("Force", 3.6f), 3.6f);
    EXPECT_EQ(store->getString("Quests", "{'kiva':[]}"), "{'kiva':[]}");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProfileStoreTest, ValuesOfEveryKindSurviveReopeningExactly) {
    // A NaN with chosen payload bits shows whether the store keeps the exact bit pattern or merely
    // some NaN.
    const float nanWithPayload = std::bit_cast<float>(0x7fc12345u);
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       95.6f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       nanWithPayload};
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const std::vector<std::string> strings = {"",
                                              "ch/(1.50, 20.00, 2.00)\n",
                                              "it's \"quoted\"",
                                              "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80",
                                              std::string("nul\0inside", 10),
                                              "'); DROP TABLE profile; --"};
    {
        // The inner scope closes this store before the next one opens, so the values below come
        // from the file and not from this store's memory.
        auto store = open();
        for (std::size_t i = 0; i < floats.size(); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) store->setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store->setString(strings[i] + "#key", strings[i]);
    }
    auto store = open();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Bits are compared because float equality would be wrong both ways here: NaN differs from
        // itself, and -0.0 equals 0.0. The default 7.0 is not in the list, so a lost value cannot
        // pass as a stored one.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i), 7), ints[i]);
    for (const std::string& s : strings) EXPECT_EQ(store->getString(s + "#key", "?"), s);
    EXPECT_EQ(store->entries().size(), floats.size() + ints.size() + strings.size());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProfileStoreTest, KeyReadAsAnotherKindGivesTheDefaultAndRewritingChangesItsKind) {
    auto store = open();
    store->setInt("Multi", 1);
    // A read of the wrong kind converts nothing: the stored int 1 is not given as 1.0 or as text,
    // and the failed reads leave it in place.
    EXPECT_EQ(store->getFloat("Multi", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("Multi", "d"), "d");
    EXPECT_EQ(store->getInt("Multi", 0), 1);

    store->setString("Multi", "on");
    EXPECT_EQ(store->getInt("Multi", 0), 0);
    // Reset comes first because a plain assignment would run open() while the old store still
    // exists. The reopened store must know only the new kind, with no trace of the earlier int.
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("Multi", 9), 9);
    EXPECT_EQ(store->getString("Multi", ""), "on");
}

TEST_F(ProfileStoreTest, EntriesAreSortedByKeyWithValuesAsText) {
    auto store = open();
    store->setString("Day", "2026-12-23");
    store->setFloat("MaxHeight", 95.6f);
    store->setInt("Coins", -3);
    store->setFloat("Force", 3.5f);
    // The keys were written as Day, MaxHeight, Coins, Force, so this order can only come from
    // sorting. The float 95.6f is listed as 95.6 and not with the extra digits of its nearest
    // binary value.
    const std::vector<ProfileEntry> expected = {{"Coins", ProfileKind::Int, "-3"},
                                                {"Day", ProfileKind::String, "2026-12-23"},
                                                {"Force", ProfileKind::Float, "3.5"},
                                                {"MaxHeight", ProfileKind::Float, "95.6"}};
    EXPECT_EQ(store->entries(), expected);
}

// Every float the store holds reads back from its entry's text as itself, the tiny and the huge, the
// infinities and NaN included; text that is no number reads as 0 instead of throwing.
TEST_F(ProfileStoreTest, EntryNumbersReadBackEveryStoredValueWithoutThrowing) {
    auto store = open();
    const float floats[] = {std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),        std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),  std::numeric_limits<float>::quiet_NaN(),
                            -0.0f,                                    95.6f};
    const int ints[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0};
    for (float f : floats) {
        store->setFloat("F", f);
        // The same key is rewritten in each round, so the store holds a single entry and front()
        // is the value just written.
        const ProfileEntry e = store->entries().front();
        SCOPED_TRACE(e.value);
        // For NaN only its being NaN is checked after the trip through text, not its bits; the
        // other values must match bit for bit, the sign of -0.0 included.
        if (std::isnan(f)) {
            EXPECT_TRUE(std::isnan(e.floatValue()));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(e.floatValue()), std::bit_cast<std::uint32_t>(f));
        }
    }
    for (int i : ints) {
        store->setInt("F", i);
        EXPECT_EQ(store->entries().front().intValue(), i);
    }
    // The whole text has to be a number in range: 12x gives 0 and not 12, and 1e39 is above the
    // largest float, about 3.4e38, so it gives 0 and not infinity. As an int, 1e39 is 0 too, not
    // the leading 1.
    for (const char* text : {"", "1e39", "abc", "12x"}) {
        const ProfileEntry e{"K", ProfileKind::Float, text};
        EXPECT_EQ(e.floatValue(), 0.0f) << text;
        EXPECT_EQ(e.intValue(), 0) << text;
    }
    // Twenty digits overflow an int; the result is 0, not a value clamped to the largest int.
    EXPECT_EQ((ProfileEntry{"K", ProfileKind::Int, "99999999999999999999"}.intValue()), 0);
}

TEST_F(ProfileStoreTest, EveryPlainWriteIsCommittedWhenItReturns) {
    auto store = open();
    store->setInt("Coins", 12);
    // The store is still open here, so a write held back until closing would show up as -1, or as
    // the old 12 after the second write.
    EXPECT_EQ(committedInt(file, "Coins"), 12);
    store->setInt("Coins", 13);
    EXPECT_EQ(committedInt(file, "Coins"), 13);
}

TEST_F(ProfileStoreTest, TransactionCommitsItsWritesTogetherAndNestedCallsJoinIt) {
    auto store = open();
    store->transaction([&] {
        store->setInt("Coins", 10);
        // The inner call must not commit when it returns. If it did, the other connection would
        // see Keys as 3 while the outer transaction is still running.
        store->transaction([&] { store->setInt("Keys", 3); });
        // Neither the outer nor the joined inner write is visible to others before the end.
        EXPECT_EQ(committedInt(file, "Coins"), -1);
        EXPECT_EQ(committedInt(file, "Keys"), -1);
        EXPECT_EQ(store->getInt("Keys", 0), 3);  // but they read back at once
    });
    EXPECT_EQ(committedInt(file, "Coins"), 10);
    EXPECT_EQ(committedInt(file, "Keys"), 3);
}

TEST_F(ProfileStoreTest, ThrowingTransactionUndoesItsWritesInMemoryAndOnDiskAndRethrows) {
    auto store = open();
    store->setInt("Coins", 5);
    store->setString("Day", "monday");
    // Covers the three things an undo has to restore. Coins goes 5, 6, 7 and must return to 5, the
    // value before the transaction, not to 6, the value before the last write. Chest had no entry
    // and must vanish again, and Day must get back both its text and its kind.
    EXPECT_THROW(store->transaction([&] {
        store->setInt("Coins", 6);
        store->setInt("Coins", 7);
        store->setInt("Chest", 1);     // absent before
        store->setFloat("Day", 1.0f);  // another kind
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("Coins", 0), 5);
    EXPECT_EQ(store->getInt("Chest", -1), -1);
    EXPECT_EQ(store->getString("Day", ""), "monday");
    // Only Coins and Day remain; an undone Chest left behind with some empty value would make this
    // 3.
    EXPECT_EQ(store->entries().size(), 2u);

    store->setInt("Keys", 1);  // the store goes on working after the rollback
    store.reset();
    // The checks are repeated on a new store because the first round could pass on restored memory
    // alone while the file kept the undone writes.
    store = open();
    EXPECT_EQ(store->getInt("Coins", 0), 5);
    EXPECT_EQ(store->getInt("Chest", -1), -1);
    EXPECT_EQ(store->getString("Day", ""), "monday");
    EXPECT_EQ(store->getInt("Keys", 0), 1);
}

TEST_F(ProfileStoreTest, InnerTransactionThatThrowsIsUndoneAloneWhenTheOuterCatches) {
    auto store = open();
    store->transaction([&] {
        store->setInt("Coins", 1);
        // The exception is caught inside the outer transaction, so the outer one ends normally and
        // commits. Undoing the inner one takes Coins from 2 back to 1, the outer's own uncommitted
        // write, and removes Heart.
        try {
            store->transaction([&] {
                store->setInt("Coins", 2);
                store->setInt("Heart", 4);
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store->getInt("Coins", 0), 1);
        store->setInt("Keys", 5);
    });
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("Coins", 0), 1);
    EXPECT_EQ(store->getInt("Heart", -1), -1);
    EXPECT_EQ(store->getInt("Keys", 0), 5);
}

TEST_F(ProfileStoreTest, MemoryProfileWorksLikeAFileOne) {
    for (const std::string path : {"", ":memory:"}) {
        auto store = ProfileStore::open(path, log);
        EXPECT_TRUE(store->inMemory());
        EXPECT_EQ(store->path(), "");
        store->setInt("Coins", 3);
        EXPECT_THROW(store->transaction([&] {
            store->setInt("Coins", 4);
            throw std::logic_error("x");
        }),
                     std::logic_error);
        EXPECT_EQ(store->getInt("Coins", 0), 3);
    }
    // Memory was asked for here, so it is no fallback and must not be reported as one.
    EXPECT_TRUE(log.lines().empty());
}

// A damaged file is kept under a new name, never deleted, and the game starts on a fresh profile.
TEST_F(ProfileStoreTest, DamagedFileIsMovedAsideAndAFreshProfileStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const std::string& path) {
             // The fixed seed gives the same bytes in every run. The upper bound is exclusive, so
             // the draws cover 0 to 255.
             Random random(20261223);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random.range(0, 256));
             std::ofstream(path, std::ios::binary) << bytes;
         }},
        {"a database of another layout",
         [](const std::string& path) {
             // This file is a sound SQLite database, so opening it succeeds; what is wrong is its
             // profile table, which has a single name column and no key or ivalue.
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE profile (name TEXT); INSERT INTO profile VALUES ('x')", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a profile with a page overwritten",
         [](const std::string& path) {
             {
                 Log quiet;
                 auto store = ProfileStore::open(path, quiet);
                 store->transaction([&] {
                     // The values alone take 400 * 40 = 16000 bytes, so the file reaches past the
                     // 12288 bytes where the overwriting below ends. The inner scope closes the
                     // store before the file is changed behind it.
                     for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
                 });
             }
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             // Overwrites bytes 8192 to 12287 and leaves the start of the file intact, so the
             // SQLite header still looks right and the damage has to be found further in.
             f.seekp(4096 * 2);
             Random random(7);
             for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(random.range(0, 256)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const std::string path = place.file("profile.db");
        c.damage(path);
        // Taken before the store opens the path, as the fresh profile will then stand in its
        // place. The log is cleared so that warnings from the previous case are not counted.
        const std::string damagedBytes = readBytes(path);
        log.clear();

        auto store = ProfileStore::open(path, log);
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->path(), path);
        EXPECT_EQ(warningsContaining(log, "Profile at " + path + " is damaged"), 1);
        EXPECT_EQ(warningsContaining(log, "moved it to " + path + ".damaged-1"), 1);
        // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
        EXPECT_TRUE(readBytes(path + ".damaged-1") == damagedBytes) << "the damaged file was changed";
        EXPECT_TRUE(store->entries().empty());
        store->setInt("Coins", 4);
        store.reset();
        // The replacement must be a lasting profile on disk and must not be taken for damaged when
        // it is opened again.
        store = ProfileStore::open(path, log);
        EXPECT_EQ(store->getInt("Coins", 0), 4);
    }
}

TEST_F(ProfileStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    for (int round = 1; round <= 2; ++round) {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before open() runs. In round 2 it truncates the fresh profile that round 1 left at the
        // same path, which forces a second move to a new number.
        std::ofstream(file, std::ios::binary) << "not a database, round " << round << std::string(600, '#');
        auto store = open();
        EXPECT_FALSE(store->inMemory());
    }
    EXPECT_NE(readBytes(file + ".damaged-1").find("round 1"), std::string::npos);
    EXPECT_NE(readBytes(file + ".damaged-2").find("round 2"), std::string::npos);
}

TEST_F(ProfileStoreTest, UnusableLocationFallsBackToMemoryWithAWarning) {
    std::ofstream(folder.file("plain-file")) << "x";
    // Three ways a path can fail: it is itself a folder, its parent is a plain file, or its parent
    // does not exist.
    const std::vector<std::string> paths = {folder.path(), folder.file("plain-file/profile.db"),
                                            folder.file("missing-folder/profile.db")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        log.clear();
        auto store = ProfileStore::open(path, log);
        EXPECT_TRUE(store->inMemory());
        EXPECT_EQ(warningsContaining(log, "Profile at " + path + " cannot be used"), 1);
        store->setInt("Coins", 2);
        EXPECT_EQ(store->getInt("Coins", 0), 2);
    }
    // An unusable path is not treated as a damaged profile: the folder and the plain file must
    // stay where they are, unchanged.
    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_EQ(readBytes(folder.file("plain-file")), "x");
}

}  // namespace
}  // namespace gloom
