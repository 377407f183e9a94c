/*
 * Builds the quest list screen and returns it hidden: a dimmer over the whole canvas, and a card
 * with a header, a close button and a scrolling view. No row is made here. The QuestListManager on
 * the root receives the list to fill, the label under the title, a template for one row and the
 * quest text, and the close button calls back into that manager.
 */
#include "content/QuestListScreen.h"

#include <string>

#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "progression/QuestItemManager.h"
#include "progression/QuestListManager.h"

namespace gloom {

namespace {

constexpr Color kDimmer{0.02f, 0.01f, 0.06f, 0.78f};
constexpr Color kCard{0.16f, 0.12f, 0.30f, 1};
constexpr Color kRow{0.25f, 0.20f, 0.44f, 1};
constexpr Color kDone{0.18f, 0.50f, 0.38f, 1};
constexpr Color kText{0.97f, 0.96f, 1.0f, 1};
constexpr Color kSoft{0.78f, 0.74f, 0.92f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};

// The view and its list are 40 units wider than a row, which leaves 20 on either side of a centred
// row.
constexpr float kRowWidth = 840;
constexpr float kRowHeight = 190;

// Uses one anchor for both corners, so `size` is the real size and does not stretch with the
// parent. It adds the RectTransform itself, so call it once per object and not on one that already
// has a rect.
RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = o.addComponent<RectTransform>();
    rect.set(anchor, anchor, pivot, position, size);
    return rect;
}

Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
            float fontSize, Color color, TextAlign align, bool bold) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, pivot, position, size);
    auto& text = o.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    text.bold = bold;
    return text;
}

// `raycast` decides whether the image takes pointer input. Decorations pass false so that presses
// reach what is behind them, such as the button under the cross.
UiImage& image(SceneObject& o, SpriteRef sprite, Color color, bool raycast) {
    auto& img = o.addComponent<UiImage>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = raycast;
    return img;
}

// One row: the title and description on the left, the reward's icon and amount on the right.
Template rowTemplate(SpriteRef panel, std::vector<SpriteRef> rewardIcons) {
    // The builder captures the sprites by value because it runs after this function has returned,
    // when a reference to the parameters would dangle.
    return Template{"QuestItem", [panel, rewardIcons](SceneObject& root) {
                        // The position is only a start; the list's layout group arranges the rows.
                        // The size matters, as the offsets of the children below are worked out
                        // for 840 by 190.
                        place(root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
                        image(root, panel, kRow, false);
                        auto& item = root.addComponent<QuestItemManager>();
                        // The order of the icons is kept, so index 0 is the coin, 1 the heart and
                        // 2 the chest. Reordering the list passed to the template changes what an
                        // index means.
                        item.rewardTypes = rewardIcons;
                        item.bgColorCompleted = kDone;
                        item.title = label(root, "title", {0, 1}, {0, 1}, {44, -26}, {560, 72}, 50, kText,
                                           TextAlign::MiddleLeft, true);
                        // The title covers 26 to 98 below the row's top and the subtitle 100 to
                        // 170, which leaves 20 units at the bottom.
                        item.subtitle = label(root, "subtitle", {0, 1}, {0, 1}, {44, -100}, {580, 70}, 36, kSoft,
                                              TextAlign::MiddleLeft, false);
                        SceneObject& icon = root.createChild("rewardType");
                        // Measured from the right edge, the icon is centred 190 in and ends 142
                        // in. The amount starts 130 in and is 110 wide, so it stops 20 short of
                        // the edge.
                        place(icon, {1, 0.5f}, {0.5f, 0.5f}, {-190, 0}, {96, 96});
                        // The image starts without a sprite; the item holds both this image and
                        // the candidates in `rewardTypes`.
                        UiImage& reward = image(icon, nullptr, Color::white(), false);
                        reward.preserveAspect = true;
                        item.rewardType = reward;
                        item.rewardQuantity = label(root, "rewardQuantity", {1, 0.5f}, {0, 0.5f}, {-130, 0}, {110, 90},
                                                    54, kGold, TextAlign::MiddleLeft, true);
                    }};
}

}  // namespace

SceneObject& addQuestListScreen(Scene& scene) {
    ResourceStore* resources = scene.engine().tryService<ResourceStore>();
    // Without a ResourceStore the sprites are null, and the same objects are still built.
    auto sprite = [resources](const char* path) { return resources ? resources->sprite<Sprite>(path) : nullptr; };

    SceneObject& root = scene.createObject("QuestListScreen");
    // The canvas's rect is added here, not by the canvas when it wakes: the screen is built hidden, so
    // the canvas wakes while its object is being shown, and a component added then would be added to
    // the component list being walked.
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>().sortOrder = 40;

    SceneObject& dimmer = root.createChild("dimmer");
    dimmer.addComponent<RectTransform>().stretch();
    image(dimmer, nullptr, kDimmer, true);  // blocks what lies beneath

    SceneObject& card = root.createChild("card");
    place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 1580});
    image(card, sprite("UI/panel"), kCard, true);

    SceneObject& badge = card.createChild("icon");
    place(badge, {0.5f, 1}, {0.5f, 0.5f}, {-190, -110}, {110, 110});
    image(badge, sprite("UI/iconQuest"), Color::white(), false).preserveAspect = true;
    label(card, "title", {0.5f, 1}, {0.5f, 0.5f}, {60, -110}, {420, 120}, 84, kGold, TextAlign::MiddleCenter, true)
        .text = "Quests";
    Text& open = label(card, "incompletedQuests", {0.5f, 1}, {0.5f, 0.5f}, {0, -205}, {800, 60}, 42, kSoft,
                       TextAlign::MiddleCenter, false);

    SceneObject& closeObject = card.createChild("close");
    place(closeObject, {1, 1}, {0.5f, 0.5f}, {-90, -90}, {120, 120});
    image(closeObject, sprite("UI/buttonRound"), Color{0.98f, 0.45f, 0.55f, 1}, true);
    auto& closeButton = closeObject.addComponent<Button>();
    SceneObject& cross = closeObject.createChild("icon");
    place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
    image(cross, sprite("UI/iconClose"), Color::white(), false).preserveAspect = true;

    // The rows scroll inside a view below the header; the list grows downward from the view's top.
    SceneObject& view = card.createChild("scroll");
    // The view's bottom is 50 above the card's and its top at 1310, which is 270 below the top of
    // the 1580 card. The label above it ends 235 below the top, so 35 units stay free between
    // them.
    place(view, {0.5f, 0}, {0.5f, 0}, {0, 50}, {kRowWidth + 40, 1260});
    image(view, nullptr, Color::clear(), true);  // takes the drags
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Elastic;

    SceneObject& listObject = view.createChild("list");
    // The list starts with no height. Its pivot at the top keeps the first row in place when the
    // height grows.
    auto& list = place(listObject, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth + 40, 0});
    auto& layout = listObject.addComponent<VerticalLayoutGroup>();
    layout.padding.top = 16;
    layout.padding.bottom = 16;
    // With the paddings, n rows take 32 + 190n + 20(n - 1). Five rows need 1062 and fit the view
    // of 1260, while six need 1272 and have to scroll.
    layout.spacing = 20;
    layout.childAlignment = TextAlign::UpperCenter;
    scroll.content = list;

    auto& manager = root.addComponent<QuestListManager>();
    manager.list = list;
    manager.incompletedQuests = open;
    manager.questItemTemplate =
        rowTemplate(sprite("UI/panel"), {sprite("UI/iconCoin"), sprite("UI/iconHeart"), sprite("UI/iconChest")});
    // A missing "Quests" text becomes an empty string, and without a ResourceStore `json` keeps
    // its default, so the manager has to cope with having no quests.
    if (resources) manager.json = resources->text("Quests").value_or("");
    // The listener holds a Ref and not a plain reference, and does nothing when the manager can no
    // longer be reached.
    closeButton.onClick.addListener([ref = Ref<QuestListManager>(manager)] {
        if (QuestListManager* m = ref.get()) m->close();
    });

    // Hiding comes last, after the manager has all its fields. The caller must activate the
    // returned root to show the screen.
    root.setActive(false);
    return root;
}

}  // namespace gloom
