#include "content/screens/LeaderboardScreen.h"

#include <algorithm>

#include "content/screens/UiKit.h"
#include "core/GameRules.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

constexpr Color kRowText{0.95f, 0.94f, 1.0f, 1};
constexpr Color kRowDim{0.70f, 0.66f, 0.85f, 1};
constexpr Color kHighlight = ui::kGold;

}  // namespace

void LeaderboardScreen::start() {
    if (Button* b = closeButton.get()) b->onClick.addListener([this] { close(); });
    if (!isOpen() && panel) panel->setActive(false);
}

bool LeaderboardScreen::isOpen() const {
    return panel && panel->activeSelf();
}

void LeaderboardScreen::update() {
    auto* services = scene().engine().tryService<GameServices>();
    if (!services) return;
    if (services->requestedScreen() != kRequest) return;
    services->clearRequestedScreen();
    open();
}

void LeaderboardScreen::clearRows() {
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) setRow(k, "", "", false);
    if (Text* m = message.get()) m->text.clear();
}

void LeaderboardScreen::setRow(int index, const std::string& name, const std::string& value, bool highlight) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (SceneObject* line = row.line.get()) line->setActive(!name.empty());
    if (Text* n = row.name.get()) {
        n->text = name;
        n->color = highlight ? kHighlight : kRowText;
    }
    if (Text* v = row.value.get()) {
        v->text = value;
        v->color = highlight ? kHighlight : kRowDim;
    }
}

void LeaderboardScreen::open() {
    ++generation_;
    if (SceneObject* p = panel.get()) p->setActive(true);
    clearRows();
    if (Text* t = title.get())
        t->text = LanguageManager::getStringInLanguage(scene(), LanguageManager::kLeaderboardTitle);
    auto* services = scene().engine().tryService<GameServices>();
    if (!services || !services->isSignedIn()) {
        if (Text* m = message.get())
            m->text = LanguageManager::getStringInLanguage(scene(), LanguageManager::kSignedOut);
        return;
    }
    services->loadScores(GPGSIds::of(scene()).leaderboard_up, LeaderboardStart::TopScores, kRows,
                         [this, alive = lifeToken().watch(), asked = generation_](const ScoreList& result) {
                             if (alive.expired() || asked != generation_ || !isOpen()) return;
                             showScores(result.scores, result.playerScore ? &*result.playerScore : nullptr);
                         });
}

void LeaderboardScreen::showScores(const std::vector<ScoreEntry>& scores, const ScoreEntry* player) {
    if (scores.empty()) {
        if (Text* m = message.get())
            m->text = LanguageManager::getStringInLanguage(scene(), LanguageManager::kNoScores);
        return;
    }
    auto line = [](const ScoreEntry& e) {
        return std::to_string(e.rank) + ".  " + (e.playerName.empty() ? e.playerId : e.playerName);
    };
    auto km = [](const ScoreEntry& e) { return formatDecimal(static_cast<float>(e.score) / 100.0f) + " km"; };
    const int shown = std::min<int>(static_cast<int>(scores.size()), static_cast<int>(rows.size()));
    bool playerShown = false;
    for (int k = 0; k < shown; ++k) {
        const ScoreEntry& e = scores[static_cast<std::size_t>(k)];
        playerShown = playerShown || e.isPlayer;
        setRow(k, line(e), km(e), e.isPlayer);
    }
    if (player && !playerShown && !rows.empty()) {
        // The player's own entry under the others, or in place of the last one when the list is full.
        const int at = std::min(shown, static_cast<int>(rows.size()) - 1);
        setRow(at, line(*player), km(*player), true);
    }
}

void LeaderboardScreen::close() {
    ++generation_;
    if (SceneObject* p = panel.get()) p->setActive(false);
}

SceneObject& addLeaderboardScreen(Scene& scene) {
    using namespace ui;
    UiKit kit(scene);
    SceneObject& root = kit.canvas("LeaderboardScreen", 50);
    auto& screen = root.addComponent<LeaderboardScreen>();

    // Over the whole screen: it dims and blocks what lies beneath.
    SceneObject& panel = UiKit::cover(root, "panel", kDimmer).object();
    screen.panel = panel;

    SceneObject& card = kit.panel(panel, "card", kCentre, {0, 0}, {920, 1480}, kSolidCard);
    screen.title =
        UiKit::label(card, "title", kTop, {0, -110}, {820, 120}, 76, kHighlight, TextAlign::MiddleCenter, true);
    screen.message = UiKit::label(card, "message", kTop, {0, -600}, {820, 200}, 48, kRowDim);
    for (int k = 0; k < LeaderboardScreen::kRows; ++k) {
        const float y = -230.0f - 100.0f * static_cast<float>(k);
        SceneObject& row =
            k % 2 == 0 ? kit.panel(card, "row" + std::to_string(k), kTop, {0, y}, {840, 90}, Color{1, 1, 1, 0.06f})
                       : card.createChild("row" + std::to_string(k));
        if (k % 2 != 0) UiKit::place(row, kTop, {0, y}, {840, 90});
        LeaderboardScreen::Row parts;
        parts.line = row;
        parts.name = UiKit::label(row, "name", kTop, {-110, -45}, {600, 90}, 44, kRowText, TextAlign::MiddleLeft);
        parts.value = UiKit::label(row, "value", kTop, {300, -45}, {220, 90}, 44, kRowDim, TextAlign::MiddleRight);
        screen.rows.push_back(parts);
    }

    screen.closeButton = kit.button(card, "close", kBottom, {0, 120}, {440, 130}, kPink,
                                    LanguageManager::getStringInLanguage(scene, LanguageManager::kClose), 56);

    panel.setActive(false);
    return root;
}

}  // namespace gloom
