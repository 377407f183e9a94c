#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/routine/RoutineScheduler.h"

namespace gloom {
namespace {

struct Clock {
    RoutineScheduler scheduler;
    std::uint64_t frame = 0;
    double scaled = 0, real = 0;
    // One frame: timed and frame waits, then the end of the frame.
    void frameStep(double scaledDt, double realDt) {
        ++frame;
        scaled += scaledDt;
        real += realDt;
        scheduler.beginFrame(frame, scaled, real);
        scheduler.resumeFrame();
        scheduler.resumeEndOfFrame();
    }
};

Routine record(std::vector<std::string>& out, std::string name) {
    out.push_back(name + ":start");
    co_await nextFrame();
    out.push_back(name + ":frame");
    co_await endOfFrame();
    out.push_back(name + ":end");
}

TEST(Routine, StartsEagerlyAndResumesAtEachWaitPoint) {
    Clock c;
    std::vector<std::string> log;
    c.scheduler.start(record(log, "a"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    c.frameStep(0.02, 0.02);
    // Next frame resumes in the frame phase, then the end-of-frame wait in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:frame", "a:end"}));
    EXPECT_EQ(c.scheduler.count(), 0u);
}

TEST(Routine, NotStartedRoutineDoesNothing) {
    std::vector<std::string> log;
    { Routine r = record(log, "idle"); }
    EXPECT_TRUE(log.empty());
}

Routine waitScaled(int& done, float s) {
    co_await waitSeconds(s);
    ++done;
}
Routine waitReal(int& done, float s) {
    co_await waitRealSeconds(s);
    ++done;
}

TEST(Routine, ScaledWaitsStopUnderTimeScaleZeroRealWaitsGoOn) {
    Clock c;
    int scaled = 0, real = 0;
    c.scheduler.start(waitScaled(scaled, 2), nullptr);
    c.scheduler.start(waitReal(real, 2), nullptr);
    for (int i = 0; i < 200; ++i) c.frameStep(0.0, 0.02);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    for (int i = 0; i < 101; ++i) c.frameStep(0.02, 0.02);
    EXPECT_EQ(scaled, 1);
}

Routine inner(std::vector<std::string>& out) {
    out.push_back("inner:start");
    co_await nextFrame();
    out.push_back("inner:done");
}
Routine outer(std::vector<std::string>& out) {
    out.push_back("outer:start");
    co_await inner(out);
    out.push_back("outer:after");
    co_await inner(out);
    out.push_back("outer:done");
}

TEST(Routine, AwaitingAnotherRoutineRunsItInside) {
    Clock c;
    std::vector<std::string> log;
    c.scheduler.start(outer(log), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start"}));
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3], "outer:after");
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(log.back(), "outer:done");
    EXPECT_EQ(c.scheduler.count(), 0u);
}

struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};
Routine guarded(int& destroyed, int& steps) {
    Guard g{destroyed};
    for (;;) {
        co_await nextFrame();
        ++steps;
    }
}

TEST(Routine, StopEndsTheRoutineAndCleansItsLocals) {
    Clock c;
    int destroyed = 0, steps = 0;
    RoutineHandle h = c.scheduler.start(guarded(destroyed, steps), nullptr);
    c.frameStep(0.02, 0.02);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(steps, 2);
    c.scheduler.stop(h);
    EXPECT_EQ(destroyed, 1);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(c.scheduler.isRunning(h));
}

TEST(Routine, StopAllEndsEveryRoutineOfTheOwnerWhateverTheirOrder) {
    // Finishing a routine must not shift the others out from under the walk (it once skipped every
    // second one, which then ran on after its owner was gone).
    int destroyed = 0, steps = 0;
    int owner = 0, other = 0;
    Clock c;  // after the counters: the routines it still holds touch them when it goes
    for (int i = 0; i < 6; ++i) c.scheduler.start(guarded(destroyed, steps), i % 3 == 2 ? &other : &owner);
    c.scheduler.stopAll(&owner);
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(c.scheduler.count(), 2u);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(steps, 2);
}

TEST(Routine, StopAllOfOneOwnerLeavesOthers) {
    int destroyed = 0, a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    Clock c;  // after the counters: the routines it still holds touch them when it goes
    c.scheduler.start(guarded(destroyed, a), &ownerA);
    c.scheduler.start(guarded(destroyed, b), &ownerB);
    c.scheduler.stopAll(&ownerA);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

Routine selfStopping(RoutineScheduler& s, RoutineHandle& self, int& after) {
    co_await nextFrame();
    s.stop(self);
    ++after;  // the current step finishes; nothing runs after the next wait
    co_await nextFrame();
    ++after;
}

TEST(Routine, ARoutineMayStopItself) {
    Clock c;
    RoutineHandle h;
    int after = 0;
    h = c.scheduler.start(selfStopping(c.scheduler, h, after), nullptr);
    c.frameStep(0.02, 0.02);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(c.scheduler.count(), 0u);
}

Routine fixedCounter(int& n) {
    for (;;) {
        co_await nextFixedStep();
        ++n;
    }
}

TEST(Routine, FixedStepWaitsResumeOncePerFixedStep) {
    RoutineScheduler s;
    int n = 0;
    s.start(fixedCounter(n), nullptr);
    s.resumeFixedStep();
    s.resumeFixedStep();
    s.resumeFrame();
    EXPECT_EQ(n, 2);
}

TEST(Routine, WaitUntilChecksEveryFrame) {
    Clock c;
    bool flag = false;
    int done = 0;
    auto r = [](bool& f, int& d) -> Routine {
        co_await waitUntil([&f] { return f; });
        ++d;
    };
    c.scheduler.start(r(flag, done), nullptr);
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(done, 0);
    flag = true;
    c.frameStep(0.02, 0.02);
    EXPECT_EQ(done, 1);
}

// The upload's shape: the answer is shared with a request callback and the routine waits on it. Whether
// the routine ends or is stopped while it waits, every copy it made is released exactly once (a second
// release frees the answer under the other owner).
Routine waitForAnswer(std::shared_ptr<bool> answer, int& after) {
    if (!*answer) co_await waitUntil([&answer] { return *answer; });
    ++after;
}
Routine waitForAnswerNamed(std::shared_ptr<bool> answer, int& after) {
    auto answered = [answer] { return *answer; };
    co_await waitUntil(answered);
    ++after;
    if (!answered()) after = -1;  // the named predicate is copied, not emptied
}

TEST(Routine, WaitUntilReleasesWhatItsPredicateOwnsOnce) {
    struct Case {
        const char* name;
        Routine (*routine)(std::shared_ptr<bool>, int&);
        bool stopWhileWaiting;
        int after;
    };
    const Case cases[] = {
        {"temporary, ends", waitForAnswer, false, 1},
        {"temporary, stopped", waitForAnswer, true, 0},
        {"named, ends", waitForAnswerNamed, false, 1},
        {"named, stopped", waitForAnswerNamed, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Clock c;
        auto answer = std::make_shared<bool>(false);
        int after = 0;
        const RoutineHandle h = c.scheduler.start(k.routine(answer, after), nullptr);
        c.frameStep(0.02, 0.02);
        EXPECT_GT(answer.use_count(), 1);
        if (k.stopWhileWaiting) {
            c.scheduler.stop(h);
        } else {
            *answer = true;
        }
        c.frameStep(0.02, 0.02);
        EXPECT_EQ(after, k.after);
        EXPECT_EQ(c.scheduler.count(), 0u);
        EXPECT_EQ(answer.use_count(), 1);
    }
}

template <class Predicate>
concept Awaitable = requires(Predicate&& p) { waitUntil(std::forward<Predicate>(p)); };

// `co_await waitUntil([answer] { ... })` with `answer` a shared pointer frees the answer twice under GCC 12
// (the compiler destroys the lambda temporary twice), so a temporary predicate that owns anything is
// refused when the routine is compiled; named predicates and lambdas capturing references are taken.
TEST(Routine, WaitUntilRefusesATemporaryPredicateThatOwnsSomething) {
    auto owning = [answer = std::shared_ptr<bool>()] { return *answer; };
    auto owningText = [text = std::string("done")] { return text.empty(); };
    bool flag = false;
    auto referring = [&flag] { return flag; };
    EXPECT_FALSE(Awaitable<decltype(owning)>);
    EXPECT_FALSE(Awaitable<decltype(owningText)>);
    EXPECT_TRUE(Awaitable<decltype(owning)&>);
    EXPECT_TRUE(Awaitable<decltype(referring)>);
    EXPECT_FALSE(Awaitable<int>);
}

}  // namespace
}  // namespace gloom

namespace gloom {
namespace {

Routine relay(RoutineScheduler& s, int& steps, int depth);
Routine relay(RoutineScheduler& s, int& steps, int depth) {
    for (int i = 0; i < 3; ++i) {
        ++steps;
        co_await nextFrame();
    }
    // Hands over to a fresh routine of the same owner, as cycles of effects do, then ends.
    if (depth > 0) s.start(relay(s, steps, depth - 1), &steps);
}

TEST(Routine, ARoutineStartedByAnEndingRoutineStillStopsWithItsOwner) {
    Clock c;
    int steps = 0;
    c.scheduler.start(relay(c.scheduler, steps, 5), &steps);
    for (int i = 0; i < 7; ++i) c.frameStep(0.02, 0.02);
    const int before = steps;
    EXPECT_GT(before, 3);
    c.scheduler.stopAll(&steps);
    for (int i = 0; i < 10; ++i) c.frameStep(0.02, 0.02);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(c.scheduler.count(), 0u);
}

}  // namespace
}  // namespace gloom
