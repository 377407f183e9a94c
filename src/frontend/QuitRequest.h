#pragma once
// Quitting the application. The program that owns the window provides a QuitRequest to the engine
// and ends its loop when asked; without one (headless runs, tests) the request is only logged.

namespace gloom {

class Scene;

class QuitRequest {
public:
    virtual ~QuitRequest() = default;
    virtual void requestQuit() = 0;

    // Writes "Quit" to the log and asks the engine's QuitRequest, if any.
    static void request(Scene& scene);
};

}  // namespace gloom
