/*
 * Looks up one translated line at start and copies it into each label, skipping empty references.
 */
#include "frontend/DarkInitManager.h"

#include "frontend/LanguageManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace gloom {

void DarkInitManager::start() {
    const std::string line = LanguageManager::getStringInLanguage(scene(), kString);
    for (const Ref<Text>& t : texts) {
        if (Text* label = t.get()) label->text = line;
    }
}

}  // namespace gloom
