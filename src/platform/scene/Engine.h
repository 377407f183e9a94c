#pragma once
// The engine: clocks, input, scenes, the services given by the program, and the frame loop.
// One frame, in order: start pending components; fixed steps (fixedUpdate, systems, physics
// reports, routines waiting for a fixed step); input; pollers (network and services callbacks);
// update; routines waiting for a frame, seconds or a condition; lateUpdate; drawing and onGui;
// routines waiting for the end of the frame; deferred destroys and scene changes.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace gloom {

class Log;
class Random;
class Scene;

class Engine {
public:
    Engine(Log& log, Random& random);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scene* scene() const { return scenes_.current(); }

    // Services the program provides (profile, settings, resources, HTTP, game services, audio...).
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    T* tryService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& service() const {
        T* s = tryService<T>();
        if (!s) {
            std::fprintf(stderr, "gloomhop: a required service is missing: %s\n", typeid(T).name());
            std::abort();
        }
        return *s;
    }

    // Called once per frame after input, before update: network and services deliver here.
    void addPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }
    // Called at the drawing step when set (windowed, screenshots).
    void setDrawHook(std::function<void(Scene&)> draw) { draw_ = std::move(draw); }
    // Called at the very end of each frame (headless report tracing).
    void setEndOfFrameHook(std::function<void()> hook) { endOfFrame_ = std::move(hook); }
    // Set when nothing this engine runs will ever be seen (a headless run that takes no picture, a
    // server's check of a replay): what only changes how things look is then not played (cosmetic
    // animations). Set it before the first scene loads.
    void setDrawsNothing(bool on) { drawsNothing_ = on; }
    bool drawsNothing() const { return drawsNothing_; }

    void frame(float realDelta);

private:
    Log& log_;
    Random& random_;
    Time time_;
    Input input_;
    SceneManager scenes_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::function<void()>> pollers_;
    std::function<void(Scene&)> draw_;
    std::function<void()> endOfFrame_;
    bool drawsNothing_ = false;
};

}  // namespace gloom
