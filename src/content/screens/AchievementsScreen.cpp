/*
 * Shows the player's achievements in a panel that is built once, hidden, and refilled each time it
 * opens. addAchievementsScreen lays out one row per entry of Achievements::all() and keeps the
 * widgets in rows; update watches the game services for the matching request and calls open, which
 * takes a snapshot of the stored states and writes it into the rows. Rules and rows are paired by
 * index alone, so both must stay in the same order. Progress that arrives while the panel is open
 * shows at the next open.
 */
#include "content/screens/AchievementsScreen.h"

#include <algorithm>
#include <cmath>

#include "content/screens/UiKit.h"
#include "core/Achievements.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "frontend/Words.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

constexpr Color kRowText{0.95f, 0.94f, 1.0f, 1};
constexpr Color kRowDim{0.70f, 0.66f, 0.85f, 1};
constexpr Color kMarkOff{1, 1, 1, 0.18f};
constexpr float kRowHeight = 146;

// The result points into the given vector, so it is valid only while that vector lives. Null means
// that nothing is stored for the id, which callers treat as locked with no progress.
const AchievementState* stateOf(const std::vector<AchievementState>& states, const std::string& id) {
    const auto it = std::find_if(states.begin(), states.end(), [&](const AchievementState& s) { return s.id == id; });
    return it != states.end() ? &*it : nullptr;
}

}  // namespace

std::string AchievementsScreen::progressText(Scene& scene, const AchievementState* state) {
    if (state && state->unlocked) return Words::of(scene, Word::Unlocked);
    const double progress = state ? std::clamp(state->progress, 0.0, 100.0) : 0.0;
    // Rounded down, so 99.9 reads "99%" and not "100%"; out-of-range values are clamped first, 120
    // to "100%" and -5 to "0%".
    return std::to_string(static_cast<int>(std::floor(progress))) + "%";
}

void AchievementsScreen::start() {
    if (Button* b = closeButton.get()) b->onClick.addListener([this] { close(); });
    if (!isOpen() && panel) panel->setActive(false);
}

void AchievementsScreen::update() {
    auto* services = scene().engine().tryService<GameServices>();
    if (!services || services->requestedScreen() != kRequest) return;
    // Cleared before opening: a request left standing would open the panel again on the next
    // update after the player closes it.
    services->clearRequestedScreen();
    open();
}

bool AchievementsScreen::isOpen() const {
    return panel && panel->activeSelf();
}

void AchievementsScreen::open() {
    if (SceneObject* p = panel.get()) p->setActive(true);
    if (Text* t = title.get()) Words::show(*t, Word::Achievements);
    auto* services = scene().engine().tryService<GameServices>();
    const std::vector<AchievementState> states =
        services ? services->achievementsSnapshot() : std::vector<AchievementState>{};
    const GPGSIds ids = GPGSIds::of(scene());
    const std::vector<AchievementRule>& all = Achievements::all();
    // Bounded by both lists, so a rule without a row, or a row without a rule, is passed over.
    for (std::size_t k = 0; k < all.size() && k < rows.size(); ++k) {
        // Stored states are keyed by the service's id, not by the rule's name, so the name is
        // translated first.
        const AchievementState* state = stateOf(states, ids.byName(all[k].name));
        const bool unlocked = state && state->unlocked;
        const Row& row = rows[k];
        if (Text* n = row.name.get()) {
            n->text = LanguageManager::getStringInLanguage(scene(), all[k].titleLine);
            n->color = unlocked ? ui::kGold : kRowText;
        }
        if (Text* d = row.description.get())
            d->text = LanguageManager::getStringInLanguage(scene(), all[k].descriptionLine);
        if (Text* p = row.progress.get()) {
            p->text = progressText(scene(), state);
            p->color = unlocked ? ui::kGold : kRowDim;
        }
        if (Slider* bar = row.bar.get()) {
            // Unlocked fills the bar whatever progress is stored. The bar keeps the fraction the
            // text drops: 45.7 sets 0.457 beside "45%".
            bar->setValueWithoutNotify(
                unlocked ? 1.0f : static_cast<float>(std::clamp(state ? state->progress : 0.0, 0.0, 100.0) / 100.0));
            bar->updateVisuals();
        }
        if (UiImage* mark = row.mark.get()) mark->color = unlocked ? ui::kGold : kMarkOff;
    }
}

void AchievementsScreen::close() {
    if (SceneObject* p = panel.get()) p->setActive(false);
}

SceneObject& addAchievementsScreen(Scene& scene) {
    using namespace ui;
    UiKit kit(scene);
    SceneObject& root = kit.canvas("AchievementsScreen", 50);
    auto& screen = root.addComponent<AchievementsScreen>();

    // Over the whole screen: it dims and blocks what lies beneath.
    SceneObject& panel = UiKit::cover(root, "achievementsPanel", kDimmer).object();
    screen.panel = panel;

    const auto count = static_cast<float>(Achievements::all().size());
    // The card grows with the table: ten achievements give 230 + 1460 + 220 = 1910. The space
    // below the last row holds the close button.
    const float height = 230 + kRowHeight * count + 220;
    SceneObject& card = kit.panel(panel, "card", kCentre, {0, 0}, {980, height}, kSolidCard);
    screen.title = UiKit::label(card, "title", kTop, {0, -110}, {820, 120}, 76, kGold, TextAlign::MiddleCenter, true);
    for (std::size_t k = 0; k < Achievements::all().size(); ++k) {
        // Rows hang from their top edge: the first spans 220 to 356 below the card's top, the next
        // starts at 366, leaving a gap of 10.
        const float y = -220.0f - kRowHeight * static_cast<float>(k);
        SceneObject& row = card.createChild("achievement" + std::to_string(k));
        UiKit::place(row, kTop, {0, y}, {900, kRowHeight - 10}, {0.5f, 1});
        if (k % 2 == 0) row.addComponent<UiImage>().color = Color{1, 1, 1, 0.05f};
        AchievementsScreen::Row parts;
        parts.mark = kit.icon(row, "mark", "UI/iconStar", {0, 0.5f}, {60, 0}, 76);
        parts.name =
            UiKit::label(row, "name", {0, 1}, {115, -16}, {620, 46}, 34, kRowText, TextAlign::MiddleLeft, true, {0, 1});
        parts.description = UiKit::label(row, "description", {0, 1}, {115, -66}, {600, 44}, 29, kRowDim,
                                         TextAlign::MiddleLeft, false, {0, 1});
        parts.progress = UiKit::label(row, "progress", {1, 1}, {-20, -12}, {230, 56}, 34, kRowDim,
                                      TextAlign::MiddleRight, true, {1, 1});
        parts.bar = kit.bar(row, "bar", {1, 1}, {-95, -88}, {150, 22}, kGreen, false);
        for (Text* line : {parts.name.get(), parts.description.get()}) {
            // One line each: a long one gets smaller letters instead of a second line.
            line->bestFit = true;
            // The built size is the upper limit, so fitting can only shrink a line, never enlarge
            // it.
            line->maxSize = line->fontSize;
            line->minSize = 20;
        }
        // Pushed in table order, which open relies on to match each row with its rule.
        screen.rows.push_back(parts);
    }

    Button& close = kit.button(card, "closeAchievementsButton", kBottom, {0, 120}, {440, 130}, kPink, Word::Close, 56);
    screen.closeButton = close;

    // Only the panel is hidden. The component sits on the root, which stays active so that update
    // can still see a request.
    panel.setActive(false);
    return root;
}

}  // namespace gloom
