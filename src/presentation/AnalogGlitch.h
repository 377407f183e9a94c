#pragma once
// The main camera's analog glitch: a screen effect with two amounts (0 to 1, beyond 1 it saturates).
// scanLineJitter tears the picture into horizontal bands that slide sideways and darkens the scan
// lines; colorDrift pulls a red and a cyan fringe apart at the screen's sides and tints the frame.
// It draws over everything its camera shows, as cheap translucent strips; switched off (disabled) it
// costs nothing. The pattern changes twenty times a second from the real clock, never from the game's
// random source.

#include "platform/render/Renderer.h"

namespace gloom {

class Scene;

class AnalogGlitch : public Renderer {
public:
    static constexpr float kPatternsPerSecond = 20;

    float scanLineJitter = 0;
    float colorDrift = 0;

    FloatRect bounds() const override { return FloatRect::everything(); }
    float sortDepth() const override { return -1e30f; }  // nearest: drawn after the world
    void draw(RenderContext& context) const override;

    // The effect on the main camera, if it has one.
    static AnalogGlitch* onMainCamera(Scene& scene);
    // Switches the main camera's effect on or off and sets both amounts; false when there is none.
    static bool set(Scene& scene, bool enabled, float amount);

    // How many horizontal strips one frame draws at these amounts (for tests and benchmarks).
    int stripCount() const;

private:
    static float hash(unsigned seed, unsigned k);
};

}  // namespace gloom
