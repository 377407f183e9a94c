/*
 * Builds the quest list as one object tree and hands its parts to a QuestListManager on the root:
 * the rect that holds the rows, the label for the open count, a row template and the bundled quest
 * text. The template only describes a row; its function runs later, on the root object of a new
 * row, and connects that row's labels and icons to a QuestItemManager. The close button reaches
 * the manager through a Ref.
 */
#include "content/screens/QuestListScreen.h"

#include <string>

#include "content/screens/UiKit.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "progression/QuestBook.h"
#include "progression/QuestItemManager.h"
#include "progression/QuestListManager.h"

namespace gloom {

using namespace ui;

namespace {

constexpr Color kBookDimmer{0.02f, 0.01f, 0.06f, 0.78f};
constexpr Color kRow{0.25f, 0.20f, 0.44f, 1};
constexpr Color kDone{0.18f, 0.50f, 0.38f, 1};

constexpr float kRowWidth = 840;
constexpr float kRowHeight = 190;

// One row: the title and description on the left, the reward's icon and amount on the right.
Template rowTemplate(SpriteRef panel, std::vector<SpriteRef> rewardIcons) {
    // The sprites are captured by value because the function runs after rowTemplate has returned.
    return Template{"QuestItem", [panel, rewardIcons](SceneObject& root) {
                        UiKit::place(root, kTop, {0, 0}, {kRowWidth, kRowHeight}, kTop);
                        auto& back = root.addComponent<UiImage>();
                        back.sprite = panel;
                        back.color = kRow;
                        // The row's back takes no touches, so a drag that starts on a row still
                        // reaches the view's clear image behind it.
                        back.raycastTarget = false;
                        auto& item = root.addComponent<QuestItemManager>();
                        item.rewardTypes = rewardIcons;
                        item.bgColorCompleted = kDone;
                        // Title and subtitle hang from the row's top left corner: the title covers
                        // 26 to 98 below the top, the subtitle 100 to 170, inside a row of 190.
                        item.title = UiKit::label(root, "title", kTopLeft, {44, -26}, {560, 72}, 50, kText,
                                                  TextAlign::MiddleLeft, true, kTopLeft);
                        item.subtitle = UiKit::label(root, "subtitle", kTopLeft, {44, -100}, {580, 70}, 36, kSoft,
                                                     TextAlign::MiddleLeft, false, kTopLeft);
                        // A UiKit is made on the spot from the row's own scene, since the one in
                        // addQuestListScreen is a local that is gone once that function returns.
                        item.rewardType = UiKit(root.scene()).icon(root, "rewardType", "", {1, 0.5f}, {-190, 0}, 96);
                        // Its left edge lies at 840 - 130 = 710, just right of the icon, which
                        // ends at 840 - 190 + 48 = 698.
                        item.rewardQuantity = UiKit::label(root, "rewardQuantity", {1, 0.5f}, {-130, 0}, {110, 90}, 54,
                                                           kGold, TextAlign::MiddleLeft, true, {0, 0.5f});
                        item.rewardQuantity->singleLine = true;  // 2000 shrinks, never "20 / 00"
                    }};
}

}  // namespace

SceneObject& addQuestListScreen(Scene& scene) {
    UiKit kit(scene);

    SceneObject& root = scene.createObject("QuestListScreen");
    // The canvas's rect is added here, not by the canvas when it wakes: the screen is built hidden, so
    // the canvas wakes while its object is being shown, and a component added then would be added to
    // the component list being walked.
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>().sortOrder = 40;

    UiKit::cover(root, "dimmer", kBookDimmer);  // blocks what lies beneath

    SceneObject& card = kit.panel(root, "card", kCentre, {0, 0}, {960, 1580}, kSolidCard);
    kit.icon(card, "icon", "UI/iconQuest", kTop, {-190, -110}, 110);
    UiKit::label(card, "title", kTop, {60, -110}, {360, 120}, 84, kGold, Word::Quests, true).singleLine = true;
    Text& open = UiKit::label(card, "incompletedQuests", kTop, {0, -205}, {800, 60}, 42, kSoft);

    SceneObject& closeObject = kit.panel(card, "close", kTopRight, {-90, -90}, {120, 120}, kPink, "UI/buttonRound");
    auto& closeButton = closeObject.addComponent<Button>();
    kit.icon(closeObject, "icon", "UI/iconClose", kCentre, {0, 0}, 70);

    // The rows scroll inside a view below the header; the list grows downward from the view's top.
    SceneObject& view = card.createChild("scroll");
    // The view stands 50 above the card's bottom and reaches up to 1310 of 1580. That leaves 270
    // for the header, whose lowest line, the open count, ends 235 below the top.
    UiKit::place(view, kBottom, {0, 50}, {kRowWidth + 40, 1260}, kBottom);
    view.addComponent<UiImage>().color = Color::clear();  // takes the drags
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Elastic;

    SceneObject& listObject = view.createChild("list");
    auto& list = UiKit::place(listObject, kTop, {0, 0}, {kRowWidth + 40, 0}, kTop);
    auto& layout = listObject.addComponent<VerticalLayoutGroup>();
    // Six rows need 16 + 6 * 190 + 5 * 20 + 16 = 1272, just over the view's 1260, so five fit
    // whole and the sixth calls for scrolling.
    layout.padding.top = 16;
    layout.padding.bottom = 16;
    layout.spacing = 20;
    layout.childAlignment = TextAlign::UpperCenter;
    scroll.content = list;

    auto& manager = root.addComponent<QuestListManager>();
    manager.list = list;
    manager.incompletedQuests = open;
    manager.questItemTemplate = rowTemplate(
        kit.sprite("UI/panel"), {kit.sprite("UI/iconCoin"), kit.sprite("UI/iconHeart"), kit.sprite("UI/iconChest")});
    manager.json = QuestBook::bundledText(scene.engine());
    closeButton.onClick.addListener([ref = Ref<QuestListManager>(manager)] {
        if (QuestListManager* m = ref.get()) m->close();
    });

    // Hidden only after the manager has its list, template and text, because showing the screen is
    // what makes it list the book.
    root.setActive(false);
    return root;
}

}  // namespace gloom
