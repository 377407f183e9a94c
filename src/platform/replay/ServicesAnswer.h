#pragma once
// The game services' answers as a replay keeps them: the result handed to the game's callback (a
// yes/no or a list of scores) with what the services said of the player at that moment.

#include <optional>
#include <string>

#include "platform/services/GameServices.h"

namespace gloom {

struct ServicesPlayer {
    bool signedIn = false;
    std::string id;
    std::string name;
};

struct ServicesAnswer {
    ServicesPlayer player;
    bool ok = false;                  // for sign-in and reports
    std::optional<ScoreList> scores;  // for score queries

    std::string toText() const;
    static ServicesAnswer fromText(const std::string& text);  // a text not understood: signed out, false
};

ServicesPlayer playerOf(const GameServices& services);
std::string playerText(const ServicesPlayer& player);
ServicesPlayer playerFromText(const std::string& text);

}  // namespace gloom
