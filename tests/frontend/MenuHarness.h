#pragma once
// A scene harness for the menus: an in-memory profile, settings with the links and the review host,
// a recording audio output, the game's own texts (its word tables), and the scenes the menus go to
// registered as empty scenes.

#include <memory>
#include <string>
#include <vector>

#include "frontend/LinkOpener.h"
#include "frontend/QuitRequest.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom::test {

class RecordingLinks final : public LinkOpener, public QuitRequest {
public:
    void openLink(const std::string& url) override { links.push_back(url); }
    void requestQuit() override { ++quits; }
    std::vector<std::string> links;
    int quits = 0;
};

class MenuHarness : public SceneHarness {
public:
    MenuHarness()
        : profile_(ProfileStore::open(":memory:", log())), resources_(assetsDir(), log()), audio_(&engine().time()) {
        settings_.set("storeUrl", "https://store.example/app/gloomhop");
        settings_.set("instagramUrl", "https://insta.example/{user}/");
        engine().provide(*profile_);
        engine().provide(settings_);
        engine().provide(resources_);
        engine().provide<AudioOutput>(audio_);
        for (const char* name : {"scene 1", "gameE0", "tutorial", "tutorial3", "loading", "other"}) {
            engine().scenes().registerScene(name, [](Scene&) {});
        }
    }

    ProfileStore& profile() { return *profile_; }
    Settings& settings() { return settings_; }
    RecordingAudio& audio() { return audio_; }
    std::string current() { return engine().scenes().currentName(); }

    // Builds a scene under `name` (registered anew with `build`) and loads it.
    Scene& open(const std::string& name, std::function<void(Scene&)> build) { return load(std::move(build), name); }

private:
    std::unique_ptr<ProfileStore> profile_;
    Settings settings_;
    ResourceStore resources_;
    RecordingAudio audio_;
};

}  // namespace gloom::test
