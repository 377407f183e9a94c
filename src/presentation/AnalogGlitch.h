#pragma once
// The main camera's analog glitch: a screen effect with two amounts (0 to 1, beyond 1 it saturates).
// scanLineJitter tears the picture into horizontal bands that slide sideways and darkens the scan
// lines; colorDrift pulls a red and a cyan fringe apart at the screen's sides and tints the frame.
// It draws over everything its camera shows, as cheap translucent strips; switched off (disabled) it
// costs nothing. The pattern changes twenty times a second from the real clock, never from the game's
// random source.
//
// What shows is short: switched on, the effect tears the picture at full strength for a moment (a
// burst of kBurstSeconds of real time, then fading out by kBurstEndSeconds) and afterwards only a faint
// shimmer of kLingering times the amounts stays for as long as the amounts say; the amounts themselves
// are the caller's and are kept as set.

#include "platform/render/Renderer.h"

namespace gloom {

class Scene;

class AnalogGlitch : public Renderer {
public:
    static constexpr float kPatternsPerSecond = 20;
    static constexpr float kBurstRiseSeconds = 0.06f;
    static constexpr float kBurstSeconds = 0.3f;
    static constexpr float kBurstEndSeconds = 0.6f;
    static constexpr float kLingering = 0.25f;

    float scanLineJitter = 0;
    float colorDrift = 0;

    FloatRect bounds() const override { return FloatRect::everything(); }
    float sortDepth() const override { return -1e30f; }  // nearest: drawn after the world
    void draw(RenderContext& context) const override;
    void onEnable() override;

    // The effect on the main camera, if it has one.
    static AnalogGlitch* onMainCamera(Scene& scene);
    // Switches the main camera's effect on or off and sets both amounts; false when there is none.
    static bool set(Scene& scene, bool enabled, float amount);

    // The strength drawn for an amount `secondsOn` seconds of real time after the effect was switched
    // on: the burst's strength while it lasts, never below kLingering times the amount (0 to 1).
    static float visibleStrength(float amount, float secondsOn);
    // The strengths drawn now (scan lines and tears, colour drift).
    float visibleJitter() const;
    float visibleDrift() const;

    // How many horizontal strips one frame draws now (for tests and benchmarks).
    int stripCount() const;

private:
    static float hash(unsigned seed, unsigned k);
    float secondsOn() const;

    float switchedOnAt_ = 0;
};

}  // namespace gloom
