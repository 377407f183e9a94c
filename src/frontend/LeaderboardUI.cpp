#include "frontend/LeaderboardUI.h"

#include "frontend/GPGSIds.h"
#include "frontend/LeaderboardInformations.h"
#include "frontend/UIVariables.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

void LeaderboardUI::start() {
    Log& log = scene().log();
    log.info("LeaderboardUI");
    const auto rows = LeaderboardInformations::getLeaderboardInformation(scene(), GPGSIds::of(scene()).leaderboard_up);
    float height = 0;
    for (const std::string& row : *rows) {
        log.info(row);
        if (item) {
            SceneObject& copy = scene().instantiate(item, {}, {}, &object());
            if (auto* rect = copy.getComponent<RectTransform>()) rect->setAnchoredPosition({0, -height});
            if (auto* parts = copy.getComponent<UIVariables>()) {
                if (Text* text = parts->LEADERBOARDTEXT.get()) text->text = row;
                if (UiImage* image = parts->LEADERBOARDSPRITE.get(); image && !sprites.empty())
                    image->sprite =
                        sprites[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(sprites.size())))];
            }
        }
        height += kRowHeight;
    }
    if (auto* rect = object().getComponent<RectTransform>()) rect->setHeight(height);
    log.info("LeaderboardUIEnd");
}

}  // namespace gloom
