/*
 * Feeds argument lists to ServerSettings::parse, which fills the settings it is given and returns
 * "" or a message saying what is wrong. The tests cover the defaults, the options with their
 * fields, the refused values and the choice of command.
 */
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

namespace gloom::test {
namespace {

using server::ServerSettings;

TEST(ServerSettingsTest, NoArgumentsServeTheEmbeddedDefault) {
    ServerSettings settings;
    // The empty string means success; the message is the only sign of failure that parse gives
    // here.
    EXPECT_EQ(ServerSettings::parse({}, settings), "");
    EXPECT_EQ(settings.command, ServerSettings::Command::Serve);
    EXPECT_EQ(settings.host, "127.0.0.1");
    EXPECT_EQ(settings.port, 8765);
    EXPECT_EQ(settings.db, "sqlite:gloomhop-server.db");
    EXPECT_EQ(settings.quests, "");
    EXPECT_EQ(settings.boards, (std::vector<std::string>{"leaderboard_up"}));
}

TEST(ServerSettingsTest, EveryLimitIsASetting) {
    ServerSettings settings;
    // Naming "serve" is the same as giving no command. The brackets around the IPv6 address only
    // separate it from the port, and host is kept without them.
    const std::string error = ServerSettings::parse(
        {"serve", "--listen", "[::1]:9000", "--db", "postgresql://u@h/db", "--quests", "q.json", "--boards", "a,b.c",
         "--max-body", "1024", "--max-name", "20", "--max-comment", "10", "--max-score", "5000", "--max-rows", "50",
         "--player-rate", "2.5", "--address-rate", "0", "--threads", "4", "--keep-alive", "1", "--sqlite-readers", "3",
         "--sqlite-batch", "16", "--pg-connections", "2", "--pg-sync-ms", "50", "--access-log"},
        settings);
    EXPECT_EQ(error, "");
    EXPECT_EQ(settings.host, "::1");
    EXPECT_EQ(settings.port, 9000);
    EXPECT_EQ(settings.db, "postgresql://u@h/db");
    EXPECT_EQ(settings.quests, "q.json");
    // The list is split at commas, and a dot may be part of a name. The outer parentheses are
    // needed because the macro would otherwise take the comma between the braces as the start of
    // another argument.
    EXPECT_EQ(settings.boards, (std::vector<std::string>{"a", "b.c"}));
    EXPECT_EQ(settings.maxBody, 1024u);
    EXPECT_EQ(settings.maxName, 20u);
    EXPECT_EQ(settings.maxComment, 10u);
    EXPECT_EQ(settings.maxScore, 5000);
    EXPECT_EQ(settings.maxRows, 50);
    EXPECT_DOUBLE_EQ(settings.playerRate, 2.5);
    // Zero is a valid rate, while --threads refuses it.
    EXPECT_DOUBLE_EQ(settings.addressRate, 0);
    EXPECT_EQ(settings.threads, 4);
    EXPECT_EQ(settings.keepAliveSeconds, 1);
    EXPECT_EQ(settings.store.sqliteReaders, 3u);
    EXPECT_EQ(settings.store.sqliteBatch, 16u);
    EXPECT_EQ(settings.store.postgresConnections, 2u);
    // The option is a plain number of milliseconds, held as a duration.
    EXPECT_EQ(settings.store.postgresSync, std::chrono::milliseconds(50));
    EXPECT_TRUE(settings.accessLog);
}

TEST(ServerSettingsTest, ScoresAreVerifiedUnlessTrustedAndTheChecksLimitsAreSettings) {
    ServerSettings defaults;
    // Read from settings that were never parsed: verification is the default of the struct itself,
    // so code that fills no settings gets it too.
    EXPECT_EQ(defaults.scores, server::ScoreTrust::Verified);
    ServerSettings settings;
    const std::string error = ServerSettings::parse(
        {"--scores", "trusted", "--max-replay", "65536", "--assets", "/opt/gloomhop/assets", "--verify-workers", "3",
         "--verify-queue", "40", "--verify-per-player", "2", "--verify-recordings", "4", "--verify-frames", "1000",
         "--verify-cpu", "2.5"},
        settings);
    EXPECT_EQ(error, "");
    EXPECT_EQ(settings.scores, server::ScoreTrust::Trusted);
    // In base64 these 65536 bytes become 87384 characters: 21846 groups of up to three bytes, the
    // last one padded, at four characters each. The sum for maxScoreBody below counts on this.
    EXPECT_EQ(settings.maxReplay, 65536u);
    EXPECT_EQ(settings.verify.assets, "/opt/gloomhop/assets");
    EXPECT_EQ(settings.verify.workers, 3);
    EXPECT_EQ(settings.verify.queue, 40u);
    EXPECT_EQ(settings.verify.perPlayer, 2u);
    EXPECT_EQ(settings.verify.recordings, 4u);
    EXPECT_EQ(settings.verify.frames, 1000u);
    EXPECT_DOUBLE_EQ(settings.verify.cpuSeconds, 2.5);
    // A score report's body may hold its replay in base64 besides the body itself.
    EXPECT_EQ(settings.maxScoreBody(), settings.maxBody + 87384 + 3 * 4);
    // An unknown word and an empty value are both refused, so neither can switch verification off.
    for (const char* bad : {"maybe", ""}) {
        ServerSettings s;
        EXPECT_EQ(ServerSettings::parse({"--scores", bad}, s), std::string("bad value '") + bad + "' for --scores");
    }
}

TEST(ServerSettingsTest, BadArgumentsSayWhatIsWrong) {
    // The values sit on different edges: 65536 is one above the highest port, "8765" and ":80"
    // lack one half of host and port, and "a,,b" holds an empty name. "12" and "10" are proper
    // numbers, refused as too small for their options. After "ratings" a second bare word counts
    // as an unknown argument.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown argument '--bogus' (--help lists them)"},
        {{"--listen"}, "--listen needs a value"},
        {{"--listen", "8765"}, "bad value '8765' for --listen"},
        {{"--listen", "127.0.0.1:65536"}, "bad value '127.0.0.1:65536' for --listen"},
        {{"--listen", ":80"}, "bad value ':80' for --listen"},
        {{"--max-body", "12"}, "bad value '12' for --max-body"},
        {{"--max-score", "-5"}, "bad value '-5' for --max-score"},
        {{"--max-name", "ten"}, "bad value 'ten' for --max-name"},
        {{"--boards", "a,,b"}, "bad value 'a,,b' for --boards"},
        {{"--boards", "no spaces"}, "bad value 'no spaces' for --boards"},
        {{"--threads", "0"}, "bad value '0' for --threads"},
        {{"--player-rate", "fast"}, "bad value 'fast' for --player-rate"},
        {{"--db", ""}, "bad value '' for --db"},
        {{"--verify-workers", "0"}, "bad value '0' for --verify-workers"},
        {{"--verify-cpu", "-1"}, "bad value '-1' for --verify-cpu"},
        {{"--max-replay", "10"}, "bad value '10' for --max-replay"},
        {{"ratings", "extra"}, "unknown argument 'extra' (--help lists them)"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that nothing parsed earlier can affect the result.
        ServerSettings settings;
        EXPECT_EQ(ServerSettings::parse(c.arguments, settings), c.error) << c.arguments.front();
    }
}

TEST(ServerSettingsTest, RatingsAndHelpAreCommands) {
    ServerSettings ratings;
    // The command comes first and takes the same options as serving, here the database to read.
    EXPECT_EQ(ServerSettings::parse({"ratings", "--db", "sqlite:x.db"}, ratings), "");
    EXPECT_EQ(ratings.command, ServerSettings::Command::Ratings);
    EXPECT_EQ(ratings.db, "sqlite:x.db");
    ServerSettings help;
    // --help decides the command even after other options, and asking for it is no error.
    EXPECT_EQ(ServerSettings::parse({"--max-body", "100", "--help"}, help), "");
    EXPECT_EQ(help.command, ServerSettings::Command::Help);
}

}  // namespace
}  // namespace gloom::test
