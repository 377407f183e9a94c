#include "frontend/InfoText.h"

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

std::string InfoText::compose(const std::string& line, float distanceKm, float worldBestKm) {
    std::string out = LanguageManager::expandLineBreaks(line);
    out = LanguageManager::replaceAll(std::move(out), "%_%", formatDecimal(distanceKm) + "km");
    return LanguageManager::replaceAll(std::move(out), "%&%", formatDecimal(worldBestKm) + "km");
}

void InfoText::start() {
    const auto* profile = scene().engine().tryService<ProfileStore>();
    const float best = profile ? profile->getFloat("MaxHeight", 0) : 0.0f;
    value_ = roundHalfEven(best - transform().position().y) / 100.0f;
    const int number = value_ >= 0 ? scene().random().range(25, 28) : scene().random().range(26, 28);
    float worldBest = 0;
    if (SceneObject* player = scene().find("Player")) {
        if (auto* manager = player->getComponent<PlayerManager>()) worldBest = manager->maxHeight;
    }
    sentence_ = compose(LanguageManager::getStringInLanguage(scene(), number), value_, worldBest);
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
    if (!setText(sentence_)) return;
    stopRoutine(clear_);
    clear_ = startRoutine(clearLater(seconds));
}

Routine InfoText::clearLater(float seconds) {
    co_await waitSeconds(seconds);
    setText("");
}

}  // namespace gloom
