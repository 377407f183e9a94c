/*
 * Builds the shop screen and its dialogs as trees of scene objects and hands their parts to one
 * TabManager. The small builders create a child, place its rect and return the new component, so
 * the caller finishes it through the returned reference. addShop creates the strip with the
 * TabManager first, because addItems appends to that component's lists and the dialogs store their
 * parts in it. Clicks and scroll changes then go back to the TabManager or to a card's ItemManager
 * through plain pointers held by listeners. Siblings created later lie in front, so the order of
 * creation is also the order of layers.
 */
#include "content/ShopContent.h"

#include <string>
#include <vector>

#include "frontend/LanguageManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTracks.h"
#include "progression/ItemManager.h"
#include "progression/ShopPrices.h"
#include "progression/TabManager.h"

namespace gloom {

namespace home {

// Without a resource store in the engine the result is null, so the layout can still be built,
// just without pictures.
SpriteRef sprite(Scene& scene, const std::string& path) {
    auto* resources = scene.engine().tryService<ResourceStore>();
    return resources ? resources->sprite<Sprite>(path) : nullptr;
}

// Passes the one anchor as both corners, so `size` is the real size and does not stretch with the
// parent. An existing rect is reused, which lets a caller place an object again.
RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    rect->set(anchor, anchor, pivot, position, size);
    return *rect;
}

// Replaces whatever placement the object had: addPayment makes its dimmer with image() at 10 by 10
// and then stretches it over the parent with this.
RectTransform& fill(SceneObject& o, float inset) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    rect->stretch(inset);
    return *rect;
}

// An empty `look` skips the lookup and leaves the sprite unset; the dimmer, the lock's shade and
// the purchase preview are made that way.
UiImage& image(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
               Vec2 size, Color color) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& img = o.addComponent<UiImage>();
    if (!look.empty()) img.sprite = sprite(o.scene(), look);
    img.color = color;
    return img;
}

// The text itself is left for the caller to set through the returned reference.
Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            Color color, TextAlign align, bool bold) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& text = o.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    text.bold = bold;
    return text;
}

// The Button sits on the same object as its background image, so the object's size is also the
// size of the button.
Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               const std::string& caption, float fontSize) {
    UiImage& back = image(parent, name, "UI/button", anchor, position, size, color);
    auto& b = back.object().addComponent<Button>();
    if (!caption.empty()) {
        // The caption's box is as large as the button and sits 4 units above its centre.
        label(back.object(), "text", {0.5f, 0.5f}, {0, 4}, size, fontSize, kText, TextAlign::MiddleCenter, true).text =
            caption;
    }
    return b;
}

// The glyph takes 60% of the button's size, so a button of 100 gets a 60 by 60 icon. It is no
// raycast target, which leaves the pointer to the round background that carries the Button.
Button& iconButton(SceneObject& parent, const std::string& name, const std::string& icon, Vec2 anchor, Vec2 position,
                   float size, Color color) {
    UiImage& back = image(parent, name, "UI/buttonRound", anchor, position, {size, size}, color);
    auto& b = back.object().addComponent<Button>();
    UiImage& glyph = image(back.object(), "icon", icon, {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
    glyph.preserveAspect = true;
    glyph.raycastTarget = false;
    return b;
}

// `part` is a child's name and may be created after this call, but the names must match. The alpha
// track has an empty path and so works on `root` itself, which needs a CanvasGroup. An Animation
// already on `root` is reused, and `unscaled` then applies to its other clips as well.
Animation& popClip(SceneObject& root, const std::string& part, bool unscaled) {
    auto* animation = root.getComponent<Animation>();
    if (!animation) animation = &root.addComponent<Animation>();
    animation->unscaledTime = unscaled;
    AnimationClip clip("PauseTransition", 1);
    // The part overshoots to 1.06 at 0.35, is back at full size at 0.5 and holds there to the end.
    clip.add(AnimationTrack::scale(part, AnimationCurve::smoothPoints({{0, 0}, {0.35f, 1.06f}, {0.5f, 1}, {1, 1}})));
    clip.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 0}, {0.3f, 1}, {1, 1}})));
    animation->addClip(std::move(clip));
    return *animation;
}

// The object must be in its place before this call, since its current local y becomes the base of
// the bob. With y at 100 and a height of 18 it runs 100, 118, 100 over 2.4 seconds; equal ends let
// the loop close without a jump.
void floatClip(SceneObject& o, float height) {
    o.setTag("ItemFloating");
    auto& animation = o.addComponent<Animation>();
    Vec3 p = o.transform().localPosition();
    AnimationClip clip("Float", 2.4f, WrapMode::Loop);
    clip.add(
        AnimationTrack::positionY("", AnimationCurve::smoothPoints({{0, p.y}, {1.2f, p.y + height}, {2.4f, p.y}})));
    animation.addClip(std::move(clip));
}

// Each call adds a further AudioSource, so the order of calls is the order of the sources on the
// object. Without a resource store the source is still added, with a null clip.
void addSound(SceneObject& o, Scene& scene, const std::string& clip) {
    auto* resources = scene.engine().tryService<ResourceStore>();
    o.addComponent<AudioSource>().clip = resources ? resources->sprite<AudioClip>("Sounds/" + clip) : nullptr;
}

}  // namespace home

using namespace home;

namespace {

const Vec2 kCentre{0.5f, 0.5f};

// The colours of the three pages: gradient top and middle, and the two wave tints.
const std::vector<Color> kTops{{0.98f, 0.42f, 0.36f, 1}, {0.22f, 0.52f, 0.98f, 1}, {0.62f, 0.32f, 0.96f, 1}};
const std::vector<Color> kBottoms{{0.56f, 0.13f, 0.36f, 1}, {0.10f, 0.18f, 0.52f, 1}, {0.26f, 0.10f, 0.50f, 1}};
// kTabs holds the translucent tints of wave1 and waveTransition1, kTabs2 the opaque ones of wave2
// and waveTransition2. addShop starts all four waves on entry 1, the colours of the middle page.
const std::vector<Color> kTabs{{1.0f, 0.62f, 0.40f, 0.55f}, {0.36f, 0.84f, 1.0f, 0.50f}, {0.92f, 0.52f, 1.0f, 0.50f}};
const std::vector<Color> kTabs2{{0.98f, 0.30f, 0.45f, 1}, {0.20f, 0.42f, 0.95f, 1}, {0.55f, 0.25f, 0.90f, 1}};

// What addItems needs to know about a page. `kind` picks the price row, the pictures, the click
// handler and the TabManager lists that the cards join.
struct Page {
    int kind;        // payment kind
    int strokeKind;  // selectItem's kind
    // Must not exceed the length of the kind's price row, which addItems indexes without a check.
    int count;
};

// Explosion and environment pictures are numbered from 0, player pictures from 1: item 0 of the
// players shows "Player/1". Any kind other than the first two takes the player path.
std::string previewPath(int kind, int i) {
    if (kind == ShopPrices::kExplosions) return "Shop/explosion" + std::to_string(i);
    if (kind == ShopPrices::kEnvironments) return "Shop/environment" + std::to_string(i);
    return "Player/" + std::to_string(i + 1);
}

// Builds one card per item and appends its lock and stroke to the lists of the page's kind. One of
// each is added per pass, free items included, so an item's index is also its index in those
// lists.
void addItems(Scene& scene, SceneObject& page, TabManager& tabs, const Page& info) {
    const auto costs = ShopPrices::costs();
    SceneObject& grid = page.createChild("items");
    place(grid, kCentre, {0, -20}, {1000, 1420});
    auto& layout = grid.addComponent<GridLayoutGroup>();
    // The cells must fit the 1000 by 1420 grid. Three columns take 3 * 300 + 2 * 24 = 948. Eleven
    // players need four rows, 4 * 320 + 3 * 26 = 1358; at a height of 360 they would take 1518 and
    // overflow, while the other pages have three rows at most.
    layout.cellSize = {300, info.kind == ShopPrices::kPlayers ? 320.0f : 360.0f};
    layout.spacing = {24, 26};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    layout.childAlignment = TextAlign::MiddleCenter;
    bool tall = info.kind == ShopPrices::kEnvironments;
    for (int i = 0; i < info.count; ++i) {
        SceneObject& card = grid.createChild("item" + std::to_string(i));
        // The position is only a start, as the grid group arranges the cards. The size matches the
        // cell so that the stroke, which uses the cell size too, runs along the card's edge.
        place(card, {0, 1}, {0, 0}, layout.cellSize);
        auto& back = card.addComponent<UiImage>();
        back.sprite = sprite(scene, "UI/panel");
        back.color = Color{1, 1, 1, 0.16f};
        // The whole card is the button; the picture, stroke, lock and coin on it are therefore
        // kept from catching the pointer.
        auto& button = card.addComponent<Button>();

        Vec2 pictureSize = tall ? Vec2{190, 243} : Vec2{210, 210};
        UiImage& picture = image(card, "image", previewPath(info.kind, i), kCentre, {0, 26}, pictureSize);
        picture.preserveAspect = true;
        picture.raycastTarget = false;

        UiImage& stroke = image(card, "stroke", "UI/stroke", kCentre, {0, 0}, layout.cellSize, kGold);
        stroke.type = UiImage::Type::Filled;
        stroke.fillMethod = UiImage::FillMethod::Radial360;
        stroke.fillOrigin = 2;
        // A fill amount of zero keeps the outline invisible although the object is active; raising
        // it draws the outline round the card.
        stroke.setFillAmount(0);
        stroke.raycastTarget = false;

        // The price table is read by kind first and item second, so the constants in ShopPrices
        // have to match the order of its rows.
        int price = costs[static_cast<std::size_t>(info.kind)][static_cast<std::size_t>(i)];
        Text& priceText = label(card, "price", {0.5f, 0}, {0, 40}, {280, 56}, 40, kText, TextAlign::MiddleCenter, true);
        // A price of zero reads "FREE" and gets no coin; any other price is shown as a number with
        // the coin to its left.
        priceText.text = price == 0 ? "FREE" : std::to_string(price);
        if (price != 0) image(card, "coin", "UI/iconCoin", {0.5f, 0}, {-100, 40}, {44, 44}).raycastTarget = false;

        // Has the size and position of the picture and is created after it, so the shade covers
        // exactly the picture and leaves the price readable.
        UiImage& lock = image(card, "lock", "", kCentre, {0, 26}, pictureSize, Color{0.05f, 0.03f, 0.12f, 0.55f});
        lock.raycastTarget = false;
        image(lock.object(), "icon", "UI/iconLock", kCentre, {0, 0}, {110, 110}).raycastTarget = false;

        auto& item = card.addComponent<ItemManager>();
        item.tabManager = tabs;
        item.image = picture;
        if (info.kind == ShopPrices::kPlayers) {
            // Items 0 to 9 are marked as players; item 10, the last of the eleven, is not, though
            // its closed picture is looked up like the others.
            item.isPlayer = i < 10;
            item.close = sprite(scene, "Player/closed" + std::to_string(i + 1));
        }
        // The listener copies this pointer, the kind and the index, because `info` and the loop
        // variable are gone by the time of a click. The ItemManager sits on the same card as the
        // button, so the two live together.
        ItemManager* self = &item;
        int kind = info.kind;
        button.onClick.addListener([self, kind, i] {
            if (kind == ShopPrices::kExplosions) self->selectExplosion(i);
            if (kind == ShopPrices::kEnvironments) self->OpenEnvironment(i);
            if (kind == ShopPrices::kPlayers) self->selectPlayer(i);
        });

        (kind == ShopPrices::kExplosions     ? tabs.locksExplosion
         : kind == ShopPrices::kEnvironments ? tabs.locksEnvironment
                                             : tabs.locksPlayer)
            .push_back(lock);
        (kind == ShopPrices::kExplosions     ? tabs.strokesExplosion
         : kind == ShopPrices::kEnvironments ? tabs.strokesEnvironment
                                             : tabs.strokesPlayer)
            .push_back(stroke);
    }
}

// Builds a caption and a bar that only displays a value; the caller keeps the Slider to set it.
Slider& featureBar(Scene& scene, SceneObject& parent, const std::string& name, const std::string& caption, float y,
                   Color color) {
    label(parent, name + "Label", {0.5f, 0.5f}, {-250, y}, {260, 50}, 34, Color{0.3f, 0.26f, 0.45f, 1},
          TextAlign::MiddleLeft)
        .text = caption;
    UiImage& back = image(parent, name, "UI/sliderBack", kCentre, {90, y}, {420, 30}, Color{0.3f, 0.26f, 0.45f, 0.25f});
    back.raycastTarget = false;
    SceneObject& fillObject = back.object().createChild("Fill");
    // The inset of 4 leaves a rim of the background visible: within 420 by 30 the full bar
    // measures 412 by 22.
    auto& fillRect = fill(fillObject, 4);
    auto& fillImage = fillObject.addComponent<UiImage>();
    fillImage.sprite = sprite(scene, "UI/sliderFill");
    fillImage.color = color;
    fillImage.raycastTarget = false;
    auto& slider = back.object().addComponent<Slider>();
    slider.fillRect = fillRect;
    slider.interactable = false;
    // Without a transition the non-interactable state does not change the bar's look.
    slider.transition = Selectable::Transition::None;
    return slider;
}

// Builds the payment dialog hidden and registers the parts that change with the chosen item. The
// dimmer is a separate sibling, created first so that it lies behind the dialog, and the dialog's
// pop clip does not touch it. Showing the dialog therefore means activating both objects.
void addPayment(Scene& scene, SceneObject& canvas, TabManager& tabs) {
    UiImage& dim = image(canvas, "bgDialog", "", kCentre, {0, 0}, {10, 10}, kDimmer);
    fill(dim.object());
    dim.object().setActive(false);
    tabs.bgDialog = dim.object();

    SceneObject& payment = canvas.createChild("payment");
    fill(payment);
    payment.addComponent<CanvasGroup>();
    // Names the card that is created just below; renaming the one without the other leaves the
    // clip with nothing to scale.
    popClip(payment, "card");
    tabs.payment = payment;

    UiImage& card = image(payment, "card", "UI/panel", kCentre, {0, 0}, {860, 1200}, Color{0.97f, 0.96f, 1.0f, 1});
    SceneObject& c = card.object();
    // The two bands meet without a gap: this one runs from 20 to 280 below the card's top,
    // purchaseRect from 280 to 520. The preview, from 110 to 410, lies across the seam and is
    // created after both to stay in front.
    UiImage& top = image(c, "topRect", "UI/panel", {0.5f, 1}, {0, -150}, {820, 260}, kBottoms[1]);
    tabs.topRect = top;
    UiImage& body = image(c, "purchaseRect", "UI/panel", {0.5f, 1}, {0, -400}, {820, 240}, kTabs2[1]);
    tabs.purchaseRect = body;
    UiImage& preview = image(c, "purchasePreview", "", {0.5f, 1}, {0, -260}, {300, 300});
    preview.preserveAspect = true;
    preview.raycastTarget = false;
    tabs.purchasePreview = preview;

    Text& title =
        label(c, "paymentTextTitle", {0.5f, 0.5f}, {0, -60}, {780, 150}, 46, kInk, TextAlign::MiddleCenter, true);
    tabs.paymentTextTitle = title;
    image(c, "coin", "UI/iconCoin", kCentre, {-110, -190}, {80, 80}).raycastTarget = false;
    Text& price = label(c, "paymentText", kCentre, {40, -190}, {260, 90}, 72, kInk, TextAlign::MiddleLeft, true);
    tabs.paymentText = price;

    SceneObject& features = c.createChild("superpower");
    // The lowest bar ends 415 below the card's centre and the buttons begin at 420, so there is no
    // room to move the bars down.
    place(features, kCentre, {0, -340}, {800, 200});
    tabs.mass = featureBar(scene, features, "mass", "Mass", 60, kBlue);
    tabs.bounciness = featureBar(scene, features, "bounciness", "Bounce", 0, kGreen);
    tabs.friction = featureBar(scene, features, "friction", "Friction", -60, kPink);
    features.setActive(false);
    tabs.superpower = features;

    Button& buy = button(c, "buttonPayment", {0.5f, 0}, {150, 110}, {340, 140}, kBottoms[1], "BUY", 54);
    // The TabManager lives on the strip, outside the dialog's own tree, so the strip has to exist
    // for as long as these buttons can be clicked.
    buy.onClick.addListener([t = &tabs] { t->purchase(); });
    tabs.buttonPayment = buy.object();
    Button& no = button(c, "close", {0.5f, 0}, {-200, 110}, {300, 140}, Color{0.55f, 0.52f, 0.66f, 1}, "LATER", 48);
    no.onClick.addListener([t = &tabs] { t->discardPayment(); });
    payment.setActive(false);
}

// Builds the daily award and the tutorial panel, both hidden. Here the dimmer is an image on the
// award object itself, so it fades with the panel's CanvasGroup.
void addAward(Scene& scene, SceneObject& canvas, TabManager& tabs) {
    SceneObject& award = canvas.createChild("award");
    fill(award);
    auto& dim = award.addComponent<UiImage>();
    dim.color = kDimmer;
    award.addComponent<CanvasGroup>();
    // The award's clip hides it: time 0 shown, time 1 gone (it opens by playing backwards).
    auto& animation = award.addComponent<Animation>();
    AnimationClip clip("PauseTransition", 1);
    // Played backwards, the dimmer fades in first, from 1 to 0.6, while the card has no size; then
    // the card grows, passes 1.06 at 0.15 and settles at full size at 0.
    clip.add(AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 1}, {0.15f, 1.06f}, {0.6f, 0}, {1, 0}})));
    clip.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 1}, {0.6f, 1}, {1, 0}})));
    animation.addClip(std::move(clip));

    UiImage& card = image(award, "card", "UI/panel", kCentre, {0, 40}, {820, 900}, Color{0.97f, 0.96f, 1.0f, 1});
    SceneObject& c = card.object();
    image(c, "band", "UI/panel", {0.5f, 1}, {0, -150}, {780, 260}, kGold);
    label(c, "title", {0.5f, 1}, {0, -150}, {740, 220}, 46, kInk, TextAlign::MiddleCenter, true).text =
        LanguageManager::getStringInLanguage(scene, 39);
    image(c, "coin", "UI/iconCoin", kCentre, {-110, -10}, {190, 190}).raycastTarget = false;
    Text& amount = label(c, "awardAmount", kCentre, {90, -10}, {260, 200}, 130, kInk, TextAlign::MiddleLeft, true);
    tabs.awardAmount = amount;
    Button& take = button(c, "getAward", {0.5f, 0}, {0, 140}, {480, 150}, kGreen, "COLLECT", 56);
    take.onClick.addListener([t = &tabs] { t->getAward(); });
    award.setActive(false);
    tabs.award = award;

    // Created after the award, so it lies in front when both are shown.
    SceneObject& tutorial = canvas.createChild("tutorial");
    fill(tutorial);
    tutorial.addComponent<UiImage>().color = kDimmer;
    UiImage& tcard = image(tutorial, "card", "UI/panel", kCentre, {0, 0}, {820, 620}, Color{0.97f, 0.96f, 1.0f, 1});
    label(tcard.object(), "text", kCentre, {0, 90}, {720, 300}, 48, kInk).text =
        LanguageManager::getStringInLanguage(scene, 38);
    Button& ok = button(tcard.object(), "ok", {0.5f, 0}, {0, 120}, {360, 140}, kBlue, "OK", 56);
    SceneObject* tutorialObject = &tutorial;
    // The tutorial closes itself without the TabManager. The button is inside the panel it hides,
    // so the pointer is good whenever the button can be clicked.
    ok.onClick.addListener([tutorialObject] { tutorialObject->setActive(false); });
    tutorial.setActive(false);
    tabs.tutorial = tutorial;
}

}  // namespace

TabManager& addShop(Scene& scene, SceneObject& canvas, SceneObject& dialogs) {
    SceneObject& screen = canvas.createChild("TabScreen");
    // The canvas must already carry a RectTransform; it is dereferenced without a check.
    auto& canvasRect = *canvas.getComponent<RectTransform>();
    fill(screen);

    // Waves behind the pages.
    UiImage& w2 = image(screen, "wave2", "UI/buttonRound", {0.5f, 0}, {0, 40}, {1900, 620}, kTabs2[1]);
    w2.raycastTarget = false;
    UiImage& w1 = image(screen, "wave1", "UI/buttonRound", {0.5f, 0}, {-160, -60}, {1700, 520}, kTabs[1]);
    w1.raycastTarget = false;
    // The transition waves are centred above the screen's top edge and only dip into view: this
    // one reaches 560 / 2 - 150 = 130 units down, the other 120.
    UiImage& wt2 = image(screen, "waveTransition2", "UI/buttonRound", {0.5f, 1}, {260, 150}, {1600, 560}, kTabs2[1]);
    wt2.raycastTarget = false;
    UiImage& wt1 = image(screen, "waveTransition1", "UI/buttonRound", {0.5f, 1}, {-300, 90}, {1300, 420}, kTabs[1]);
    wt1.raycastTarget = false;

    SceneObject& viewport = screen.createChild("Viewport");
    fill(viewport);
    auto& catcher = viewport.addComponent<UiImage>();
    // An invisible image over the whole viewport, so that a drag can also start in the gaps
    // between the cards.
    catcher.color = Color::clear();
    viewport.addComponent<RectMask>();
    auto& scroll = viewport.addComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Elastic;
    scroll.decelerationRate = 0.05f;

    SceneObject& strip = viewport.createChild("Strip");
    auto& stripRect = strip.addComponent<RectTransform>();
    // Hangs from the viewport's left edge at full height. The width is three pages of 1080, so it
    // must change together with the number of pages and their width.
    stripRect.set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1080 * 3, 0});
    auto& grid = strip.addComponent<GridLayoutGroup>();
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.startAxis = GridLayoutGroup::Axis::Vertical;
    scroll.content = stripRect;

    auto& tabs = strip.addComponent<TabManager>();
    tabs.canvas = canvasRect;
    tabs.rect = scroll;
    tabs.tops = kTops;
    tabs.bottoms = kBottoms;
    tabs.tabs = kTabs;
    tabs.tabs2 = kTabs2;
    tabs.wave1 = w1;
    tabs.wave2 = w2;
    tabs.waveTransition1 = wt1;
    tabs.waveTransition2 = wt2;
    tabs.snapAfterDrag = true;
    for (const char* clip : {"whoosh", "buttonIn", "pauseIn", "pauseOut", "coin"}) addSound(strip, scene, clip);

    // This order is the order of the pages from left to right, and with it the order of the rects
    // in `first`.
    const Page pages[] = {
        {ShopPrices::kExplosions, 0, 6}, {ShopPrices::kEnvironments, 2, 9}, {ShopPrices::kPlayers, 1, 11}};
    for (int k = 0; k < 3; ++k) {
        SceneObject& page = strip.createChild("Page" + std::to_string(k));
        auto& pageRect = place(page, {0, 1}, {0, 0}, {1080, 1920});
        tabs.first.push_back(pageRect);
        addItems(scene, page, tabs, pages[k]);
    }
    // Connected only once the three pages are filled, so that OnMove is not called through here
    // while the lists are still growing.
    scroll.onValueChanged.addListener([t = &tabs](Vec2) { t->OnMove(); });

    // The header: back, the title (three texts), hints and the scrollbar.
    SceneObject& header = screen.createChild("tabHome");
    // The header is a sibling of the viewport, not part of the strip, so it stays in place while
    // the pages scroll.
    fill(header);
    Text& shadow = label(header, "titleShadow", {0.5f, 1}, {4, -246}, {800, 120}, 92, Color{0, 0, 0, 0.25f},
                         TextAlign::MiddleCenter, true);
    Text& title = label(header, "title", {0.5f, 1}, {0, -240}, {800, 120}, 92, kText, TextAlign::MiddleCenter, true);
    auto& pop = title.object().addComponent<Animation>();
    AnimationClip titlePop("TitlePop", 0.3f);
    // Only the front title pops, from 0.8 over 1.08 to full size; the shadow and the caption carry
    // no such clip.
    titlePop.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 0.8f}, {0.18f, 1.08f}, {0.3f, 1}})));
    pop.addClip(std::move(titlePop));
    Text& caption = label(header, "caption", {0.5f, 0}, {0, 150}, {800, 60}, 38, kSoft);
    tabs.titleText = {title, shadow, caption};
    for (Text* t : {&title, &shadow, &caption}) t->text = LanguageManager::getStringInLanguage(scene, 1);

    Text& left = label(header, "arrowLeft", {0, 0.5f}, {60, 0}, {90, 160}, 110, Color{1, 1, 1, 0.75f},
                       TextAlign::MiddleCenter, true);
    left.text = "<";
    Text& right = label(header, "arrowRight", {1, 0.5f}, {-60, 0}, {90, 160}, 110, Color{1, 1, 1, 0.75f},
                        TextAlign::MiddleCenter, true);
    right.text = ">";
    tabs.arrows = {Ref<SceneObject>(left.object()), Ref<SceneObject>(right.object())};

    UiImage& track = image(header, "scrollbar", "UI/sliderBack", {0.5f, 0}, {0, 90}, {600, 22}, Color{1, 1, 1, 0.3f});
    SceneObject& handle = track.object().createChild("handle");
    auto& handleRect = fill(handle);
    auto& handleImage = handle.addComponent<UiImage>();
    handleImage.sprite = sprite(scene, "UI/sliderFill");
    auto& bar = track.object().addComponent<Scrollbar>();
    bar.handleRect = handleRect;
    // One of three pages is in view, so the handle covers a third of the track: 200 of its 600
    // units.
    bar.setSize(1.0f / 3);
    scroll.setHorizontalScrollbar(&bar);
    tabs.scrollbar = bar;

    // The dialogs go under their own parent, payment first, so the award and the tutorial lie in
    // front of it.
    addPayment(scene, dialogs, tabs);
    addAward(scene, dialogs, tabs);
    return tabs;
}

}  // namespace gloom
