#include "progression/QuestItemManager.h"

#include <algorithm>
#include <string>

#include "platform/object/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void QuestItemManager::setQuest(const std::string& titleText, const std::string& subtitleText, int quantity, int type,
                                bool completed) {
    if (title) title->text = titleText;
    if (subtitle) subtitle->text = subtitleText;
    if (rewardQuantity) rewardQuantity->text = std::to_string(quantity);
    if (rewardType && !rewardTypes.empty()) {
        // Any reward type other than coins and hearts is a chest: a type past the table (or below it)
        // takes the chest icon, or the last icon when the table has no chest entry.
        std::size_t index = type >= 0 && static_cast<std::size_t>(type) < rewardTypes.size()
                                ? static_cast<std::size_t>(type)
                                : std::min<std::size_t>(2, rewardTypes.size() - 1);
        rewardType->sprite = rewardTypes[index];
    }
    if (auto* background = object().getComponent<UiImage>()) {
        if (!openColor_) openColor_ = background->color;
        background->color = completed ? bgColorCompleted : *openColor_;
    }
}

}  // namespace gloom
