// The check of a score's replay with the game itself: a real run played by the bot is accepted with the
// score the game reported, and every kind of forgery of it is refused, each for its reason.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/replay/ReplayFile.h"
#include "runtime/GameRuntime.h"
#include "server/verify/GameRunChecker.h"
#include "server/verify/support/BotRun.h"

namespace gloom::test {
namespace {

using server::GameRunChecker;
using server::ScoreClaim;

// The bot records under this id as the text "7", and claimOf uses the same number unless a test
// names another player.
constexpr server::PlayerId kPlayer = 7;
constexpr const char* kBoard = "leaderboard_up";

// A run of the bot as player 7, and the score its game reported (played once for the whole program).
struct RecordedRun {
    // One recording for each stretch of the run: a plain run has one, a run taken up once has two.
    std::vector<Replay> recordings;
    long long score = -1;
};

// `takenUp`: times the ended run is taken up again (each must reach a new best).
RecordedRun recordRun(int takenUp) {
    BotRunOptions options;
    options.playerId = std::to_string(kPlayer);
    BotRun run(options);
    RecordedRun recorded;
    // On an early return the recordings stay empty and the score stays -1, so the size assertion
    // at the start of each test stops it there.
    if (!run.playToScore()) return recorded;
    for (int i = 0; i < takenUp; ++i) {
        run.play(30);
        if (!run.takeUpRun() || !run.playToScore()) return recorded;
    }
    run.play(30);
    // The recording is finished before the recordings are taken out.
    run.finishRecording();
    recorded.recordings = run.recordings();
    recorded.score = *run.score();
    return recorded;
}

const RecordedRun& plainRun() {
    // The bot plays on the first call only, and the result is shared by the tests after that. It
    // is const, so a test that wants to edit a recording copies it first.
    static const RecordedRun run = recordRun(0);
    return run;
}

const RecordedRun& revivedRun() {
    static const RecordedRun run = recordRun(1);
    return run;
}

std::vector<std::string> bytesOf(const std::vector<Replay>& recordings) {
    // Each recording becomes a file of its own, in the order played, because the checker takes
    // them as consecutive parts.
    std::vector<std::string> parts;
    for (const Replay& r : recordings) parts.push_back(ReplayFile::encode(r));
    return parts;
}

GameRunChecker checker(GameRunChecker::Limits limits = {}) { return GameRunChecker(findAssetsDir("", ""), limits); }

ScoreClaim claimOf(long long score, server::PlayerId player = kPlayer) { return {player, kBoard, score}; }

// The first touch at or after a third of the run, where the bot is climbing.
ReplayEvent* touchInTheMiddle(Replay& replay) {
    // For 900 frames the search starts at frame 300. The pointer leads into the given replay, so
    // it holds only as long as its frames are not resized; null means no press was found.
    for (std::size_t f = replay.frames.size() / 3; f < replay.frames.size(); ++f) {
        for (ReplayEvent& e : replay.frames[f].events) {
            if (e.kind == ReplayEventKind::FingerPress) return &e;
        }
    }
    return nullptr;
}

TEST(GameRunCheckerTest, ARealRunIsAcceptedWithTheScoreItsGameReported) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    // A score above 10 also keeps the lower claims made in other tests, score - 1 and score - 2,
    // above zero.
    ASSERT_GT(run.score, 10);
    const GameRunChecker check = checker();
    const std::vector<std::string> parts = bytesOf(run.recordings);
    // inspect() looks at the files without judging the score, and an empty refusal means it found
    // nothing against them. verify() plays the run and gives the verdict.
    const server::Inspection inspection = check.inspect(parts, claimOf(run.score));
    EXPECT_EQ(inspection.refusal, "");
    EXPECT_EQ(inspection.runHash.size(), 64u);
    const server::Verdict verdict = check.verify(parts, claimOf(run.score));
    EXPECT_TRUE(verdict.verified) << verdict.reason;
}

TEST(GameRunCheckerTest, ForgedScoresAndEditedRunsAreRefusedWhenPlayed) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    // An empty edit leaves the recording as it was, so only the claim is false. The reasons are
    // given by their beginnings because the rest depends on what the edited run does when played.
    const struct {
        const char* what;
        long long claimed;
        std::function<void(Replay&)> edit;
        const char* reason;  // the start of it
    } cases[] = {
        {"a higher score", run.score + 1, {}, "its run reaches "},
        {"a lower score", run.score - 1, {}, "its run reaches "},
        {"one touch moved", run.score,
         [](Replay& r) {
             ReplayEvent* touch = touchInTheMiddle(r);
             ASSERT_NE(touch, nullptr);
             // Mirrors the touch across the screen: with a width of 1000, a touch at 200 goes to
             // 800.
             touch->position.x = static_cast<float>(r.start.screenWidth) - touch->position.x;
         },
         "its run "},
        {"another random state", run.score, [](Replay& r) { r.start.randomState[0] ^= 0x5555; }, "its run "},
        {"the run cut before its end", run.score, [](Replay& r) { r.frames.resize(r.frames.size() / 2); },
         "its run reports no score"},
    };
    const GameRunChecker check = checker();
    for (const auto& c : cases) {
        Replay edited = run.recordings.front();
        // Calling an empty std::function throws, hence the test before the call.
        if (c.edit) c.edit(edited);
        const std::vector<std::string> parts{ReplayFile::encode(edited)};
        // None of these forgeries shows without playing: inspect() lets all five through, and the
        // refusal comes from verify().
        EXPECT_EQ(check.inspect(parts, claimOf(c.claimed)).refusal, "") << c.what;
        const server::Verdict verdict = check.verify(parts, claimOf(c.claimed));
        EXPECT_FALSE(verdict.verified) << c.what;
        // rfind with position 0 can match only at the very start, so this asks whether the reason
        // begins with the expected text.
        EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << c.what << ": " << verdict.reason;
    }
}

TEST(GameRunCheckerTest, RunsThatAreNotPlayedAreRefusedAtOnce) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    const Replay& real = run.recordings.front();
    // The edit is made on a decoded copy that is then encoded anew, so the file itself is sound
    // and the refusal must come from the edited content.
    const auto edited = [&](const std::function<void(Replay&)>& edit) {
        Replay r = real;
        edit(r);
        return std::vector<std::string>{ReplayFile::encode(r)};
    };
    std::string damaged = ReplayFile::encode(real);
    // One flipped bit in the middle is enough for the file to be refused as no replay.
    damaged[damaged.size() / 2] ^= 0x20;
    // Each case differs from an acceptable run in one respect. The signed-out case keeps the id 7,
    // which shows that a matching id alone does not make the run the player's own.
    const struct {
        const char* what;
        std::vector<std::string> parts;
        server::PlayerId player;
        const char* reason;
    } cases[] = {
        {"a damaged file", {damaged}, kPlayer, "it is not a replay: "},
        {"a truncated file", {ReplayFile::encode(real).substr(0, 100)}, kPlayer, "it is not a replay: "},
        {"no recording", {}, kPlayer, "it holds no recording"},
        {"another version", edited([](Replay& r) { r.start.gameVersion = "0.0.1"; }), kPlayer,
         "it was recorded by Gloomhop 0.0.1, not by Gloomhop "},
        {"another player's run", bytesOf(run.recordings), kPlayer + 1, "it is another player's run"},
        {"a signed-out run", edited([](Replay& r) { r.start.services = R"({"signedIn": false, "id": "7"})"; }), kPlayer,
         "it is another player's run"},
        {"another scene", edited([](Replay& r) { r.start.scene = "tutorial"; }), kPlayer, "it is not a recording of a run"},
        {"a changed leaderboard id", edited([](Replay& r) { r.start.settings.push_back({"gpgs.leaderboard_up", "x"}); }),
         kPlayer, "its run changed the setting gpgs.leaderboard_up"},
        {"a saved run taken up", edited([](Replay& r) { r.start.profile.push_back({"TempRun", ProfileKind::String, "run1"}); }),
         kPlayer, "its run does not start from the beginning"},
        {"a saved height", edited([](Replay& r) { r.start.profile.push_back({"TempHeight", ProfileKind::Float, "900"}); }),
         kPlayer, "its run does not start from the beginning"},
    };
    const GameRunChecker check = checker();
    for (const auto& c : cases) {
        // The score claimed is the true one throughout, so it cannot be the cause of a refusal.
        const ScoreClaim claim = claimOf(run.score, c.player);
        const std::string refusal = check.inspect(c.parts, claim).refusal;
        EXPECT_EQ(refusal.rfind(c.reason, 0), 0u) << c.what << ": " << refusal;
        // verify() repeats the refusal of inspect() word for word, so it makes the same checks
        // when called on its own.
        EXPECT_EQ(check.verify(c.parts, claim).reason, refusal) << c.what;
    }
    // The network settings are a player's own business.
    const auto elsewhere = edited([](Replay& r) { r.start.settings.push_back({"online.serverUrl", "http://example.org"}); });
    // Added settings are not refused as such: this one passes, while gpgs.leaderboard_up above
    // does not.
    EXPECT_EQ(check.inspect(elsewhere, claimOf(run.score)).refusal, "");
}

TEST(GameRunCheckerTest, TheRunHashNamesWhatWasPlayedNotWhoPlayedIt) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    const GameRunChecker check = checker();
    const std::string hash = check.inspect(bytesOf(run.recordings), claimOf(run.score)).runHash;
    Replay copied = run.recordings.front();
    // The claim below is made for player 8 to match this id. Neither the services text nor the
    // track may change the hash, so a copy under another name is still known as the same run.
    copied.start.services = R"({"signedIn": true, "id": "8", "name": "Thief"})";
    copied.track.clear();
    EXPECT_EQ(check.inspect({ReplayFile::encode(copied)}, claimOf(run.score, 8)).runHash, hash);
    Replay other = run.recordings.front();
    // Moving one touch by a single unit makes it another run with another hash.
    touchInTheMiddle(other)->position.x += 1;
    EXPECT_NE(check.inspect({ReplayFile::encode(other)}, claimOf(run.score)).runHash, hash);
}

TEST(GameRunCheckerTest, ARunPastItsLimitsIsRefused) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    const std::vector<std::string> parts = bytesOf(run.recordings);
    GameRunChecker::Limits fewFrames;
    // One frame fewer than the recording has, so the limit is passed by exactly one: 900 frames
    // would meet a limit of 899. The length is known without playing, so inspect() already refuses
    // it.
    fewFrames.frames = run.recordings.front().frames.size() - 1;
    EXPECT_EQ(checker(fewFrames).inspect(parts, claimOf(run.score)).refusal,
              "it is longer than " + std::to_string(fewFrames.frames) + " frames");
    GameRunChecker::Limits noTime;
    // With no time allowed, any playing is too much, so the test reaches this limit without a long
    // run. It takes verify() to notice, as the time is spent on playing.
    noTime.cpuSeconds = 0;
    const server::Verdict slow = checker(noTime).verify(parts, claimOf(run.score));
    EXPECT_FALSE(slow.verified);
    EXPECT_EQ(slow.reason, "it takes more than 0 seconds to play");
}

TEST(GameRunCheckerTest, SeveralChecksAtOnceGiveTheSameVerdictsAsOneAtATime) {
    const RecordedRun& run = plainRun();
    ASSERT_EQ(run.recordings.size(), 1u);
    const GameRunChecker check = checker();
    const std::vector<std::string> parts = bytesOf(run.recordings);
    // A true claim, one 3 too high, the true one again and one 2 too low, so right and wrong
    // verdicts are being worked out side by side.
    const long long claims[] = {run.score, run.score + 3, run.score, run.score - 2};
    // Sized before the threads start: each writes its own element, so nothing moves and no lock is
    // needed. The checker itself is shared by all of them.
    std::vector<server::Verdict> verdicts(std::size(claims));
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::size(claims); ++i)
        workers.emplace_back([&, i] { verdicts[i] = check.verify(parts, claimOf(claims[i])); });
    for (std::thread& w : workers) w.join();
    for (std::size_t i = 0; i < std::size(claims); ++i) {
        // The same claim is checked again with no other thread running. State leaking from one
        // game into another would show as a different verdict or reason.
        const server::Verdict alone = check.verify(parts, claimOf(claims[i]));
        EXPECT_EQ(verdicts[i].verified, alone.verified) << i;
        EXPECT_EQ(verdicts[i].reason, alone.reason) << i;
    }
    // Two verdicts are pinned down as well, since the comparison alone would also pass if all of
    // them were wrong in the same way.
    EXPECT_TRUE(verdicts[0].verified);
    EXPECT_FALSE(verdicts[1].verified);
}

TEST(GameRunCheckerTest, ARevivedRunIsPlayedRecordingAfterRecording) {
    const RecordedRun& run = revivedRun();
    ASSERT_EQ(run.recordings.size(), 2u);
    const GameRunChecker check = checker();
    // The claim is the score at the end of the second recording, so both have to be played in
    // order to reach it.
    const server::Verdict verdict = check.verify(bytesOf(run.recordings), claimOf(run.score));
    EXPECT_TRUE(verdict.verified) << verdict.reason;

    // The taken-up part alone, the parts the other way round, and a taken-up part that does not start
    // where the first left the run are refused.
    EXPECT_EQ(check.inspect(bytesOf({run.recordings[1]}), claimOf(run.score)).refusal,
              "its run does not start from the beginning");
    EXPECT_EQ(check.inspect(bytesOf({run.recordings[1], run.recordings[0]}), claimOf(run.score)).refusal,
              "its run does not start from the beginning");
    std::vector<Replay> higher = run.recordings;
    // Changes the height that the second recording starts from. Its start is compared with what
    // the first part left behind when played, which is why these two edits are put to verify().
    // The message counts recordings from 1.
    for (ProfileEntry& e : higher[1].start.profile) {
        if (e.key == "TempHeight") e.value = "500";
    }
    EXPECT_EQ(check.verify(bytesOf(higher), claimOf(run.score)).reason,
              "its recording 2 does not follow the one before: its profile is not the one the run left");
    std::vector<Replay> reseeded = run.recordings;
    // A single changed bit in the random state breaks the link between the two parts.
    reseeded[1].start.randomState[1] ^= 1;
    EXPECT_EQ(check.verify(bytesOf(reseeded), claimOf(run.score)).reason,
              "its recording 2 does not follow the one before: its random source is not where the run left it");
}

}  // namespace
}  // namespace gloom::test
