#pragma once
// The run's quest book: loads the stored book when the run starts (a fresh profile gets the game's
// own book first), completes at most one height quest a frame once the player is above its objective,
// and stores each completion's reward together with the book, marked, in one transaction, so a crash
// keeps both or neither. A book of up to kStoreAtOnceBytes of text is stored at every completion; a
// longer one costs time to store, so while quests complete frame after frame it is stored at most once
// per kStoreBytesPerSecond of its text, with every reward of the wait. The frame's check costs the same
// for any length of book. What waits is stored when the component goes (the scene ends). Sits on the
// player's object.

#include <array>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "progression/Quest.h"
#include "progression/Quests.h"

namespace gloom {

class ExtraQuestCounter;

class QuestsManager : public Component {
public:
    static constexpr const char* QUESTS = "Quests";
    static constexpr const char* DEFAULT_BOOK = "{'kiva':[]}";
    static constexpr std::size_t kStoreAtOnceBytes = 64 * 1024;
    static constexpr double kStoreBytesPerSecond = 1024.0 * 1024.0;

    Ref<ExtraQuestCounter> questCounter;  // shows the completion message
    std::string json;                     // the game's quest text: the book of a profile that has none
    Quests data;                          // the whole book as loaded; the stored text is written from it
    // The open quests of each kind, copies of entries of data, in book order.
    std::vector<Quest> heightQuest, coinQuest, explosionQuest, chestQuest, keyQuest, magnetQuest, jumpQuest;

    void start() override;
    void update() override;
    void onDisable() override;

    // The height of this object in km.
    float altitude() const;
    // Kinds 1 to 6 (i = typeObj - 1): completes the first open quest of kind i + 1 whose objective is
    // not less than `amount`. Any other i does nothing.
    void checkQuest(int i, int amount);
    // True while a completion's reward and book wait to be stored.
    bool storePending() const { return unstored_; }

private:
    void load();
    void completeQuest(int typeObj, std::size_t at);
    bool storeDue() const;
    void store();
    std::vector<Quest>* listOfKind(int typeObj);

    std::array<std::vector<std::size_t>, 7> entries_;  // per kind, the index in data.kiva of each list entry
    std::multiset<float> heightObjectives_;  // the objectives of heightQuest, lowest first (NaN left out)
    std::array<int, 3> unpaid_{};  // coins, hearts and chests completed but not stored yet
    bool unstored_ = false;
    double sinceStore_ = std::numeric_limits<double>::infinity();  // real seconds
    std::size_t storedBytes_ = 0;                                  // the book's length at its last store
};

}  // namespace gloom
