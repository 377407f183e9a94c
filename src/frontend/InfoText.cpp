/*
 * Works out one sentence at start and lends it to a text for a limited time. The start reads the
 * stored best, the marker's own height and the player's world best, and compose drops the lines
 * whose number is missing. The result is kept, so later calls of show repeat the same sentence
 * even if the best has changed since.
 */
#include "frontend/InfoText.h"

#include <algorithm>

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "frontend/Language.h"
#include "frontend/LanguageManager.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Text.h"

namespace gloom {

namespace {

constexpr int kWording = 25;  // "Only %_% to beat your best!/nWorld best: %&%"

}  // namespace

std::string InfoText::compose(const std::string& wording, float distanceKm, float worldBestKm) {
    const std::string text = LanguageManager::expandLineBreaks(wording);
    std::string out;
    std::size_t from = 0;
    // The bound includes the end so that an empty last line is still visited; after the last line,
    // from is size + 1 and the loop ends.
    while (from <= text.size()) {
        const std::size_t lf = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, lf - from);
        from = lf + 1;
        const bool gap = line.find("%_%") != std::string::npos;
        const bool world = line.find("%&%") != std::string::npos;
        // A line holding both marks needs both numbers. Written as "not above 0", the test also
        // drops a NaN.
        if ((gap && !(distanceKm > 0)) || (world && !(worldBestKm > 0))) continue;
        line = LanguageManager::replaceAll(std::move(line), "%_%", formatDecimal(distanceKm) + "km");
        line = LanguageManager::replaceAll(std::move(line), "%&%", formatDecimal(worldBestKm) + "km");
        // The break goes before a kept line, so a dropped first line leaves no blank one.
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

void InfoText::start() {
    const auto* profile = scene().engine().tryService<ProfileStore>();
    const float best = profile ? profile->getFloat("MaxHeight", 0) : 0.0f;
    // With a best of 1234.4 and a marker at 1000, 234.4 rounds to 234 and gives 2.34 km. A marker
    // above the best gives a negative value, which compose leaves out.
    value_ = roundHalfEven(best - transform().position().y) / 100.0f;
    float worldBest = 0;
    if (SceneObject* player = scene().find("Player")) {
        if (auto* manager = player->getComponent<PlayerManager>()) worldBest = manager->maxHeight;
    }
    sentence_ = compose(LanguageManager::getStringInLanguage(scene(), kWording), value_, worldBest);
    if (showOnStart) show(showSeconds);
}

bool InfoText::setText(const std::string& text) {
    if (Language::setText(object(), text)) return true;
    if (auto* mesh = object().getComponentInChildren<TextMesh>(true)) {
        mesh->text = text;
        return true;
    }
    if (auto* label = object().getComponentInChildren<Text>(true)) {
        label->text = text;
        return true;
    }
    return false;
}

void InfoText::show(float seconds) {
    if (sentence_.empty() || !setText(sentence_)) return;
    // An earlier wait still running would blank the new showing too soon.
    stopRoutine(clear_);
    clear_ = startRoutine(clearLater(seconds));
}

Routine InfoText::clearLater(float seconds) {
    co_await waitSeconds(seconds);
    setText("");
}

}  // namespace gloom
