#pragma once
// A list of leaderboard rows: when it starts it copies the row template `item` under its own rect
// for every row the leaderboard query holds at that moment (each with a random picture of
// `sprites`) and makes its rect 100 units tall per row. Rows that arrive later are not shown.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Template.h"
#include "platform/render/Sprite.h"

namespace gloom {

class LeaderboardUI : public Component {
public:
    static constexpr float kRowHeight = 100;

    Template item;  // carries a UIVariables
    std::vector<SpriteRef> sprites;

    void start() override;
};

}  // namespace gloom
