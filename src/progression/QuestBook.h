#pragma once
// The stored quest book ("Quests" in the profile): the one loader the run's quest book and the quest
// list share, and the merge of a downloaded quest file into it. A profile without a book gets the
// game's own quest text (the text resource "Quests") stored as its book the first time either loads
// it, so the book is in force from the first run of a fresh profile.

#include <optional>
#include <string>
#include <string_view>

#include "progression/Quests.h"

namespace gloom {

class Engine;
class Log;
class ProfileStore;

class QuestBook {
public:
    static constexpr const char* KEY = "Quests";       // in the profile
    static constexpr const char* RESOURCE = "Quests";  // the game's quest text

    // The game's quest text among the engine's resources; "" without one.
    static std::string bundledText(Engine& engine);

    // The stored book. When the profile has none (absent or empty), `bundled` is stored as it is and
    // read, if it is a book; otherwise the book is empty and nothing is stored. Nothing when the stored
    // text is not a book: it is left as it is.
    static std::optional<Quests> load(ProfileStore& profile, const std::string& bundled);

    // `stored` followed by the quests of `downloaded` it does not hold yet, open, in the file's order.
    // A quest is the same quest when every field but `completed` is equal; one the file holds n times
    // and the book m times is added n - m times. No stored quest is removed or changed.
    static Quests merged(Quests stored, const Quests& downloaded);

    // Merges a downloaded quest file into the stored book, in one transaction. A file or a stored book
    // that is not a book changes nothing (logged) and gives false.
    static bool applyDownloaded(ProfileStore& profile, const std::string& bundled, std::string_view file, Log& log);
};

}  // namespace gloom
