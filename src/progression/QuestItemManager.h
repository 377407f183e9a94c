#pragma once
// One row of the quest list: the quest's title and description, its reward amount and icon, and the
// completed colour on the row's own image. A row can be filled again with another quest: an open one
// gets back the image's first colour.

#include <optional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"

namespace gloom {

class Text;
class UiImage;

class QuestItemManager : public Component {
public:
    Ref<Text> title;
    Ref<Text> subtitle;
    Ref<Text> rewardQuantity;
    Ref<UiImage> rewardType;
    std::vector<SpriteRef> rewardTypes;  // by reward type: 0 coins, 1 hearts, 2 and above chests
    Color bgColorCompleted = Color::white();

    void setQuest(const std::string& titleText, const std::string& subtitleText, int quantity, int type,
                  bool completed);

private:
    std::optional<Color> openColor_;  // the row image's colour before any quest was set
};

}  // namespace gloom
