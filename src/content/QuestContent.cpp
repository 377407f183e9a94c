/*
 * Builds the quest pop-up on a canvas of its own and gives the player the QuestsManager that
 * reports to it. The pop-up's objects come first, because the ExtraQuestCounter is handed the
 * finished text, the QuestsManager is then handed that counter, and the PlayerManager last gets
 * the manager.
 */
#include "content/QuestContent.h"

#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/QuestsManager.h"

namespace gloom {

namespace {

constexpr Color kCard{0.16f, 0.12f, 0.30f, 0.94f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr float kHeight = 150;

}  // namespace

void addQuestsToRun(Scene& scene, SceneObject& player) {
    ResourceStore* resources = scene.engine().tryService<ResourceStore>();
    // Without a ResourceStore the sprites are null, and the pop-up is still built and wired.
    auto sprite = [resources](const char* path) { return resources ? resources->sprite<Sprite>(path) : nullptr; };

    SceneObject& canvas = scene.createObject("questCanvas");
    canvas.addComponent<Canvas>().sortOrder = 12;

    // The pop-up grows leftward from the right edge of the screen; closed it is 0 wide and its mask
    // hides what it holds.
    SceneObject& popUp = canvas.createChild("questCounter");
    // The pivot on the right edge keeps that edge 24 units from the screen's side while the width
    // changes. The height of 150 is centred 330 below the top, so it covers 255 to 405.
    popUp.addComponent<RectTransform>().set({1, 1}, {1, 1}, {1, 0.5f}, {-24, -330}, {0, kHeight});
    popUp.addComponent<RectMask>();
    auto& back = popUp.addComponent<UiImage>();
    back.sprite = sprite("UI/panel");
    back.color = kCard;
    back.raycastTarget = false;

    SceneObject& icon = popUp.createChild("icon");
    icon.addComponent<RectTransform>().set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {58, 0}, {76, 76});
    auto& star = icon.addComponent<UiImage>();
    star.sprite = sprite("UI/iconQuest");
    star.preserveAspect = true;
    star.raycastTarget = false;

    // The message sits at the pop-up's left edge at the open width, so it slides in with it.
    SceneObject& message = popUp.createChild("txt");
    // The icon ends at 58 + 38 = 96 and the text starts at 104. Taking 116 off WIDTH leaves 12
    // units free at the right of the open pop-up.
    message.addComponent<RectTransform>().set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {104, 0},
                                              {ExtraQuestCounter::WIDTH - 116, kHeight - 12});
    auto& text = message.addComponent<Text>();
    text.color = kGold;
    text.bold = true;
    text.alignment = TextAlign::MiddleLeft;
    text.bestFit = true;
    text.minSize = 18;
    text.maxSize = 30;

    auto& counter = popUp.addComponent<ExtraQuestCounter>();
    counter.txt = text;

    auto& quests = player.addComponent<QuestsManager>();
    quests.questCounter = counter;
    // A player object without a PlayerManager still gets its QuestsManager; only this link is left
    // out.
    if (auto* pm = player.getComponent<PlayerManager>()) pm->quests = quests;
}

}  // namespace gloom
