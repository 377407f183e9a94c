#pragma once
// Scenes registered by name as builders; loads happen at the end of the frame, or in the background
// with progress and held activation.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gloom {

class Engine;
class Scene;

// The progress of a background load. Progress stops at 0.9 until activation is allowed.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }

    void load(const std::string& name);  // at the end of this frame
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name, bool allowActivation = true);
    void loadNow(const std::string& name);  // outside the frame loop: start-up and tests
    void unloadAll();                       // at shutdown, while the services still exist
    std::vector<std::string> sceneNames() const;

    Scene* current() const { return current_.get(); }
    std::string currentName() const;
    int loadsCompleted() const { return loadsCompleted_; }

    // Called by the engine at the end of each frame.
    void applyPending();

    // Told the name of every scene about to be built, after the old one is gone and before the new
    // one's clocks start (a replay's recorder takes its starting point there).
    void setActivationObserver(std::function<void(const std::string&)> observer) {
        activationObserver_ = std::move(observer);
    }

private:
    void activate(const std::string& name);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
    std::shared_ptr<AsyncLoad> async_;
    int loadsCompleted_ = 0;
    std::function<void(const std::string&)> activationObserver_;
};

}  // namespace gloom
