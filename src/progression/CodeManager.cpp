/*
 * Turns a typed code into a profile change. sendCode() takes the text from the input field, or
 * from typed when there is none, and match() names its effect. A known word writes the profile,
 * refreshes the tab manager and closes the panel; an unknown one shows the error and leaves the
 * panel open.
 */
#include "progression/CodeManager.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/InputField.h"
#include "progression/TabManager.h"

namespace gloom {

CodeManager::Word CodeManager::match(const std::string& text) const {
    const Settings* settings = scene().engine().tryService<Settings>();
    // Without settings or with empty text no word can match.
    if (!settings || text.empty()) return Word::None;
    const std::pair<const char*, Word> words[] = {
        {"codeWords.coins", Word::Coins},
        {"codeWords.environments", Word::Environments},
        {"codeWords.multiplayerOn", Word::MultiplayerOn},
        {"codeWords.multiplayerOff", Word::MultiplayerOff},
    };
    for (const auto& [path, word] : words) {
        std::string expected = settings->getString(path, "");
        // A word absent from the settings reads as empty and is skipped, which leaves that code
        // switched off.
        if (!expected.empty() && expected == text) return word;
    }
    return Word::None;
}

void CodeManager::sendCode() {
    std::string text = code ? code->text() : typed;
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    switch (match(text)) {
        case Word::Coins:
            // Replaces the coin balance rather than adding to it.
            profile.setInt("Coins", 1000000);
            break;
        case Word::Environments:
            // E0 to E9 are written in one transaction, so they are stored together.
            profile.transaction([&] {
                for (int i = 0; i < 10; ++i) profile.setInt("E" + std::to_string(i), 1);
            });
            break;
        case Word::MultiplayerOn:
            profile.setInt("Multi", 1);
            break;
        case Word::MultiplayerOff:
            profile.setInt("Multi", 0);
            break;
        case Word::None:
            if (error) error->setActive(true);
            return;
    }
    // Comes after the profile writes, so the counters and locks are refreshed from the new values.
    if (tab) {
        tab->updateCounters();
        tab->checkLock();
    }
    closeCode();
}

void CodeManager::closeCode() {
    object().setActive(false);
}

}  // namespace gloom
