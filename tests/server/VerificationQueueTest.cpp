// The queue of reports waiting for their replays to be played: its bound and the players' shares of it,
// the verdicts settled in the store (refusals logged), the reports taken up again after a restart, and the
// runs given up at shutdown, left pending.

#include "server/VerificationQueue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "platform/services/Base64.h"
#include "server/StoredReplay.h"
#include "server/store/FreshStore.h"

namespace gloom::test {
namespace {

using server::ReportStatus;
using server::ScoreReport;
using server::VerificationQueue;

constexpr const char* kBoard = "leaderboard_up";

// Accepts even scores and refuses odd ones, once the gate is open (it is, unless closed); a closed gate
// holds every run until the queue stops.
class GatedChecker final : public server::RunChecker {
public:
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    int played() const {
        std::lock_guard lock(mutex_);
        return played_;
    }

    server::Inspection inspect(const std::vector<std::string>&, const server::ScoreClaim&) const override { return {}; }
    std::optional<server::Verdict> verify(const std::vector<std::string>& parts, const server::ScoreClaim& claim,
                                          const std::atomic<bool>& stopping) const override {
        std::unique_lock lock(mutex_);
        ++played_;
        while (!open_) {
            if (stopping) return std::nullopt;
            changed_.wait_for(lock, std::chrono::milliseconds(5));
        }
        if (parts != std::vector<std::string>{"run of " + std::to_string(claim.score)}) return server::Verdict{false, "not its run"};
        if (claim.score % 2 != 0) return server::Verdict{false, "an odd score"};
        return server::Verdict{true, {}};
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int played_ = 0;
    bool open_ = true;
};

class VerificationQueueTest : public ::testing::Test {
protected:
    VerificationQueueTest() : store_(StoreKind::Sqlite), logFile_(std::tmpfile()), log_(logFile_, logFile_) {}
    ~VerificationQueueTest() override { std::fclose(logFile_); }

    std::unique_ptr<VerificationQueue> queue(VerificationQueue::Options options = {}) {
        return std::make_unique<VerificationQueue>(*store_, checker_, log_, options);
    }
    // A stored pending report of the player, its replay the stand-in the checker knows.
    ScoreReport stored(const server::Player& player, std::int64_t score) {
        const std::string replay = server::storedReplay({base64Encode("run of " + std::to_string(score))});
        return store_->addReport(player, kBoard, score, "run-" + std::to_string(++runs_), replay).report;
    }
    ReportStatus statusOf(const ScoreReport& report) {
        for (const ScoreReport& r : store_->playerReports(report.player, 100)) {
            if (r.id == report.id) return r.status;
        }
        ADD_FAILURE() << "no report " << report.id;
        return ReportStatus::Pending;
    }
    bool settleAll(VerificationQueue& q) {
        for (int i = 0; i < 2000; ++i) {
            if (q.waiting() == 0 && q.playing() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::string logText() const {
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = pread(fileno(logFile_), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

    FreshStore store_;
    std::FILE* logFile_;
    server::ServerLog log_;
    GatedChecker checker_;
    int runs_ = 0;
};

TEST_F(VerificationQueueTest, EachReportIsSettledWithItsVerdictAndRefusalsAreLogged) {
    ASSERT_TRUE(store_);
    const server::Player ann = store_->createPlayer("Ann", "hash-a");
    auto q = queue();
    const ScoreReport good = stored(ann, 420);
    const ScoreReport odd = stored(ann, 421);
    q->add(q->reserve(ann.id), good);
    q->add(q->reserve(ann.id), odd);
    ASSERT_TRUE(settleAll(*q));
    EXPECT_EQ(statusOf(good), ReportStatus::Verified);
    EXPECT_EQ(statusOf(odd), ReportStatus::Refused);
    EXPECT_EQ(store_->top(kBoard, 10, std::nullopt).rows.size(), 1u);
    const std::string log = logText();
    EXPECT_NE(log.find("gloomhop-server: refused the score 421 of player " + std::to_string(ann.id) + " on " + kBoard +
                       " (report " + std::to_string(odd.id) + "): an odd score\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("420"), std::string::npos) << log;
}

TEST_F(VerificationQueueTest, TheQueueAndEachPlayersShareOfItAreBounded) {
    ASSERT_TRUE(store_);
    const server::Player ann = store_->createPlayer("Ann", "hash-a");
    const server::Player bob = store_->createPlayer("Bob", "hash-b");
    checker_.close();
    auto q = queue({3, 2, 1});
    q->add(q->reserve(ann.id), stored(ann, 2));
    for (int i = 0; i < 200 && q->playing() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(q->playing(), 1u);  // the one being played no longer takes a place in the queue...
    VerificationQueue::Place second = q->reserve(ann.id);
    EXPECT_TRUE(second);
    EXPECT_FALSE(q->reserve(ann.id));  // ...but it is still Ann's: two are hers
    VerificationQueue::Place bobs = q->reserve(bob.id);
    VerificationQueue::Place bobsToo = q->reserve(bob.id);
    EXPECT_TRUE(bobs);
    EXPECT_TRUE(bobsToo);
    EXPECT_FALSE(q->reserve(store_->createPlayer("Cid", "hash-c").id));  // three places, all taken
    { VerificationQueue::Place givenBack = std::move(bobsToo); }
    EXPECT_TRUE(q->reserve(bob.id));  // an unfilled place is given back (and this one too, at once)
    checker_.open();
    q->add(std::move(second), stored(ann, 4));
    q->add(std::move(bobs), stored(bob, 6));
    ASSERT_TRUE(settleAll(*q));
    EXPECT_EQ(store_->pendingReports().size(), 0u);
    EXPECT_TRUE(q->reserve(ann.id));  // played reports give their share back
}

TEST_F(VerificationQueueTest, PendingReportsAreTakenUpAfterARestartAndRunsGivenUpAtShutdownStayPending) {
    ASSERT_TRUE(store_);
    const server::Player ann = store_->createPlayer("Ann", "hash-a");
    checker_.close();
    std::vector<ScoreReport> reports;
    {
        auto q = queue({10, 10, 2});
        for (int score : {10, 11, 12}) {
            reports.push_back(stored(ann, score));
            q->add(q->reserve(ann.id), reports.back());
        }
        for (int i = 0; i < 500 && checker_.played() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // stops while two runs are held
    EXPECT_EQ(store_->pendingReports().size(), 3u);
    store_.reopen();
    checker_.open();
    auto q = queue();
    EXPECT_EQ(q->resume(), 3u);
    ASSERT_TRUE(settleAll(*q));
    EXPECT_EQ(statusOf(reports[0]), ReportStatus::Verified);
    EXPECT_EQ(statusOf(reports[1]), ReportStatus::Refused);
    EXPECT_EQ(statusOf(reports[2]), ReportStatus::Verified);
}

}  // namespace
}  // namespace gloom::test
