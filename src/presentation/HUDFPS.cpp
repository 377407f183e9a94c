/*
 * Collects a rate sample per frame, condenses the samples into a text and a colour, and draws
 * those in an immediate-mode window. update() feeds the sum and the count, the routine begun by
 * start() turns them into a reading and clears both, and onGui() shows the latest reading.
 */
#include "presentation/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void HUDFPS::start() {
    startRoutine(readings());
}

void HUDFPS::update() {
    const Time& time = scene().time();
    float dt = time.deltaTime();
    if (dt <= 0) return;  // paused at time scale 0: no rate to sample
    // At time scale 0.5 a scaled frame of 0.01 s lasted 0.02 s in real time: 0.5 / 0.01 gives 50.
    accum += time.timeScale() / dt;
    ++frames;
}

Routine HUDFPS::readings() {
    for (;;) {
        takeReading();
        co_await waitSeconds(frequency);
    }
}

void HUDFPS::takeReading() {
    // Before the first sample (the very first reading) the average counts as 0.
    float average = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    sFPS = formatReading(average, nbDecimal);
    color = colorFor(average);
    accum = 0;
    frames = 0;
}

Color HUDFPS::colorFor(float average) {
    if (average >= 30) return kGood;
    if (average > 10) return kPoor;
    return kBad;
}

std::string HUDFPS::formatReading(float average, int decimals) {
    char buffer[64];
    // The clamp also bounds the length: the largest float has 39 digits, and with sign, point and
    // 10 decimals it still fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), static_cast<double>(average));
    return buffer;
}

void HUDFPS::onGui() {
    ImmediateGui& gui = scene().system<ImmediateGui>();
    if (!style) {
        style = ImmediateGui::defaultLabelStyle();
        style->textColor = Color::white();
        style->alignment = TextAlign::MiddleCenter;
    }
    gui.color = updateColor ? color : Color::white();
    // The returned rectangle is stored and passed in again on the next draw, which is how a drag
    // lasts.
    startRect = gui.window(
        0, startRect,
        [&](int) {
            gui.label({0, 0, startRect.width, startRect.height}, sFPS + " FPS", *style);
            if (allowDrag) gui.dragWindow();
        },
        "");
}

}  // namespace gloom
