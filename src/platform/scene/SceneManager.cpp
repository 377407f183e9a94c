/*
 * Keeps scene builders by name and replaces the current scene on request. load and loadAsync only
 * record what is wanted; applyPending acts on it, a plain load going before a background one, and
 * loadNow skips the wait. Each kind of request has one slot, so a newer request replaces an older
 * one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

namespace {
// Progress goes 0.3, 0.6, 0.9 over three calls of applyPending, and the fourth activates the scene
// if allowed.
constexpr float kAsyncProgressPerFrame = 0.3f;  // a background load takes a few frames to prepare
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::load(const std::string& name) { pending_ = name; }

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name, bool allowActivation) {
    async_ = std::make_shared<AsyncLoad>();
    async_->sceneName = name;
    async_->allowSceneActivation = allowActivation;
    return async_;
}

void SceneManager::loadNow(const std::string& name) { activate(name); }

void SceneManager::unloadAll() {
    current_.reset();
    pending_.clear();
    async_.reset();
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
}

std::string SceneManager::currentName() const { return current_ ? current_->name() : std::string(); }

void SceneManager::applyPending() {
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        // Emptied before activation, so a load requested by the new scene's builder is kept for
        // the next call.
        pending_.clear();
        activate(name);
        return;
    }
    if (async_) {
        if (async_->progress < 0.9f) {
            async_->progress = std::min(0.9f, async_->progress + kAsyncProgressPerFrame);
        } else if (async_->allowSceneActivation) {
            // Taken out of the slot first, so a background load begun by the builder is not lost.
            auto done = std::move(async_);
            activate(done->sceneName);
            done->progress = 1;
            done->isDone = true;
        }
    }
}

void SceneManager::activate(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return;
    }
    // The old scene is destroyed before the new one exists. An unknown name has returned above,
    // leaving the current scene in place.
    current_.reset();
    if (activationObserver_) activationObserver_(name);
    engine_.time().markLevelLoad();
    current_ = std::make_unique<Scene>(engine_, name);
    {
        // Closing this scope wakes the components, so they are awake before the load is counted.
        Scene::BuildScope scope(*current_);
        it->second(*current_);
    }
    ++loadsCompleted_;
}

}  // namespace gloom
