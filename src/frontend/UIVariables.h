#pragma once
// The parts of a list row, held for whoever fills the row: an award row (text, picture, container)
// or a leaderboard row (text, picture).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

class UIVariables : public Component {
public:
    Ref<Text> AWARDTEXT;
    Ref<UiImage> AWARDSPRITE;
    Ref<SceneObject> CONTAINER;
    Ref<Text> LEADERBOARDTEXT;
    Ref<UiImage> LEADERBOARDSPRITE;
};

}  // namespace gloom
