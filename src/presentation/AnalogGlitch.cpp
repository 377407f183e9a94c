/*
 * Draws the glitch as flat translucent quads over its own camera's clip rectangle. Enabling
 * records the real time; from then on each draw derives a strength from the time elapsed and the
 * two amounts, and that strength scales the opacity, size and shift of the strips. No pattern is
 * stored: positions are hashed from a seed made out of the clock, so frames sharing a seed place
 * their strips alike.
 */
#include "presentation/AnalogGlitch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

namespace {

constexpr int kMaxTears = 14;
constexpr float kScanLineSpacing = 12;  // pixels on a 1920-pixel-high screen

void band(RenderContext& context, float x0, float y0, float x1, float y1, Color color) {
    const Vec2 pixels[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color colors[4] = {color, color, color, color};
    context.addPixelQuad(0, pixels, uv, colors);
}

}  // namespace

// Mixes seed and k into a repeatable value from 0 to 1, both ends included. Unsigned overflow
// wraps by definition, and the 24 bits kept at the end fit a float exactly.
float AnalogGlitch::hash(unsigned seed, unsigned k) {
    unsigned h = seed * 0x9E3779B1u ^ (k + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

void AnalogGlitch::onEnable() {
    Renderer::onEnable();  // signed up for drawing
    // The burst is timed from here alone, so changing the amounts on a running effect does not
    // restart it.
    switchedOnAt_ = scene().time().realtimeSinceStartup();
}

float AnalogGlitch::secondsOn() const {
    return scene().time().realtimeSinceStartup() - switchedOnAt_;
}

float AnalogGlitch::visibleStrength(float amount, float secondsOn) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    // An amount of zero suppresses the burst too, which otherwise has full strength however small
    // the amount is.
    if (a <= 0) return 0;
    float burst = 0;
    if (secondsOn < kBurstRiseSeconds) {
        burst = std::max(secondsOn, 0.0f) / kBurstRiseSeconds;
    } else if (secondsOn < kBurstSeconds) {
        burst = 1;
    } else if (secondsOn < kBurstEndSeconds) {
        burst = 1 - (secondsOn - kBurstSeconds) / (kBurstEndSeconds - kBurstSeconds);
    }
    // The larger of the two wins, so the fade ends in the shimmer without a jump. With amount 1,
    // 0.45 s gives 1 - 0.15 / 0.3 = 0.5, while 0.54 s gives a burst of 0.2 and the lingering 0.25
    // shows.
    return std::max(burst, kLingering * a);
}

float AnalogGlitch::visibleJitter() const {
    return visibleStrength(scanLineJitter, secondsOn());
}

float AnalogGlitch::visibleDrift() const {
    return visibleStrength(colorDrift, secondsOn());
}

// Repeats the counts of draw() and must change with it. At full jitter there are 3 * 14 tear
// strips and 1920 / 12 = 160 scan lines, 202 in all; drift adds two fringes and a tint.
int AnalogGlitch::stripCount() const {
    const float jitter = visibleJitter();
    const float drift = visibleDrift();
    int count = 0;
    if (jitter > 0)
        count += 3 * (3 + static_cast<int>(jitter * (kMaxTears - 3))) + static_cast<int>(1920 / kScanLineSpacing);
    if (drift > 0) count += 3;
    return count;
}

void AnalogGlitch::draw(RenderContext& context) const {
    if (&context.camera().object() != &object()) return;  // only over its own camera's picture
    const float jitter = visibleJitter();
    const float drift = visibleDrift();
    if (jitter <= 0 && drift <= 0) return;

    const float x0 = context.clipX(), y0 = context.clipY();
    const float w = context.clipW(), h = context.clipH();
    if (w <= 0 || h <= 0) return;
    // Sizes are given for a picture 1920 pixels high and scaled by this, so the look and the
    // number of scan lines do not depend on resolution.
    const float unit = h / 1920.0f;
    // Rounding down holds one pattern for a twentieth of a second: 2.37 s gives seed 47, and so
    // does 2.39 s.
    const auto seed = static_cast<unsigned>(std::floor(scene().time().realtimeSinceStartup() * kPatternsPerSecond));

    if (jitter > 0) {
        // Dark scan lines over the whole picture.
        const Color line{0, 0, 0, 0.10f + 0.12f * jitter};
        for (float y = y0; y < y0 + h; y += kScanLineSpacing * unit) band(context, x0, y, x0 + w, y + 2 * unit, line);
        // Torn bands, each slid sideways: a bright leading edge and a dark body.
        const int tears = 3 + static_cast<int>(jitter * (kMaxTears - 3));
        // Each tear takes three hash keys of its own, 3k to 3k + 2. With at most 14 tears the
        // highest is 41, clear of key 101 used for the fringes.
        for (int k = 0; k < tears; ++k) {
            const auto kk = static_cast<unsigned>(k);
            const float top = y0 + hash(seed, 3 * kk) * h;
            const float tall = (4 + 60 * jitter * hash(seed, 3 * kk + 1)) * unit;
            // Centred on zero: at full jitter a tear slides at most 15% of the width either way.
            const float shift = (hash(seed, 3 * kk + 2) - 0.5f) * 0.3f * jitter * w;
            const bool bright = k % 2 == 0;
            const Color c =
                bright ? Color{1, 1, 1, 0.18f + 0.25f * jitter} : Color{0.05f, 0.02f, 0.1f, 0.25f + 0.3f * jitter};
            const float bottom = std::min(top + tall, y0 + h);
            band(context, x0 + shift, top, x0 + w + shift, bottom, c);
            // Colour split at the tear's edges: red above, cyan below, slid the other way.
            const float edge = std::max(1.0f, 2 * unit);
            band(context, x0 - shift, top - edge, x0 + w - shift, top, Color{1, 0.15f, 0.3f, 0.3f * jitter});
            band(context, x0 - shift, bottom, x0 + w - shift, bottom + edge, Color{0.1f, 0.9f, 1, 0.3f * jitter});
        }
    }
    if (drift > 0) {
        // Red and cyan fringes pulled apart at the sides, and a tint that flickers between them.
        const float fringe = (0.02f + 0.06f * drift) * w * (0.6f + 0.4f * hash(seed, 101));
        band(context, x0, y0, x0 + fringe, y0 + h, Color{1, 0.1f, 0.2f, 0.35f * drift});
        band(context, x0 + w - fringe, y0, x0 + w, y0 + h, Color{0.1f, 0.9f, 1, 0.35f * drift});
        const bool warm = (seed & 1u) != 0;
        const Color tint = warm ? Color{1, 0.2f, 0.6f, 0.10f * drift} : Color{0.2f, 0.9f, 1, 0.10f * drift};
        band(context, x0, y0, x0 + w, y0 + h, tint);
    }
}

// Null both when the scene has no main camera and when that camera carries no glitch.
AnalogGlitch* AnalogGlitch::onMainCamera(Scene& scene) {
    Camera* cam = Camera::main(scene);
    return cam ? cam->object().getComponent<AnalogGlitch>() : nullptr;
}

bool AnalogGlitch::set(Scene& scene, bool enabled, float amount) {
    AnalogGlitch* glitch = onMainCamera(scene);
    if (!glitch) return false;
    glitch->scanLineJitter = amount;
    glitch->colorDrift = amount;
    glitch->setEnabled(enabled);
    return true;
}

}  // namespace gloom
