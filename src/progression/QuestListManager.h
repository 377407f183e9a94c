#pragma once
// The quest list screen: one row per quest of the stored book, with the number of open quests. The
// first time it is shown on a profile with no book it stores the game's own quest text as the book.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Template.h"

namespace gloom {

class RectTransform;
class Text;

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
    // The list's height for `count` rows.
    float height(int count);
    // Hides the screen.
    void close();

private:
    void rebuild();
    float rowHeight();
    std::optional<float> rowHeight_;
};

}  // namespace gloom
