/*
 * Keeps the quest book as text in the profile and adds quests from a downloaded file to it.
 * Loading prefers the stored text and falls back to the bundled one, and merging works on parsed
 * copies. The merged book is written back only when it has grown.
 */
#include "progression/QuestBook.h"

#include <map>
#include <tuple>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"

namespace gloom {

namespace {

// What makes a quest the same quest: every field but `completed`.
using Identity = std::tuple<std::string, std::string, int, int, int, float>;

// The objective is compared exactly, so a file that alters a title or an objective brings in a
// further quest beside the old one.
Identity identity(const Quest& q) {
    return {q.title, q.subtitle, q.quantity, q.type, q.typeObj, q.obj};
}

}  // namespace

std::string QuestBook::bundledText(Engine& engine) {
    auto* resources = engine.tryService<ResourceStore>();
    return resources ? resources->text(RESOURCE).value_or("") : std::string{};
}

std::optional<Quests> QuestBook::load(ProfileStore& profile, const std::string& bundled) {
    const std::string stored = profile.getString(KEY, "");
    // Unreadable stored text gives nothing instead of falling through to the bundled book, which
    // would overwrite the player's progress.
    if (!stored.empty()) return Quests::parse(stored);
    std::optional<Quests> book = Quests::parse(bundled);
    if (!book) return Quests{};
    profile.setString(KEY, bundled);
    return book;
}

Quests QuestBook::merged(Quests stored, const Quests& downloaded) {
    std::map<Identity, int> held;
    for (const Quest& q : stored.kiva) ++held[identity(q)];
    for (const Quest& q : downloaded.kiva) {
        // A quest the book lacks gets a count of 0 here and is added. With one copy in the book
        // and three in the file, the first uses up the count and the other two are appended.
        int& left = held[identity(q)];
        if (left > 0) {
            --left;
            continue;
        }
        Quest added = q;
        added.completed = false;  // the player's progress is the book's, not the file's
        stored.kiva.push_back(std::move(added));
    }
    return stored;
}

bool QuestBook::applyDownloaded(ProfileStore& profile, const std::string& bundled, std::string_view file, Log& log) {
    const std::optional<Quests> downloaded = Quests::parse(file);
    if (!downloaded) {
        log.warning("QuestBook: the downloaded quest file is not a quest book; the stored book stays as it is");
        return false;
    }
    bool applied = false;
    profile.transaction([&] {
        std::optional<Quests> stored = load(profile, bundled);
        if (!stored) return;
        const std::size_t before = stored->kiva.size();
        Quests book = merged(std::move(*stored), *downloaded);
        // Merging only appends, so an equal size means nothing is new and the write can be
        // skipped.
        if (book.kiva.size() != before) profile.setString(KEY, book.toJson());
        applied = true;
    });
    if (!applied) log.warning("QuestBook: the stored quest book cannot be read; the downloaded file is not applied");
    return applied;
}

}  // namespace gloom
