#include "progression/QuestsManager.h"

#include <algorithm>
#include <string>

#include "core/Balances.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "progression/ExtraQuestCounter.h"

namespace gloom {

namespace {

// The reward's profile key: 0 coins, 1 hearts, anything else chests.
const char* rewardKey(int type) {
    if (type == 0) return Balances::COINS;
    if (type == 1) return Balances::HEART;
    return Balances::CHEST;
}

}  // namespace

void QuestsManager::start() {
    load();
}

std::vector<Quest>* QuestsManager::listOfKind(int typeObj) {
    switch (typeObj) {
        case 0:
            return &heightQuest;
        case 1:
            return &coinQuest;
        case 2:
            return &explosionQuest;
        case 3:
            return &chestQuest;
        case 4:
            return &keyQuest;
        case 5:
            return &magnetQuest;
        case 6:
            return &jumpQuest;
        default:
            return nullptr;
    }
}

void QuestsManager::load() {
    auto* profile = scene().engine().tryService<ProfileStore>();
    const std::string text = profile ? profile->getString(QUESTS, DEFAULT_BOOK) : std::string(DEFAULT_BOOK);
    if (std::optional<Quests> book = Quests::parse(text)) {
        data = std::move(*book);
    } else {
        // A damaged book is left as it is in the profile: nothing completes, nothing is written over it.
        scene().log().warning("QuestsManager: the stored quest book cannot be read");
        data = {};
    }
    for (const Quest& q : data.kiva) {
        if (q.completed) continue;
        if (std::vector<Quest>* list = listOfKind(q.typeObj)) list->push_back(q);
    }
}

float QuestsManager::altitude() const {
    return transform().position().y / 100;
}

void QuestsManager::update() {
    const float height = altitude();
    const auto it =
        std::find_if(heightQuest.begin(), heightQuest.end(), [height](const Quest& q) { return q.obj < height; });
    if (it == heightQuest.end()) return;
    Quest quest = *it;
    heightQuest.erase(it);
    completeQuest(std::move(quest));
}

void QuestsManager::checkQuest(int i, int amount) {
    if (i < 0 || i > 5) return;
    std::vector<Quest>& list = *listOfKind(i + 1);
    const float value = static_cast<float>(amount);
    const auto it = std::find_if(list.begin(), list.end(), [value](const Quest& q) { return !(q.obj < value); });
    if (it == list.end()) return;
    Quest quest = *it;
    list.erase(it);
    completeQuest(std::move(quest));
}

void QuestsManager::completeQuest(Quest quest) {
    if (questCounter) questCounter->setString(quest.title + " completed!");

    auto* profile = scene().engine().tryService<ProfileStore>();
    if (profile) {
        Balances::add(*profile, rewardKey(quest.type), quest.quantity);
    }

    const auto entry = std::find(data.kiva.begin(), data.kiva.end(), quest);
    scene().log().info(Quests::toJson(quest));
    if (entry != data.kiva.end()) {
        *entry = quest;
        entry->completed = true;
    }
    if (profile) profile->setString(QUESTS, data.toJson());
}

}  // namespace gloom
