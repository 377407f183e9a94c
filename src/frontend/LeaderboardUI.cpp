/*
 * Draws the rows of a shared vector that the leaderboard query fills later. start fetches the
 * vector and lays out what it has; update compares its size with `shown_` each frame and lets
 * addRows catch up. `shown_` is both the number of rows handled and the index of the next one, so
 * no row is laid out twice.
 */
#include "frontend/LeaderboardUI.h"

#include "frontend/GPGSIds.h"
#include "frontend/UIVariables.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

void LeaderboardUI::start() {
    Log& log = scene().log();
    log.info("LeaderboardUI");
    rows_ = LeaderboardInformations::getLeaderboardInformation(scene(), GPGSIds::of(scene()).leaderboard_up);
    addRows();
    if (auto* rect = object().getComponent<RectTransform>()) rect->setHeight(static_cast<float>(shown_) * kRowHeight);
    log.info("LeaderboardUIEnd");
}

void LeaderboardUI::update() {
    if (!rows_ || shown_ == rows_->size()) return;
    addRows();
    if (auto* rect = object().getComponent<RectTransform>()) rect->setHeight(static_cast<float>(shown_) * kRowHeight);
}

void LeaderboardUI::addRows() {
    if (!rows_) return;
    for (; shown_ < rows_->size(); ++shown_) {
        const std::string& row = (*rows_)[shown_];
        scene().log().info(row);
        // Without a template the row is still logged and counted, so it is not logged again next
        // frame.
        if (!item) continue;
        SceneObject& copy = scene().instantiate(item, {}, {}, &object());
        // Rows stack downwards from the parent's anchor: row 0 sits at 0, row 3 at -300.
        if (auto* rect = copy.getComponent<RectTransform>())
            rect->setAnchoredPosition({0, -static_cast<float>(shown_) * kRowHeight});
        if (auto* parts = copy.getComponent<UIVariables>()) {
            if (Text* text = parts->LEADERBOARDTEXT.get()) text->text = row;
            // An empty sprite list is ruled out first, as there would be no valid index to pick.
            if (UiImage* image = parts->LEADERBOARDSPRITE.get(); image && !sprites.empty())
                image->sprite =
                    sprites[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(sprites.size())))];
        }
    }
}

}  // namespace gloom
