#include "server/verify/RunStartRules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/replay/ServicesAnswer.h"
#include "runtime/GameRuntime.h"

namespace gloom::server {

namespace {

// Settings a player's game may have changed that only say where the network is, or how the game
// speaks; every other one (the leaderboard ids, the code words...) could change what a run counts.
constexpr std::array<std::string_view, 8> kHarmlessSettings{
    "language", "debug.showFps", "playerName", "webHost", "reviewHost", "questsPath", "ratingPath", "storeUrl"};
constexpr std::array<std::string_view, 2> kHarmlessSettingGroups{"online.", "http."};

bool harmless(const std::string& path) {
    if (std::find(kHarmlessSettings.begin(), kHarmlessSettings.end(), path) != kHarmlessSettings.end()) return true;
    return std::any_of(kHarmlessSettingGroups.begin(), kHarmlessSettingGroups.end(),
                       [&](std::string_view group) { return path.rfind(group, 0) == 0; });
}

}  // namespace

std::string runStartRefusal(const Replay& part, std::size_t index, PlayerId player) {
    const ReplayStart& start = part.start;
    if (start.gameVersion != gameVersion())
        return "it was recorded by Gloomhop " + start.gameVersion + ", not by Gloomhop " + gameVersion();
    if (start.scene != kRunScene) return "it is not a recording of a run";
    const ServicesPlayer recordedBy = playerFromText(start.services);
    if (!recordedBy.signedIn || recordedBy.id != std::to_string(player)) return "it is another player's run";
    for (const auto& [path, value] : start.settings) {
        if (!harmless(path)) return "its run changed the setting " + path;
    }
    if (index == 0 && takesUpSavedRun(start)) return "its run does not start from the beginning";
    if (index > 0 && !takesUpSavedRun(start)) return "its recording " + std::to_string(index + 1) + " starts a new run";
    return {};
}

}  // namespace gloom::server
