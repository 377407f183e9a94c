#pragma once
// The run's quest book: loads the stored book when the run starts, completes at most one height quest a
// frame once the player is above its objective, pays the reward straight into the profile and stores
// the book again with the quest marked completed. Sits on the player's object.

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

    Ref<ExtraQuestCounter> questCounter;  // shows the completion message
    Quests data;                          // the whole book as loaded; the stored text is written from it
    // The open quests of each kind, copies of entries of data, in book order.
    std::vector<Quest> heightQuest, coinQuest, explosionQuest, chestQuest, keyQuest, magnetQuest, jumpQuest;

    void start() override;
    void update() override;

    // The height of this object in km.
    float altitude() const;
    // Kinds 1 to 6 (i = typeObj - 1): completes the first open quest of kind i + 1 whose objective is
    // not less than `amount`. Any other i does nothing.
    void checkQuest(int i, int amount);

private:
    void load();
    void completeQuest(Quest quest);
    std::vector<Quest>* listOfKind(int typeObj);
};

}  // namespace gloom
