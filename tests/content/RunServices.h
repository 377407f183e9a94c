#pragma once
// The services a run-scene test gives its engine: an in-memory profile, local game services and review
// flow, the game's resources from assets/, textures, a sound recorder and the run's links.

#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/RunScene.h"
#include "core/PlayerManagerLinks.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "support/SceneHarness.h"

namespace gloom::test {

inline std::string gameAssetsDir() {
    const char* dir = std::getenv("GLOOMHOP_ASSETS");
    return dir ? dir : "assets";
}

struct RunServices {
    explicit RunServices(SceneHarness& h)
        : profile(ProfileStore::open("", h.log())),
          games("", h.log()),
          resources(gameAssetsDir(), h.log()),
          audio(&h.engine().time()) {}

    // Provides every service to the engine; `poll` also hands the game services and review flow their frames.
    void provideTo(Engine& e, bool poll = false) {
        e.provide<ProfileStore>(*profile);
        e.provide<GameServices>(games);
        e.provide<ReviewFlow>(review);
        e.provide<ResourceStore>(resources);
        e.provide<TextureStore>(textures);
        e.provide<AudioOutput>(audio);
        e.provide<PlayerManagerLinks>(gameRunLinks());
        if (poll) {
            e.addPoller([this] {
                games.poll();
                review.poll();
            });
        }
    }

    std::unique_ptr<ProfileStore> profile;
    LocalGameServices games;
    LocalReviewFlow review;
    ResourceStore resources;
    TextureStore textures;
    RecordingAudio audio;
};

}  // namespace gloom::test
