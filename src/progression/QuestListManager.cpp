/*
 * Shows the quest book as a scrolling list with a small set of reused rows. Enabling the screen
 * reads the book again, replaces the rows and sizes the list for all the quests. After that, each
 * late update works out the first quest in view from the scroll position and refills the rows only
 * when it has changed. Row height and layout spacing are measured once and kept, and all the
 * position sums rest on them.
 */
#include "progression/QuestListManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameRules.h"
#include "frontend/Words.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "progression/QuestBook.h"
#include "progression/QuestItemManager.h"
#include "progression/Quests.h"

namespace gloom {

namespace {

// The subtitle in the player's language where it is the one the game's own book writes for a height
// quest ("Climb above 0.5 km"); any other (a downloaded book's own words) stays as the book gives it.
std::string shownSubtitle(Scene& scene, const Quest& quest) {
    if (quest.typeObj != 0) return quest.subtitle;
    const std::string km = formatDecimal(quest.obj);
    // The whole sentence must match, number included, so a subtitle that differs in any character
    // is shown untranslated.
    if (quest.subtitle != "Climb above " + km + " km") return quest.subtitle;
    return Words::with(scene, Word::ClimbAbove, km);
}

}  // namespace

std::optional<groceryData> groceryData::parse(std::string_view text) {
    std::optional<Quests> book = Quests::parse(text);
    if (!book) return std::nullopt;
    return of(*book);
}

groceryData groceryData::of(const Quests& book) {
    groceryData data;
    data.kiva.reserve(book.kiva.size());
    for (const Quest& q : book.kiva) data.kiva.push_back({q.title, q.subtitle, q.quantity, q.type, q.completed});
    return data;
}

void QuestListManager::onEnable() {
    rebuild();
}

void QuestListManager::close() {
    object().setActive(false);
}

float QuestListManager::rowHeight() {
    // The height is read from a row made for the purpose and destroyed at once. It stays 0 without
    // a template or a rectangle, and callers test for a pitch of 0 before dividing by it.
    if (!rowHeight_) {
        rowHeight_ = 0;
        if (questItemTemplate) {
            SceneObject& probe = scene().instantiate(questItemTemplate);
            if (auto* rect = probe.getComponent<RectTransform>()) rowHeight_ = rect->height();
            scene().destroyImmediate(probe);
        }
    }
    return *rowHeight_;
}

QuestListManager::Spacing QuestListManager::spacing() {
    // This must first run before showFrom changes the layout's top padding, or the space for
    // hidden rows would be taken as the layout's own. The rebuild ensures it by working out the
    // list's height first.
    if (!spacing_) {
        spacing_ = Spacing{};
        if (list) {
            if (auto* layout = list->object().getComponent<VerticalLayoutGroup>()) {
                spacing_ = Spacing{layout->padding.top, layout->padding.bottom, layout->spacing};
            }
        }
    }
    return *spacing_;
}

float QuestListManager::height(int count) {
    const Spacing s = spacing();
    // Three rows of 100 with 10 between and 20 at top and bottom need 20 + 40 + 300 = 360.
    return s.between * static_cast<float>(count - 1) + s.top + s.bottom + rowHeight() * static_cast<float>(count);
}

int QuestListManager::rowsInView() {
    const float pitch = rowHeight() + spacing().between;
    const auto* view = list ? list->transform().parent() : nullptr;
    const auto* viewRect = view ? view->object().getComponent<RectTransform>() : nullptr;
    // Without a view to measure, or with no usable pitch, every quest gets its own row.
    if (!viewRect || pitch <= 0) return static_cast<int>(book_.kiva.size());
    // A view of 500 with a pitch of 110 gives 5 rows, and 2 spare ones make 7.
    return static_cast<int>(std::ceil(viewRect->height() / pitch)) + 2;
}

int QuestListManager::firstInView() {
    const float pitch = rowHeight() + spacing().between;
    if (!list || pitch <= 0) return 0;
    const float scrolled = list->anchoredPosition().y - spacing().top;  // how far the list's top is above the view's
    // Scrolled 330 at a pitch of 110, the fourth quest (index 3) is at the top, and one less keeps
    // a spare row above it.
    const int first = static_cast<int>(std::floor(scrolled / pitch)) - 1;
    // The last start that still fills every row: 50 quests on 7 rows give 43. Scrolling past
    // either end is clamped to 0 or to this.
    const int last = static_cast<int>(book_.kiva.size()) - static_cast<int>(rows_.size());
    return std::clamp(first, 0, std::max(last, 0));
}

void QuestListManager::rebuild() {
    auto* profile = scene().engine().tryService<ProfileStore>();
    std::optional<Quests> book = profile ? QuestBook::load(*profile, json) : Quests::parse(json);
    if (!book) {
        scene().log().warning("QuestListManager: the stored quest book cannot be read");
        book = Quests{};
    }
    book_ = groceryData::of(*book);
    // Done while the full book is still at hand, because the list's own records carry neither the
    // kind of goal nor the objective the translation needs.
    for (std::size_t k = 0; k < book_.kiva.size(); ++k) book_.kiva[k].subtitle = shownSubtitle(scene(), book->kiva[k]);
    book.reset();

    if (list) {
        // The children are gathered in a separate vector, so destroying rows does not disturb the
        // loop.
        const std::vector<Transform*> rows = list->transform().children();
        for (Transform* row : rows) scene().destroyImmediate(row->object());
    }
    rows_.clear();

    const int count = static_cast<int>(book_.kiva.size());
    const int open = static_cast<int>(
        std::count_if(book_.kiva.begin(), book_.kiva.end(), [](const groceryObject& q) { return !q.completed; }));
    if (incompletedQuests) incompletedQuests->text = Words::with(scene(), Word::QuestsOpen, std::to_string(open));
    if (!list) return;
    list->setHeight(height(count));
    if (!questItemTemplate) return;

    const int shown = std::min(count, rowsInView());
    for (int k = 0; k < shown; ++k) {
        SceneObject& row = scene().instantiate(questItemTemplate, {}, {}, &list->object());
        row.transform().setLocalScale({1, 1, 1});
        rows_.push_back(row);
    }
    first_ = -1;
    // The rows must all exist by now, since their number sets the last allowed start.
    showFrom(firstInView());
}

void QuestListManager::lateUpdate() {
    if (rows_.empty()) return;
    const int first = firstInView();
    if (first != first_) showFrom(first);
}

// The rows show the quests from `first` on; the layout's top padding stands for the rows above them.
void QuestListManager::showFrom(int first) {
    first_ = first;
    if (auto* layout = list ? list->object().getComponent<VerticalLayoutGroup>() : nullptr) {
        // With a top padding of 20 and a pitch of 110, starting at quest 2 gives 240, just where
        // that quest's row would lie if all rows existed.
        layout->padding.top = spacing().top + static_cast<float>(first) * (rowHeight() + spacing().between);
    }
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        SceneObject* row = rows_[k].get();
        if (!row) continue;
        // The index stays inside the book because the start is at most the number of quests less
        // the number of rows.
        const groceryObject& quest = book_.kiva[static_cast<std::size_t>(first) + k];
        if (auto* item = row->getComponent<QuestItemManager>()) {
            item->setQuest(quest.title, quest.subtitle, quest.quantity, quest.type, quest.completed);
        }
    }
}

}  // namespace gloom
