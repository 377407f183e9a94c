#include "frontend/ButtonManager.h"

#include <string>

#include "core/GameRules.h"
#include "frontend/LanguageManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace gloom {

void ButtonManager::setCounter(int aCoin, float aHeight) {
    Log& log = scene().log();
    log.info(std::to_string(aCoin));
    const std::string offer = LanguageManager::getStringInLanguage(scene(), 24);
    if (doubleCoinText) doubleCoinText->text = offer;
    log.info(offer);
    if (text) text->text = formatDecimal(aHeight) + "km";
}

}  // namespace gloom
