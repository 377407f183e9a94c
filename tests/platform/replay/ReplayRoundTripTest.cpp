// A stretch of play recorded in one engine and played in another gives the same frames: the taps, the
// random draws, the clocks, the button presses, and the answers of a web request and of the game
// services, each in the frame the recorded game received it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/replay/RecordingGameServices.h"
#include "platform/replay/RecordingHttpClient.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayGameServices.h"
#include "platform/replay/ReplayHttpClient.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace gloom {
namespace {

// Answers each request after a number of polls that depends on the wall clock in a real game; here
// on how many requests came before, so the recording's frames of arrival are not the replay's own.
class SlowHttp final : public HttpClient {
public:
    RequestId get(const std::string& url, HttpCallback callback) override {
        waiting_.push_back({next_, 3 + static_cast<int>(next_ % 4), url, std::move(callback)});
        return next_++;
    }
    RequestId postForm(const std::string& url, HttpFields, HttpCallback callback) override {
        return get(url, std::move(callback));
    }
    RequestId send(HttpRequest request, HttpCallback callback) override { return get(request.url, std::move(callback)); }
    void cancel(RequestId) override {}
    void poll() override {
        std::vector<Waiting> done;
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (--it->polls <= 0) {
                done.push_back(std::move(*it));
                it = waiting_.erase(it);
            } else {
                ++it;
            }
        }
        for (Waiting& w : done) w.callback({false, 200, "", "body of " + w.url, false});
    }
    void clearCache() override {}
    std::size_t pending() const override { return waiting_.size(); }

private:
    struct Waiting {
        RequestId id;
        int polls;
        std::string url;
        HttpCallback callback;
    };
    std::vector<Waiting> waiting_;
    RequestId next_ = 1;
};

// Writes one line per frame of what the game sees.
class Probe : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    int presses = 0;
    std::string answers;

    void update() override {
        Engine& e = scene().engine();
        std::ostringstream line;
        line << e.time().frameCount() << " t=" << e.time().timeSinceLevelLoad()
             << " r=" << scene().random().range(0, 1000);
        if (e.input().primaryDown()) {
            line << " tap@" << e.input().primaryPosition().x << "," << e.input().primaryPosition().y;
            // A tap asks the outside world something.
            e.service<HttpClient>().get("quests", [this](const HttpResponse& r) { answers += "[" + r.body + "]"; });
            e.service<GameServices>().signIn([this](bool ok) { answers += ok ? "[in]" : "[out]"; });
        }
        if (e.input().backReleased()) line << " back";
        line << " presses=" << presses << " answers=" << answers
             << " signedIn=" << e.service<GameServices>().isSignedIn();
        lines->push_back(line.str());
    }
};

void buildScene(Scene& s, std::vector<std::string>& lines) {
    SceneObject& canvas = s.createObject("canvas");
    canvas.addComponent<Canvas>();
    auto& probe = s.createObject("probe").addComponent<Probe>();
    probe.lines = &lines;
    SceneObject& go = canvas.createChild("goButton");
    auto& button = go.addComponent<Button>();
    Ref<Probe> p(probe);
    button.onClick.addListener([p] {
        if (p) ++p->presses;
    });
}

struct World {
    Log log;
    Random random{99};
    Engine engine{log, random};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", log);
    std::vector<std::string> lines;

    World() {
        engine.provide(*profile);
        engine.scenes().registerScene("menu", [](Scene&) {});
        engine.scenes().registerScene("play", [this](Scene& s) { buildScene(s, lines); });
    }
};

TEST(ReplayRoundTrip, ThePlayedReplayIsTheRecordedPlayFrameByFrame) {
    // The recorded game: it has been running a while (its clocks and random source moved on) when the
    // scene to record is built.
    World recorded;
    SlowHttp http;
    LocalGameServices localServices("", recorded.log);
    std::optional<Replay> kept;
    ReplayRecorder::Setup setup;
    setup.gameVersion = "test";
    setup.records = [](const std::string& name) { return name == "play"; };
    setup.servicesState = [&] { return playerText(playerOf(localServices)); };
    ReplayRecorder recorder(recorded.engine, setup, [&](Replay&& r) { kept = std::move(r); });
    RecordingHttpClient recordingHttp(http, recorder);
    RecordingGameServices recordingServices(localServices, recorder);
    recorded.engine.provide<HttpClient>(recordingHttp);
    recorded.engine.provide<GameServices>(recordingServices);
    recorded.engine.addPoller([&] { recordingHttp.poll(); });
    recorded.engine.addPoller([&] { recordingServices.poll(); });

    recorded.engine.scenes().loadNow("menu");
    for (int i = 0; i < 17; ++i) {
        recorder.beforeFrame(0.013f);
        recorded.engine.frame(0.013f);
        recorded.random.next();  // the menu drew numbers of its own
    }
    recorded.profile->setInt("Coins", 12);
    recorded.engine.scenes().load("play");
    recorder.beforeFrame(0.016f);
    recorded.engine.frame(0.016f);  // the play scene is built at the end of this frame
    ASSERT_TRUE(recorder.recording());

    // Frames of changing length, taps (one held over a frame), the back key and a button press.
    const float durations[] = {0.0167f, 0.0171f, 0.0158f, 0.034f, 0.0166f};
    for (int f = 0; f < 60; ++f) {
        if (f == 3 || f == 20) {
            recorded.engine.input().pressFinger(0, {100.0f + f, 200});
            recorded.engine.input().releaseFinger(0, {100.0f + f, 200});
        }
        if (f == 30) recorded.engine.input().pressFinger(1, {50, 60});
        if (f == 33) recorded.engine.input().releaseFinger(1, {55, 66});
        if (f == 40) {
            recorded.engine.input().pressBack();
            recorded.engine.input().releaseBack();
        }
        if (f == 45) {
            recorder.recordPress("goButton");
            recorded.engine.scene()->find("goButton")->getComponent<Button>()->press();
        }
        const float dt = ReplayFile::quantize(durations[f % 5]);
        recorder.beforeFrame(dt);
        recorded.engine.frame(dt);
    }
    recorder.finish();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frames.size(), 60u);

    // Through the file and into a fresh engine with a different seed and no outside world at all.
    std::string error;
    auto back = ReplayFile::decode(ReplayFile::encode(*kept), error);
    ASSERT_TRUE(back) << error;
    World played;
    played.random.setSeed(1);
    ReplayHttpClient replayHttp;
    ReplayGameServices replayServices(playerFromText(back->start.services));
    played.engine.provide<HttpClient>(replayHttp);
    played.engine.provide<GameServices>(replayServices);
    played.engine.addPoller([&] { replayHttp.poll(); });
    played.engine.addPoller([&] { replayServices.poll(); });
    ReplayPlayer player(std::move(*back));
    player.setAnswerSink("http", [&](std::uint32_t n, const std::string& t) { replayHttp.answer(n, t); });
    player.setAnswerSink("services", [&](std::uint32_t n, const std::string& t) { replayServices.answer(n, t); });
    ASSERT_TRUE(player.start(played.engine));
    while (!player.finished()) played.engine.frame(player.beforeFrame(played.engine));

    // The recorded lines of the play scene (the menu's frames wrote none).
    ASSERT_EQ(played.lines.size(), recorded.lines.size());
    for (std::size_t i = 0; i < recorded.lines.size(); ++i) EXPECT_EQ(played.lines[i], recorded.lines[i]) << i;
    EXPECT_NE(recorded.lines.back().find("[body of quests][in]"), std::string::npos) << recorded.lines.back();
    EXPECT_NE(recorded.lines.back().find("presses=1"), std::string::npos);
}

}  // namespace
}  // namespace gloom
