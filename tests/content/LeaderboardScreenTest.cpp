// The leaderboard screen over an online client whose answers the test hands out: the world's top and
// the rows around the player as each answer comes, asked again when a report reaches the server,
// "Offline" with the best kept here, and renaming.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/RunServices.h"
#include "content/screens/LeaderboardScreen.h"
#include "content/screens/NamePanel.h"
#include "content/screens/UiKit.h"
#include "core/GameRules.h"
#include "frontend/LanguageManager.h"
#include "frontend/NamePrompt.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace gloom {
namespace {

// Tests the leaderboard screen against a client that keeps each score request until the test
// answers it, so answers can come late, in either order, or as failures. Opening goes through the
// client: it records a request for the screen, and the next engine step makes the screen open and
// ask for its lists. Tests then change the client's public state, step again where the screen has
// to notice it, and compare the visible rows, message and status as text. The loads still waiting
// and the total asked are tracked separately, which shows whether the screen asked again.
constexpr float kFrame = 1.0f / 60;

// An online client whose loads wait until the test answers them.
class ScriptedClient final : public GameServices {
public:
    // One request as the screen made it, with the callback that will deliver its answer.
    struct Load {
        LeaderboardStart start;
        int rows;
        ScoresCallback done;
    };

    bool signedIn = true;
    bool online = true;
    // Reports still on their way to the server. The screen takes a fall from 1 to 0 as the sign
    // that the lists may have changed.
    std::size_t queued = 0;
    // A score the server has received but not yet counted, in the same units as the listed values;
    // 0 means there is none.
    long long awaitingCheck = 0;
    std::vector<Load> loads;  // not answered yet, in the order asked
    // Counts each request ever made and does not go down when one is answered, unlike the size of
    // loads.
    std::size_t loadsAsked = 0;

    // Answers the first waiting load of `start`; false when none waits.
    bool answer(LeaderboardStart start, const std::vector<ScoreEntry>& scores, bool valid = true) {
        for (auto it = loads.begin(); it != loads.end(); ++it) {
            if (it->start != start) continue;
            ScoreList list;
            list.valid = valid;
            list.leaderboardId = "leaderboard_up";
            if (valid) list.scores = scores;
            // The callback is moved out and its load erased before the call, because the screen
            // may ask for new lists from inside it. That would append to loads and could
            // invalidate the iterator. Returning straight afterwards keeps the loop from using it
            // again.
            ScoresCallback done = std::move(it->done);
            loads.erase(it);
            done(list);
            return true;
        }
        return false;
    }

    bool isSignedIn() const override { return signedIn; }
    void signIn(DoneCallback) override {}
    void signOut() override { signedIn = false; }
    std::string playerId() const override { return "me"; }
    std::string playerName() const override { return "Hopper"; }
    void loadScores(const std::string&, LeaderboardStart start, int rows, ScoresCallback done) override {
        ++loadsAsked;
        loads.push_back({start, rows, std::move(done)});
    }
    void reportScore(const std::string&, long long, DoneCallback) override {}
    void reportProgress(const std::string&, double, DoneCallback) override {}
    // Only leaves the request; nothing opens until the screen reads requestedScreen() during a
    // step.
    void showLeaderboardUI() override { requested = LeaderboardScreen::kRequest; }
    void showAchievementsUI() override {}
    std::string requestedScreen() const override { return requested; }
    void clearRequestedScreen() override { requested.clear(); }
    void poll() override {}
    ScoresHome scoresHome() const override { return ScoresHome::Online; }
    bool reachable() const override { return online; }
    std::size_t queuedReports() const override { return queued; }
    long long scoreAwaitingCheck(const std::string&) const override { return awaitingCheck; }
    std::vector<StoredScore> scoresSnapshot() const override { return {}; }
    std::vector<AchievementState> achievementsSnapshot() const override { return {}; }

private:
    std::string requested;
};

// Entries of these ranks ("name 7" at rank 7, 100 units apart), the player's own at `player`.
std::vector<ScoreEntry> ranks(int first, int last, int player = 0) {
    // Values fall as ranks rise: rank 42 gets 100000 - 4200 = 95800, which the screen shows as
    // "958 km". The player's entry carries the id "me", matching playerId(). With the default
    // player of 0 no entry is the player's own, as ranks here start at 1.
    std::vector<ScoreEntry> out;
    for (int r = first; r <= last; ++r) {
        const bool me = r == player;
        out.push_back({r, me ? "me" : "p" + std::to_string(r), me ? "Hopper" : "name " + std::to_string(r),
                       100000 - 100LL * r, me});
    }
    return out;
}

struct LeaderboardScreenTest : ::testing::Test {
    test::SceneHarness h;
    test::RunServices services{h};
    ScriptedClient client;
    LeaderboardScreen* screen = nullptr;

    void SetUp() override {
        services.provideTo(h.engine());
        // Registered under the interface type, named explicitly because deduction would give
        // ScriptedClient. This comes before the scene is loaded, so the screen works with this
        // client from its first step.
        h.engine().provide<GameServices>(client);
        h.load([](Scene& s) { addLeaderboardScreen(s); });
        h.step(kFrame);
        screen = h.scene().findComponent<LeaderboardScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Members are destroyed in reverse order, so the client and services would go before the
    // harness and its scenes. Unloading here removes the screen while both still exist.
    void TearDown() override { h.engine().scenes().unloadAll(); }

    void open() {
        client.showLeaderboardUI();
        h.step(kFrame);
        ASSERT_TRUE(screen->isOpen());
    }
    // The rows shown, as "rank name value" with "*" for the highlighted one, "gap" for the gap line.
    std::vector<std::string> shown() const {
        // Reads the texts the player would see and skips lines that are switched off. The parts
        // are joined by spaces even when the rank is empty, which is why an offline row starts
        // with a space, as in " Hopper 12.35 km*". The highlight is recognised purely by the gold
        // colour of the name.
        std::vector<std::string> out;
        for (const LeaderboardScreen::Row& row : screen->rows) {
            if (!row.line->activeSelf()) continue;
            if (row.name->text == LeaderboardScreen::kGap) {
                out.push_back("gap");
                continue;
            }
            const bool highlighted = row.name->color == ui::kGold;
            out.push_back(row.rank->text + " " + row.name->text + " " + row.value->text + (highlighted ? "*" : ""));
        }
        return out;
    }
    std::string message() const { return screen->message->text; }
    std::string words(int n) { return LanguageManager::getStringInLanguage(h.scene(), n); }
};

TEST_F(LeaderboardScreenTest, ListsTheTopAndTheRowsAroundThePlayerAsEachAnswerComes) {
    open();
    ASSERT_EQ(client.loads.size(), 2u);
    EXPECT_EQ(client.loads[0].start, LeaderboardStart::TopScores);
    EXPECT_EQ(client.loads[0].rows, LeaderboardScreen::kTopRows);
    EXPECT_EQ(client.loads[1].start, LeaderboardStart::PlayerCentered);
    EXPECT_EQ(client.loads[1].rows, LeaderboardScreen::kWindowRows);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(message(), "");

    // The window answers first, a few frames later; then the top.
    h.step(kFrame, 5);
    // The window arrives before the top, and its rows must show at once without waiting for the
    // other list.
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, ranks(40, 44, 42)));
    EXPECT_EQ(shown(), (std::vector<std::string>{"40. name 40 960 km", "41. name 41 959 km", "42. Hopper 958 km*",
                                                 "43. name 43 957 km", "44. name 44 956 km"}));
    h.step(kFrame, 5);
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 11)));
    const std::vector<std::string> rows = shown();
    // Five top rows, the gap line and five window rows make 11. The top answer holds 11 entries,
    // but it is cut to 5 once the window lies further down. The window then fills indexes 6 to 10,
    // which puts rank 42 at index 8.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "1. name 1 999 km");
    EXPECT_EQ(rows[4], "5. name 5 995 km");
    EXPECT_EQ(rows[5], "gap");
    EXPECT_EQ(rows[8], "42. Hopper 958 km*");
    EXPECT_EQ(message(), "");
}

TEST_F(LeaderboardScreenTest, AnEmptyBoardSaysSoOnceBothListsAnswered) {
    open();
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, {}));
    // One empty list does not yet prove the board empty, so the message stays blank until the
    // second answer.
    EXPECT_EQ(message(), "");
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, {}));
    EXPECT_EQ(message(), words(LanguageManager::kNoScores));
    EXPECT_TRUE(shown().empty());
}

TEST_F(LeaderboardScreenTest, AReportReachingTheServerWhileItIsOpenListsTheRowsAgain) {
    client.queued = 1;  // the run's new best, on its way
    open();
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 3)));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, ranks(1, 3)));
    h.step(kFrame, 3);
    // The two requests are those made on opening; steps without a change in the client must not
    // add more.
    EXPECT_EQ(client.loadsAsked, 2u) << "nothing changed";

    client.queued = 0;  // the server has it
    h.step(kFrame);
    ASSERT_EQ(client.loads.size(), 2u);
    // Both answers hold the same ranks 1 to 4. The screen must merge them without duplicates or a
    // gap, giving four rows.
    std::vector<ScoreEntry> now = ranks(1, 4, 2);
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, now));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, now));
    EXPECT_EQ(shown()[1], "2. Hopper 998 km*");
    EXPECT_EQ(shown().size(), 4u);

    // A closed screen asks nothing.
    client.queued = 1;
    // Lets the open screen see the queued report first, so that the later drop to 0 would trigger
    // a reload if closing did not stop it.
    h.step(kFrame);
    screen->close();
    client.queued = 0;
    h.step(kFrame);
    EXPECT_TRUE(client.loads.empty());
}

TEST_F(LeaderboardScreenTest, OfflineItSaysSoAndShowsTheBestKeptHereUntilTheServerAnswers) {
    // Heights are shown at 100 units to the kilometre: 1234.6 becomes 12.346, rounded to "12.35
    // km".
    services.profile->setFloat("MaxHeight", 1234.6f);
    client.online = false;
    open();
    const std::string offline = words(LanguageManager::kOffline);
    EXPECT_EQ(offline, "Offline");
    EXPECT_EQ(message(), offline + "\n" + words(LanguageManager::kBestOnThisDevice));
    EXPECT_EQ(shown(), std::vector<std::string>{" Hopper 12.35 km*"}) << "no rank known here";

    // The loads fail: still offline.
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, {}, false));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, {}, false));
    EXPECT_EQ(message(), offline + "\n" + words(LanguageManager::kBestOnThisDevice));
    EXPECT_TRUE(screen->offline());

    // The server answers again: the screen asks anew and lists what it says.
    client.online = true;
    h.step(kFrame);
    // Coming back into reach makes the screen ask again within one step. A single valid answer is
    // enough to clear the offline state; the window request is still waiting when the rows are
    // checked.
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 2, 2)));
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(screen->offline());
    EXPECT_EQ(shown(), (std::vector<std::string>{"1. name 1 999 km", "2. Hopper 998 km*"}));
}

TEST_F(LeaderboardScreenTest, AListThatCannotBeHadShowsOfflineToo) {
    open();
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 3)));
    // One failed list is enough: the three rows already received from the top are withdrawn. With
    // no stored height, the message has no second line about a best score.
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, {}, false));
    EXPECT_EQ(message(), words(LanguageManager::kOffline)) << "no best kept here";
    EXPECT_TRUE(shown().empty());
}

TEST_F(LeaderboardScreenTest, SignedOutItAsksToSignInAndLoadsNothing) {
    client.showLeaderboardUI();
    // Signed out before the step that opens the screen, so it has no chance to request the lists
    // first.
    client.signedIn = false;
    h.step(kFrame);
    ASSERT_TRUE(screen->isOpen());
    EXPECT_EQ(message(), words(LanguageManager::kSignedOut));
    EXPECT_EQ(client.loadsAsked, 0u);
    EXPECT_FALSE(screen->renameButton->object().activeSelf());
}

TEST_F(LeaderboardScreenTest, SignedOutOutOfTheServersReachItSaysOfflineWithTheBestKeptHere) {
    services.profile->setFloat("MaxHeight", 250);
    // Both conditions hold at once, and being out of reach takes precedence: the message is the
    // offline one, not the request to sign in.
    client.signedIn = false;
    client.online = false;
    client.showLeaderboardUI();
    h.step(kFrame);
    ASSERT_TRUE(screen->isOpen());
    EXPECT_TRUE(screen->offline());
    EXPECT_EQ(message(), words(LanguageManager::kOffline) + "\n" + words(LanguageManager::kBestOnThisDevice));
    EXPECT_EQ(shown(), std::vector<std::string>{" Hopper " + heightLabel(250) + "*"});
    EXPECT_EQ(client.loadsAsked, 0u);
}

TEST_F(LeaderboardScreenTest, RenameAsksForANameAndListsTheRowsAgainOnceTheServerHasIt) {
    open();
    EXPECT_FALSE(screen->renameButton->object().activeSelf()) << "no prompt that renames";
    screen->close();
    // Drops the unanswered requests of the first opening, so that later answers and counts concern
    // the second one alone.
    client.loads.clear();

    std::vector<std::string> sent;
    // Holds the prompt's completion callback, which lets the test decide when the server replies
    // to a rename and with what result.
    NamePrompt::Done answerRename;
    NamePrompt prompt(h.engine(), addNamePanel, [&](const std::string& name, NamePrompt::Done done) {
        sent.push_back(name);
        answerRename = std::move(done);
    });
    // Provided after the screen was built, so the screen has to look for a prompt when it opens
    // rather than once at the start.
    h.engine().provide(prompt);
    open();
    ASSERT_TRUE(screen->renameButton->object().activeSelf());
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 2, 2)));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, ranks(1, 2, 2)));

    ASSERT_TRUE(screen->renameButton->press());
    h.step(kFrame);
    InputField* field = h.scene().find("nameField")->getComponent<InputField>();
    EXPECT_EQ(field->text(), "Hopper");
    field->setText("Hopper II");
    ASSERT_TRUE(h.scene().find("nameOkButton")->getComponent<Button>()->press());
    EXPECT_EQ(sent, std::vector<std::string>{"Hopper II"});

    // A refused rename puts a notice in the status line and requests nothing, since the listed
    // name has not changed.
    answerRename(false);
    EXPECT_EQ(screen->status->text, words(LanguageManager::kNameNotChanged));
    EXPECT_TRUE(client.loads.empty());

    ASSERT_TRUE(screen->renameButton->press());
    h.step(kFrame);
    h.scene().find("nameField")->getComponent<InputField>()->setText("Hopper III");
    ASSERT_TRUE(h.scene().find("nameOkButton")->getComponent<Button>()->press());
    answerRename(true);
    // Success asks for both lists again, as the rows on display still carry the old name, and
    // clears the notice left by the refusal.
    EXPECT_EQ(client.loads.size(), 2u) << "the new name is listed";
    EXPECT_EQ(screen->status->text, "");
    // The prompt is a local object and is destroyed before TearDown runs, so the scene that uses
    // it has to be unloaded here.
    h.engine().scenes().unloadAll();  // before the prompt goes
}

TEST_F(LeaderboardScreenTest, ANewBestBeingCheckedShowsUnderTheRowsAndIsAskedForAgainUntilListed) {
    // Rank 3 is worth 100000 - 300 = 99700, so this score beats the listed one and is worth
    // announcing.
    client.awaitingCheck = 99800;  // above the player's listed 99700
    open();
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 3, 3)));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, ranks(1, 3, 3)));
    EXPECT_EQ(screen->status->text, "New best " + heightLabel(99800) + ": being checked");
    const std::size_t asked = client.loadsAsked;
    // Long enough for one retry after three seconds but too short for a second, so exactly two
    // more requests are expected.
    h.stepSeconds(3.5f);
    EXPECT_EQ(client.loadsAsked, asked + 2) << "both lists asked again after 3 seconds";

    client.awaitingCheck = 0;  // the server counted it
    // The player is now listed at rank 1 with 99900, and nothing awaits a check any more; both
    // clear the status line and stop the retries.
    ASSERT_TRUE(client.answer(LeaderboardStart::TopScores, ranks(1, 3, 1)));
    ASSERT_TRUE(client.answer(LeaderboardStart::PlayerCentered, ranks(1, 3, 1)));
    EXPECT_EQ(screen->status->text, "");
    // Two full retry periods, in which a timer still running would have shown itself.
    h.stepSeconds(6);
    EXPECT_EQ(client.loadsAsked, asked + 2) << "nothing more to wait for";
}

TEST_F(LeaderboardScreenTest, ItsCaptionsFollowAChangeOfLanguageMadeWhileItWasHidden) {
    // The language changes while the screen is closed, so its captions have to be refreshed by the
    // time it is open.
    ASSERT_TRUE(LanguageManager::setLanguage(h.scene(), "fr"));
    h.step(kFrame);
    open();
    EXPECT_EQ(screen->closeButton->object().findChild("text")->getComponent<Text>()->text,
              words(LanguageManager::kClose));
    // Guards the check above: if the French caption equalled the English one, a caption that had
    // not been updated would pass unnoticed.
    EXPECT_NE(words(LanguageManager::kClose), "Close");
}

}  // namespace
}  // namespace gloom
