#include "content/screens/QuestContent.h"

#include "content/screens/UiKit.h"
#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/Celebration.h"
#include "presentation/PresentationSetup.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/QuestBook.h"
#include "progression/QuestsManager.h"

namespace gloom {

namespace {

constexpr Color kPopUpBack{0.16f, 0.12f, 0.30f, 0.94f};
constexpr float kHeight = 150;
constexpr float kPopUpY = -475;  // its centre, under the first-seen hints' banner (230 to 380 below the top)

}  // namespace

void addQuestsToRun(Scene& scene, SceneObject& player) {
    UiKit kit(scene);
    SceneObject& canvas = kit.canvas("questCanvas", 12);

    // The pop-up grows leftward from the right edge of the screen; closed it is 0 wide and its mask
    // hides what it holds.
    SceneObject& popUp = canvas.createChild("questCounter");
    UiKit::place(popUp, ui::kTopRight, {-24, kPopUpY}, {0, kHeight}, {1, 0.5f});
    popUp.addComponent<RectMask>();
    auto& back = popUp.addComponent<UiImage>();
    back.sprite = kit.sprite("UI/panel");
    back.color = kPopUpBack;
    back.raycastTarget = false;

    kit.icon(popUp, "icon", "UI/iconQuest", {0, 0.5f}, {58, 0}, 76);

    // The message sits at the pop-up's left edge at the open width, so it slides in with it.
    Text& text = UiKit::label(popUp, "txt", {0, 0.5f}, {104, 0}, {ExtraQuestCounter::WIDTH - 116, kHeight - 12}, 40,
                              ui::kGold, TextAlign::MiddleLeft, true, {0, 0.5f});
    text.bestFit = true;
    text.minSize = 18;
    text.maxSize = 30;

    auto& counter = popUp.addComponent<ExtraQuestCounter>();
    counter.txt = text;

    // Every completion celebrates by the pop-up as it opens.
    SceneObject& corner = canvas.createChild("questCelebrationPlace");
    UiKit::place(corner, ui::kTopRight, {-200, kPopUpY}, {10, 10});
    addCelebration(scene, corner, "questCelebration", {0, 0}).watched = text;

    auto& quests = player.addComponent<QuestsManager>();
    quests.questCounter = counter;
    quests.json = QuestBook::bundledText(scene.engine());
    if (auto* pm = player.getComponent<PlayerManager>()) pm->quests = quests;
}

}  // namespace gloom
