#include "progression/QuestListManager.h"

#include <string>

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "progression/QuestItemManager.h"
#include "progression/Quests.h"

namespace gloom {

std::optional<groceryData> groceryData::parse(std::string_view text) {
    std::optional<Quests> book = Quests::parse(text);
    if (!book) return std::nullopt;
    groceryData data;
    data.kiva.reserve(book->kiva.size());
    for (const Quest& q : book->kiva) data.kiva.push_back({q.title, q.subtitle, q.quantity, q.type, q.completed});
    return data;
}

void QuestListManager::onEnable() {
    rebuild();
}

void QuestListManager::close() {
    object().setActive(false);
}

float QuestListManager::rowHeight() {
    if (!rowHeight_) {
        rowHeight_ = 0;
        if (questItemTemplate) {
            SceneObject& probe = scene().instantiate(questItemTemplate);
            if (auto* rect = probe.getComponent<RectTransform>()) rowHeight_ = rect->height();
            scene().destroyImmediate(probe);
        }
    }
    return *rowHeight_;
}

float QuestListManager::height(int count) {
    float top = 0, bottom = 0, spacing = 0;
    if (list) {
        if (auto* layout = list->object().getComponent<VerticalLayoutGroup>()) {
            top = layout->padding.top;
            bottom = layout->padding.bottom;
            spacing = layout->spacing;
        }
    }
    return spacing * static_cast<float>(count - 1) + top + bottom + rowHeight() * static_cast<float>(count);
}

void QuestListManager::rebuild() {
    auto* profile = scene().engine().tryService<ProfileStore>();
    if (profile && profile->getString(QUESTS, "").empty()) profile->setString(QUESTS, json);

    if (list) {
        const std::vector<Transform*> rows = list->transform().children();
        for (Transform* row : rows) scene().destroyImmediate(row->object());
    }

    const std::string text = profile ? profile->getString(QUESTS, EMPTY_BOOK) : json;
    std::optional<groceryData> book = groceryData::parse(text);
    if (!book) {
        scene().log().warning("QuestListManager: the stored quest book cannot be read");
        book = groceryData{};
    }

    if (list) list->setHeight(height(static_cast<int>(book->kiva.size())));

    int open = 0;
    for (const groceryObject& quest : book->kiva) {
        if (!quest.completed) ++open;
        if (!list || !questItemTemplate) continue;
        SceneObject& row = scene().instantiate(questItemTemplate, {}, {}, &list->object());
        row.transform().setLocalScale({1, 1, 1});
        if (auto* item = row.getComponent<QuestItemManager>()) {
            item->setQuest(quest.title, quest.subtitle, quest.quantity, quest.type, quest.completed);
        }
    }
    if (incompletedQuests) incompletedQuests->text = std::to_string(open) + " incomplete";
}

}  // namespace gloom
