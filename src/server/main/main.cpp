// gloomhop-server: the game's online service (scores, achievements, the quest feed, ratings and the web
// page of the world leaderboard). With no arguments it listens on 127.0.0.1:8765 and keeps its data in
// gloomhop-server.db; --help lists the settings.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "BundledQuests.h"
#include "runtime/GameRuntime.h"
#include "server/GameServer.h"
#include "server/store/OpenStore.h"
#include "server/verify/GameRunChecker.h"

namespace {

using namespace gloom::server;

std::string utcTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// One JSON object a line; everything outside ASCII is escaped, so a comment cannot drive the terminal.
int printRatings(Store& store) {
    for (const Rating& r : store.ratings()) {
        const nlohmann::json line = {{"time", utcTime(r.time)}, {"stars", r.stars}, {"comment", r.comment}};
        std::cout << line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) << '\n';
    }
    return 0;
}

// The checker of replays, with the game's assets; none when scores are trusted, or when the assets are
// not there (said in the log).
std::unique_ptr<GameRunChecker> replayChecker(const ServerSettings& settings, const char* argv0, ServerLog& log,
                                              bool& failed) {
    failed = false;
    if (settings.scores != ScoreTrust::Verified) return nullptr;
    const std::filesystem::path assets = gloom::findAssetsDir(settings.verify.assets, argv0);
    std::error_code ec;
    if (!std::filesystem::exists(assets / "settings.json", ec)) {
        log.line("cannot start: the game's assets, to play replays, are not in " + assets.string() + " (--assets)");
        failed = true;
        return nullptr;
    }
    const VerifySettings& v = settings.verify;
    return std::make_unique<GameRunChecker>(assets, GameRunChecker::Limits{v.recordings, v.frames, v.cpuSeconds});
}

int serve(Store& store, const ServerSettings& settings, ServerLog& log, const char* argv0) {
    bool failed = false;
    const std::unique_ptr<GameRunChecker> checker = replayChecker(settings, argv0, log, failed);
    if (failed) return 1;
    const std::string questFile = settings.quests.empty() ? bundledQuestFile() : settings.quests;
    QuestFeed feed;
    try {
        feed = QuestFeed::load(questFile);
    } catch (const std::exception& e) {
        log.line(std::string("cannot start: ") + e.what());
        return 1;
    }
    const std::size_t quests = feed.quests();
    GameServer server(store, std::move(feed), settings, log, checker.get());
    int port = 0;
    try {
        port = server.bind();
    } catch (const std::exception& e) {
        log.line(std::string("cannot start: ") + e.what());
        return 1;
    }

    // SIGINT and SIGTERM stop the server; they are blocked in every thread and waited for here.
    std::thread stopper([&server] {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const std::string host = settings.host.find(':') != std::string::npos ? "[" + settings.host + "]" : settings.host;
    std::printf("gloomhop-server: listening on http://%s:%d (%s, %zu quests)\n", host.c_str(), port,
                describeStore(settings.db).c_str(), quests);
    std::fflush(stdout);
    const bool served = server.serve();
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper if the server ended on its own
    stopper.join();
    log.line(served ? "stopped" : "could not serve");
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    const std::string error = ServerSettings::parse({argv + 1, argv + argc}, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "gloomhop-server: %s\n", error.c_str());
        return 2;
    }
    if (settings.command == ServerSettings::Command::Help) {
        std::fputs(ServerSettings::usage().c_str(), stdout);
        return 0;
    }

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ServerLog log(stderr, stdout);
    std::unique_ptr<Store> store;
    if (settings.command == ServerSettings::Command::Ratings) settings.store.sqliteServing = false;
    try {
        store = openStore(settings.db, settings.store);
    } catch (const std::exception& e) {
        log.line(std::string("cannot open the store: ") + e.what());
        return 1;
    }
    try {
        if (settings.command == ServerSettings::Command::Ratings) return printRatings(*store);
        return serve(*store, settings, log, argv[0]);
    } catch (const StoreError& e) {
        log.line(std::string("the store failed: ") + e.what());
        return 1;
    }
}
