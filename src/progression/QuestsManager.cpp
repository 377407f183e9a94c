/*
 * Splits the open quests of the loaded book into one list per kind and turns a met objective into
 * a message, a log line, a mark in the book and a sum waiting to be paid. Heights are tested by
 * the frame update, the other kinds by checkQuest; both paths end in completeQuest, which stores
 * at once or leaves the work to a later frame. The lists shrink as quests complete while the book
 * keeps its length, so a parallel index list leads from a list position back to the book.
 */
#include "progression/QuestsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Balances.h"
#include "frontend/Words.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/QuestBook.h"

namespace gloom {

namespace {

// The reward: 0 coins, 1 hearts, anything else chests; as an index of the unpaid sums and as a key.
std::size_t rewardIndex(int type) {
    if (type == 0) return 0;
    if (type == 1) return 1;
    return 2;
}

// The order must match rewardIndex, because store pays the sum at position k to the key at
// position k.
constexpr std::array<const char*, 3> kRewardKeys{Balances::COINS, Balances::HEART, Balances::CHEST};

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
    std::optional<Quests> book = profile ? QuestBook::load(*profile, json) : Quests{};
    if (book) {
        data = std::move(*book);
    } else {
        // A damaged book is left as it is in the profile: nothing completes, nothing is written over it.
        scene().log().warning("QuestsManager: the stored quest book cannot be read");
        data = {};
    }
    for (std::size_t i = 0; i < data.kiva.size(); ++i) {
        const Quest& q = data.kiva[i];
        if (q.completed) continue;
        // A quest whose typeObj is outside 0 to 6 joins no list, yet it stays in data and is
        // written back with the book.
        if (std::vector<Quest>* list = listOfKind(q.typeObj)) {
            list->push_back(q);
            // Pushed together with the copy, so one position names the same quest in both vectors;
            // completeQuest relies on that.
            entries_[static_cast<std::size_t>(q.typeObj)].push_back(i);
        }
    }
    for (const Quest& q : heightQuest) {
        if (!std::isnan(q.obj)) heightObjectives_.insert(q.obj);  // a NaN objective never completes
    }
}

float QuestsManager::altitude() const {
    return transform().position().y / 100;
}

void QuestsManager::update() {
    sinceStore_ += scene().time().unscaledDeltaTime();
    const float height = altitude();
    // The lowest objective alone tells whether the list needs a scan. The scan then takes book
    // order, not height order: with objectives 5 and 2 at height 6, the 5 completes in this frame
    // and the 2 in the next.
    if (!heightObjectives_.empty() && *heightObjectives_.begin() < height) {
        const auto it =
            std::find_if(heightQuest.begin(), heightQuest.end(), [height](const Quest& q) { return q.obj < height; });
        completeQuest(0, static_cast<std::size_t>(it - heightQuest.begin()));
    }
    if (unstored_ && storeDue()) store();
}

void QuestsManager::onDisable() {
    if (unstored_) store();
}

void QuestsManager::checkQuest(int i, int amount) {
    // This range also guarantees that listOfKind gets 1 to 6 and returns a list, which is
    // dereferenced untested.
    if (i < 0 || i > 5) return;
    std::vector<Quest>& list = *listOfKind(i + 1);
    const float value = static_cast<float>(amount);
    const auto it = std::find_if(list.begin(), list.end(), [value](const Quest& q) { return !(q.obj < value); });
    if (it == list.end()) return;
    completeQuest(i + 1, static_cast<std::size_t>(it - list.begin()));
}

void QuestsManager::completeQuest(int typeObj, std::size_t at) {
    std::vector<Quest>& list = *listOfKind(typeObj);
    std::vector<std::size_t>& entries = entries_[static_cast<std::size_t>(typeObj)];
    // Title, reward and book index are taken out before the erases below, which shift the later
    // entries of both vectors down by one.
    const Quest quest = std::move(list[at]);
    const std::size_t entry = entries[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    if (typeObj == 0) {
        // Erasing by iterator removes a single copy; erasing by value would also drop other open
        // quests with the same objective.
        if (auto it = heightObjectives_.find(quest.obj); it != heightObjectives_.end()) heightObjectives_.erase(it);
    }

    if (questCounter) questCounter->setString(Words::with(scene(), Word::QuestDone, quest.title));
    scene().log().info(Quests::toJson(quest));
    data.kiva[entry].completed = true;
    int& unpaid = unpaid_[rewardIndex(quest.type)];
    unpaid = Balances::saturatingAdd(unpaid, quest.quantity);
    unstored_ = true;
    if (storeDue()) store();
}

bool QuestsManager::storeDue() const {
    // Before the first store the length is 0, so the first completion is stored at once. After a
    // store of 2 MiB, the next one waits 2 seconds.
    return storedBytes_ <= kStoreAtOnceBytes || sinceStore_ >= static_cast<double>(storedBytes_) / kStoreBytesPerSecond;
}

void QuestsManager::store() {
    auto* profile = scene().engine().tryService<ProfileStore>();
    if (!profile) return;
    const std::string text = data.toJson();
    profile->transaction([&] {
        for (std::size_t k = 0; k < kRewardKeys.size(); ++k) {
            if (unpaid_[k] != 0) Balances::add(*profile, kRewardKeys[k], unpaid_[k]);
        }
        profile->setString(QUESTS, text);
    });
    // Cleared after the transaction, since sums left here would be paid again by the next store.
    unpaid_ = {};
    unstored_ = false;
    sinceStore_ = 0;
    storedBytes_ = text.size();
}

}  // namespace gloom
