/*
 * Checks which line about scores a client gets, given where its scores go, whether its server
 * answers and how many reports still wait. Each row of a table fills a fresh stub client, and
 * ScoresNote::words must return the row's word, or nothing. A null client is tried last.
 */
#include <gtest/gtest.h>

#include "frontend/ScoresNote.h"
#include "platform/services/GameServices.h"
#include "support/SilentGameServices.h"

namespace gloom {
namespace {

// A client that says where its scores go and whether its server answers.
class SayingClient final : public test::SilentGameServices {
public:
    ScoresHome home = ScoresHome::None;
    bool answers = true;
    std::size_t waiting = 0;

    bool isSignedIn() const override { return true; }
    std::string playerId() const override { return "1"; }
    std::string playerName() const override { return "P"; }
    ScoresHome scoresHome() const override { return home; }
    bool reachable() const override { return answers; }
    std::size_t queuedReports() const override { return waiting; }
};

TEST(ScoresNote, SaysOnlyWhatIsTrueOfTheClientInUse) {
    struct Case {
        ScoresHome home;
        bool reachable;
        std::size_t queued;
        std::optional<Word> note;
    };
    // Reachability is decided before the queue counts: an online client that answers gets
    // ScoresOnline with 0 or with 2 reports waiting. Only when it does not answer does the queue
    // choose, 2 giving ScoresOfflineWaiting and 0 giving ScoresOffline.
    const Case cases[] = {
        {ScoresHome::ThisDevice, true, 0, Word::ScoresOnThisDevice},
        {ScoresHome::Online, true, 0, Word::ScoresOnline},
        {ScoresHome::Online, true, 2, Word::ScoresOnline},  // they are on their way
        {ScoresHome::Online, false, 2, Word::ScoresOfflineWaiting},
        {ScoresHome::Online, false, 0, Word::ScoresOffline},  // nothing waits: no promise of a sync
        {ScoresHome::None, true, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SayingClient client;
        client.home = c.home;
        client.answers = c.reachable;
        client.waiting = c.queued;
        EXPECT_EQ(ScoresNote::words(&client), c.note) << static_cast<int>(c.home) << c.reachable << c.queued;
    }
    // No client at all gives no note, the same result as a client whose home is None.
    EXPECT_EQ(ScoresNote::words(nullptr), std::nullopt);
}

}  // namespace
}  // namespace gloom
