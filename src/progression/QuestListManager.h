#pragma once
// The quest list screen: one row per quest of the stored book, with the number of open quests. The
// first time it is shown on a profile with no book it stores the game's own quest text as the book.
// The list is as tall as all its rows, but holds row objects only for the quests in view (and one more
// above and below): as the list scrolls, the rows take the quests that come into view, so a book of
// any length costs a screenful of rows. The list hangs from the top of its parent, the view it scrolls
// in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Template.h"

namespace gloom {

class RectTransform;
class Text;
struct Quests;

// The list's view of one quest: the five members a row shows.
struct groceryObject {
    std::string title;
    std::string subtitle;
    int quantity = 0;
    int type = 0;
    bool completed = false;

    bool operator==(const groceryObject&) const = default;
};

// The list's view of the book, read from the quest file text (nothing when the text is not a book).
struct groceryData {
    std::vector<groceryObject> kiva;

    static std::optional<groceryData> parse(std::string_view text);
    static groceryData of(const Quests& book);
};

class QuestListManager : public Component {
public:
    static constexpr const char* QUESTS = "Quests";
    static constexpr const char* EMPTY_BOOK = "{\"kiva\":[]}";

    Ref<RectTransform> list;      // holds the rows; carries a vertical layout (padding, spacing)
    std::string json;             // the game's quest text, in the quest file form
    Ref<Text> incompletedQuests;  // the number of open quests
    Template questItemTemplate;   // one row: a QuestItemManager and a rectangle of the row's height

    void onEnable() override;
    void lateUpdate() override;  // the rows follow the list's scrolling
    // The list's height for `count` rows.
    float height(int count);
    // Hides the screen.
    void close();

private:
    struct Spacing {
        float top = 0, bottom = 0, between = 0;
    };
    void rebuild();
    float rowHeight();
    Spacing spacing();
    int rowsInView();
    int firstInView();
    void showFrom(int first);

    std::optional<float> rowHeight_;
    std::optional<Spacing> spacing_;  // the layout's own, before the rows above the view are added to it
    groceryData book_;
    std::vector<Ref<SceneObject>> rows_;
    int first_ = 0;  // the quest the first row shows
};

}  // namespace gloom
