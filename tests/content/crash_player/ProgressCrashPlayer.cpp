// Plays on a profile for the progress crash tests, through the game's own components, until killed.
//   progress_crash_player quests <file>  a run scene whose player is above every quest of the stored
//       book: one quest completes each frame. After each frame it reports on stdout the quests it has
//       completed (one int).
//   progress_crash_player chests <file>  the home scene's chest screen: each frame it presses the next
//       unopened chest. After each frame it reports the openings, then the coins and hearts the
//       profile holds (three ints).

#include <unistd.h>

#include <cstring>
#include <string>

#include "content/scenes/HomeScene.h"
#include "content/screens/ChestScreen.h"
#include "content/screens/QuestContent.h"
#include "core/Balances.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "progression/ChestAwardManager.h"
#include "progression/ChestManager.h"
#include "progression/QuestsManager.h"
#include "support/SceneHarness.h"

namespace {

using namespace gloom;

constexpr float kFrame = 1.0f / 60;

bool report(std::initializer_list<int> values) {
    for (int v : values) {
        if (write(STDOUT_FILENO, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) return false;
    }
    return true;
}

int quests(ProfileStore& profile, test::SceneHarness& harness) {
    harness.engine().provide(profile);
    QuestsManager* book = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& player = s.createObject("Player");
        player.transform().setPosition({0, 1e6f, 0});
        addQuestsToRun(s, player);
        book = player.getComponent<QuestsManager>();
    });
    for (int completed = 0;;) {
        const std::size_t open = book->heightQuest.size();
        harness.step(kFrame);
        completed += static_cast<int>(open - book->heightQuest.size());
        if (!report({completed})) return 4;
    }
}

// The first chest on the screen that is still closed, or nothing.
SceneObject* closedChest(ChestAwardManager& screen) {
    for (Transform* child : screen.scrollView->object().transform().children()) {
        auto* chest = child->object().getComponent<ChestManager>();
        if (chest && !chest->opened && !child->object().destroyRequested()) return &child->object();
    }
    return nullptr;
}

int chests(ProfileStore& profile, test::SceneHarness& harness) {
    ResourceStore resources{"/nonexistent", harness.log()};
    resources.addText("Languages", "Blasts\n");
    Settings settings;
    harness.engine().provide(profile);
    harness.engine().provide(resources);
    harness.engine().provide(settings);
    harness.engine().scenes().registerScene("scene 1", buildHomeScene);
    harness.engine().scenes().loadNow("scene 1");
    harness.step(kFrame, 2);
    auto& screen = *harness.engine().scene()->findIncludingInactive("CanvasChest")->getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    for (int openings = 0;;) {
        // The list keeps every opened chest until the screen is shown again, as a player would.
        SceneObject* chest = openings % 40 == 39 ? nullptr : closedChest(screen);
        if (!chest) {
            screen.close();
            openChestScreen(screen);
            harness.step(kFrame);
            chest = closedChest(screen);
            if (!chest) return 5;
        }
        if (pressButton(*chest)) ++openings;
        harness.step(kFrame);
        if (!report({openings, Balances::get(profile, Balances::COINS), Balances::get(profile, Balances::HEART)}))
            return 4;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    test::SceneHarness harness(static_cast<std::uint64_t>(getpid()));
    auto profile = ProfileStore::open(argv[2], harness.log());
    if (profile->inMemory()) return 3;
    if (std::strcmp(argv[1], "quests") == 0) return quests(*profile, harness);
    if (std::strcmp(argv[1], "chests") == 0) return chests(*profile, harness);
    return 2;
}
