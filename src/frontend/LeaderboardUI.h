#pragma once
// A list of leaderboard rows: it copies the row template `item` under its own rect for every row of
// the leaderboard query (each with a random picture of `sprites`) and makes its rect 100 units tall
// per row. When it starts it lays out the rows the query holds at that moment, between the log lines
// "LeaderboardUI" and "LeaderboardUIEnd"; rows that arrive later are added below them as they come.

#include <cstddef>
#include <vector>

#include "frontend/LeaderboardInformations.h"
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
    void update() override;

private:
    void addRows();

    LeaderboardInformations::Rows rows_;
    std::size_t shown_ = 0;
};

}  // namespace gloom
