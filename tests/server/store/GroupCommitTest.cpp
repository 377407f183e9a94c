/*
 * Checks that writes from many threads are gathered into shared SQLite transactions, and that one
 * failing write does not spoil the others. The jobs insert their number into a table, so the rows
 * left at the end show which were kept, while a commit hook counts the transactions. To make
 * batches predictable, a first job blocks the writer until all the others are queued, and is then
 * let go. That job is number 0 and adds one row and one commit of its own to the totals.
 */
#include "server/store/GroupCommit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/services/TempFolder.h"
#include "server/store/Store.h"

namespace gloom::test {
namespace {

using server::GroupCommit;
using server::SqliteConnection;
using server::StoreError;

class GroupCommitTest : public ::testing::Test {
protected:
    GroupCommitTest() : db_(SqliteConnection::open(folder_.file("jobs.db"))) {
        // The table has to exist before the insert can be prepared. Both come before the hook is
        // set, so creating the table is not counted as a commit.
        db_.exec("CREATE TABLE done (job INTEGER NOT NULL)");
        insert_ = db_.prepare("INSERT INTO done (job) VALUES (?1)");
        sqlite3_commit_hook(
            db_.handle(),
            [](void* commits) {
                // SQLite calls this for each commit. Returning 0 lets the commit go on; any other
                // value would turn it into a rollback.
                ++*static_cast<std::atomic<int>*>(commits);
                return 0;
            },
            &commits_);
    }

    GroupCommit::Job insertJob(int job, bool fails = false) {
        // All jobs use the one prepared insert, which relies on the writer running them one at a
        // time. A failing job throws after its row is written, so there is something to undo, and
        // after the reset, so the next job finds the statement ready.
        return {[this, job, fails] {
                    insert_.bindInt(1, job);
                    insert_.step();
                    insert_.reset();
                    if (fails) throw StoreError("job " + std::to_string(job) + " fails");
                },
                {}};
    }

    std::vector<int> doneJobs() {
        std::vector<int> jobs;
        SqliteStatement select = db_.prepare("SELECT job FROM done ORDER BY job");
        while (select.step() == SQLITE_ROW) jobs.push_back(static_cast<int>(select.columnInt(0)));
        return jobs;
    }

    // Runs `jobs` together in one batch: a first job (job 0) holds the writer until all of them wait.
    void runTogether(GroupCommit& writer, std::vector<GroupCommit::Job> jobs, std::vector<int>& failed) {
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        GroupCommit::Job hold = insertJob(0);
        // The original write is copied into the lambda before it is replaced. Calling hold.write
        // from inside would make the lambda call itself.
        hold.write = [&, insert = hold.write] {
            insert();
            entered = true;
            while (!release) std::this_thread::yield();
        };
        std::thread holder([&] { writer.run(std::move(hold)); });
        while (!entered) std::this_thread::yield();
        // Sized before the threads start, and made of ints because they write to it without a
        // lock: separate ints may be written at the same time, while the packed bits of a
        // vector<bool> may not.
        failed.assign(jobs.size(), 0);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            threads.emplace_back([&, i] {
                try {
                    writer.run(std::move(jobs[i]));
                } catch (const StoreError&) {
                    failed[i] = 1;
                }
            });
        }
        while (writer.waiting() != jobs.size()) std::this_thread::yield();
        // Released only once the writer reports all jobs as waiting. Earlier, some could miss the
        // batch and the commit counts would vary from run to run.
        release = true;
        holder.join();
        for (auto& t : threads) t.join();
    }

    TempFolder folder_;
    SqliteConnection db_;
    SqliteStatement insert_;
    std::atomic<int> commits_{0};
};

TEST_F(GroupCommitTest, JobsWaitingTogetherShareOneCommit) {
    GroupCommit writer(db_, 64);
    std::vector<GroupCommit::Job> jobs;
    for (int i = 1; i <= 20; ++i) jobs.push_back(insertJob(i));
    std::vector<int> failed;  // 1 for each job that failed
    runTogether(writer, std::move(jobs), failed);
    EXPECT_EQ(commits_.load(), 2);  // the holding job's batch, then all twenty in one
    EXPECT_EQ(doneJobs().size(), 21u);
}

TEST_F(GroupCommitTest, ABatchIsNoLargerThanItsLimit) {
    GroupCommit writer(db_, 8);
    std::vector<GroupCommit::Job> jobs;
    for (int i = 1; i <= 20; ++i) jobs.push_back(insertJob(i));
    std::vector<int> failed;  // 1 for each job that failed
    runTogether(writer, std::move(jobs), failed);
    // The 1 is job 0, which was already running alone when the others queued up, so its batch
    // takes none of the twenty.
    EXPECT_EQ(commits_.load(), 1 + 3);  // 8 + 8 + 4
    EXPECT_EQ(doneJobs().size(), 21u);
}

TEST_F(GroupCommitTest, AFailingJobIsUndoneAloneAndItsCallerTold) {
    GroupCommit writer(db_, 64);
    std::vector<GroupCommit::Job> jobs;
    jobs.push_back(insertJob(1));
    jobs.push_back(insertJob(2, true));
    jobs.push_back(insertJob(3));
    std::vector<int> failed;  // 1 for each job that failed
    runTogether(writer, std::move(jobs), failed);
    // Positions follow the order of the jobs, so the 1 in the middle is job 2: the error reaches
    // the thread that brought the job and no other.
    EXPECT_EQ(failed, (std::vector<int>{0, 1, 0}));
    // Job 2 had inserted its row before it threw, and that row is gone, while jobs 1 and 3 from
    // the same batch are kept. The 0 is the holding job.
    EXPECT_EQ(doneJobs(), (std::vector<int>{0, 1, 3}));
}

TEST_F(GroupCommitTest, AfterCommitRunsOnlyForCommittedJobs) {
    GroupCommit writer(db_, 64);
    std::vector<int> after;
    for (int job : {1, 2}) {
        GroupCommit::Job j = insertJob(job, job == 2);
        j.afterCommit = [&after, job] { after.push_back(job); };
        try {
            // Run from this thread one after the other, so each job is a batch of its own. The
            // list is read without a lock afterwards, which relies on afterCommit having run by
            // the time run() returns.
            writer.run(std::move(j));
        } catch (const StoreError&) {
        }
    }
    EXPECT_EQ(after, (std::vector<int>{1}));
}

}  // namespace
}  // namespace gloom::test
