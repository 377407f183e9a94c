/*
 * Builds the shop: a strip of three pages that scrolls sideways, a header above it, and the
 * dialogs for payment, the daily award, the free-item message and the hint. The functions here lay
 * out objects and store references to them in one TabManager, which the buttons then call. addShop
 * creates that TabManager before the pages, because addItems appends each card's lock and stroke
 * to its lists, and the dialogs fill in further fields at the end. The dialogs go on a separate
 * parent and start inactive. Listeners hold plain pointers to the TabManager and to the items, so
 * these components must live as long as the buttons that call them.
 */
#include "content/screens/ShopScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/screens/UiKit.h"
#include "frontend/LanguageManager.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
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
#include "presentation/Celebration.h"
#include "presentation/PresentationSetup.h"
#include "progression/ItemManager.h"
#include "progression/ItemPriceTag.h"
#include "progression/ShopPrices.h"
#include "progression/TabManager.h"

namespace gloom {

using namespace ui;

namespace {

// The clip "PauseTransition" on `root` that grows `part` from nothing (time 0) to full size (time 1), in
// real time.
Animation& popClip(SceneObject& root, const std::string& part) {
    // An Animation already on `root` is reused, so the clip joins those it has. The part
    // overshoots to 1.06 at 0.35 and settles at full size by 0.5, while the fade is complete at
    // 0.3, so the overshoot is seen at full opacity.
    auto* animation = root.getComponent<Animation>();
    if (!animation) animation = &root.addComponent<Animation>();
    animation->unscaledTime = true;
    AnimationClip clip("PauseTransition", 1);
    clip.add(AnimationTrack::scale(part, AnimationCurve::smoothPoints({{0, 0}, {0.35f, 1.06f}, {0.5f, 1}, {1, 1}})));
    clip.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 0}, {0.3f, 1}, {1, 1}})));
    animation->addClip(std::move(clip));
    return *animation;
}

// The colours of the three pages: gradient top and middle, and the two wave tints.
const std::vector<Color> kTops{{0.98f, 0.42f, 0.36f, 1}, {0.22f, 0.52f, 0.98f, 1}, {0.62f, 0.32f, 0.96f, 1}};
// Position k in these lists belongs to page k of the strip, so a further page needs an entry in
// each of them. Entry 1, the middle page, also gives the waves and the payment dialog their
// starting colours.
const std::vector<Color> kBottoms{{0.56f, 0.13f, 0.36f, 1}, {0.10f, 0.18f, 0.52f, 1}, {0.26f, 0.10f, 0.50f, 1}};
// These tints are translucent and colour the front waves; the opaque ones in kTabs2 colour the
// waves behind, which show through.
const std::vector<Color> kTabs{{1.0f, 0.62f, 0.40f, 0.55f}, {0.36f, 0.84f, 1.0f, 0.50f}, {0.92f, 0.52f, 1.0f, 0.50f}};
const std::vector<Color> kTabs2{{0.98f, 0.30f, 0.45f, 1}, {0.20f, 0.42f, 0.95f, 1}, {0.55f, 0.25f, 0.90f, 1}};

// One page as addItems reads it: `kind` picks the pictures, the card height, the tap handler and
// the TabManager lists, and `count` gives the number of cards, numbered from 0 to count - 1.
struct Page {
    // Expected to be kExplosions, kEnvironments or kPlayers. Any other value would get player
    // pictures and lists, but its cards would not react to a tap.
    int kind;        // payment kind
    int strokeKind;  // selectItem's kind
    int count;
};

// Explosion and environment pictures are numbered from 0, player pictures from 1: index 0 gives
// "Shop/explosion0" but "Player/1".
std::string previewPath(int kind, int i) {
    if (kind == ShopPrices::kExplosions) return "Shop/explosion" + std::to_string(i);
    if (kind == ShopPrices::kEnvironments) return "Shop/environment" + std::to_string(i);
    return "Player/" + std::to_string(i + 1);
}

// Fills one page with a grid of cards and registers each card's lock and stroke in the lists of
// its kind. They are appended in card order, so position i in a list is card i only as long as
// this runs once per kind on empty lists.
void addItems(Scene& scene, SceneObject& page, TabManager& tabs, const Page& info) {
    UiKit kit(scene);
    const auto costs = ShopPrices::costs();
    SceneObject& grid = page.createChild("items");
    UiKit::place(grid, kCentre, {0, -20}, {1000, 1420});
    auto& layout = grid.addComponent<GridLayoutGroup>();
    // Players get lower cards because eleven of them need four rows: 4 x 320 + 3 x 26 = 1358 fits
    // the grid's 1420, while four rows of 360 would take 1518. Across, 3 x 300 + 2 x 24 = 948 fits
    // into 1000.
    layout.cellSize = {300, info.kind == ShopPrices::kPlayers ? 320.0f : 360.0f};
    layout.spacing = {24, 26};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    layout.childAlignment = TextAlign::MiddleCenter;
    bool tall = info.kind == ShopPrices::kEnvironments;
    for (int i = 0; i < info.count; ++i) {
        SceneObject& card = grid.createChild("item" + std::to_string(i));
        UiKit::place(card, {0, 1}, {0, 0}, layout.cellSize);
        auto& back = card.addComponent<UiImage>();
        back.sprite = kit.sprite("UI/panel");
        back.color = Color{1, 1, 1, 0.16f};
        auto& button = card.addComponent<Button>();

        // Environment pictures get an upright box, the others a square one. The lock's veil below
        // uses the same size and offset, so it covers the picture and a change here moves both.
        Vec2 pictureSize = tall ? Vec2{190, 243} : Vec2{210, 210};
        UiImage& picture = kit.image(card, "image", previewPath(info.kind, i), kCentre, {0, 26}, pictureSize);
        picture.preserveAspect = true;
        // Picture, stroke, coin and lock all stay out of hit tests, which leaves the tap to the
        // card's own backing image and its Button.
        picture.raycastTarget = false;

        // The gold outline is drawn as a radial fill and starts at amount 0, so nothing of it
        // shows until the amount is raised through the reference stored in the stroke lists.
        UiImage& stroke = kit.image(card, "stroke", "UI/stroke", kCentre, {0, 0}, layout.cellSize, kGold);
        stroke.type = UiImage::Type::Filled;
        stroke.fillMethod = UiImage::FillMethod::Radial360;
        stroke.fillOrigin = 2;
        stroke.setFillAmount(0);
        stroke.raycastTarget = false;

        // The tag under the item: its price, or "FREE", "OWNED" or "CHOSEN" as the player buys and chooses.
        Text& priceText =
            UiKit::label(card, "price", kBottom, {0, 40}, {280, 56}, 40, kHome.text, TextAlign::MiddleCenter, true);
        UiImage& coin = kit.image(card, "coin", "UI/iconCoin", kBottom, {-100, 40}, {44, 44});
        coin.raycastTarget = false;
        auto& tag = card.addComponent<ItemPriceTag>();
        tag.kind = info.kind;
        tag.index = i;
        tag.label = priceText;
        tag.coin = coin.object();
        tag.priceColor = kHome.text;
        tag.markColor = kGold;

        // Created after the picture, so it draws over it; the dark tint at 0.55 alpha lets the
        // picture show through faintly.
        UiImage& lock = kit.image(card, "lock", "", kCentre, {0, 26}, pictureSize, Color{0.05f, 0.03f, 0.12f, 0.55f});
        lock.raycastTarget = false;
        kit.image(lock.object(), "icon", "UI/iconLock", kCentre, {0, 0}, {110, 110}).raycastTarget = false;

        auto& item = card.addComponent<ItemManager>();
        item.tabManager = tabs;
        item.image = picture;
        if (info.kind == ShopPrices::kPlayers) {
            // Cards 0 to 9 are flagged as players and the last one, index 10, is not, though it
            // sits on the same page and its tap also goes to selectPlayer.
            item.isPlayer = i < 10;
            // Numbered from 1 like the player pictures: card 0 uses "Player/closed1".
            item.close = kit.sprite("Player/closed" + std::to_string(i + 1));
        }
        // The listener runs long after this loop has ended, so it keeps a pointer to the component
        // and copies of `kind` and `i`; a reference to `info` would dangle, since the page table
        // is local to addShop.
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

// Builds one row at height `y`, a caption with a bar to its right, and returns the Slider so that
// the caller can store it. No value is set here.
Slider& featureBar(Scene& scene, SceneObject& parent, const std::string& name, Word caption, float y, Color color) {
    UiKit kit(scene);
    Text& label = UiKit::label(parent, name + "Label", kCentre, {-250, y}, {260, 50}, 34, Color{0.3f, 0.26f, 0.45f, 1},
                               TextAlign::MiddleLeft);
    label.singleLine = true;
    Words::show(label, caption);
    UiImage& back =
        kit.image(parent, name, "UI/sliderBack", kCentre, {90, y}, {420, 30}, Color{0.3f, 0.26f, 0.45f, 0.25f});
    back.raycastTarget = false;
    SceneObject& fillObject = back.object().createChild("Fill");
    auto& fillRect = UiKit::fill(fillObject, 4);
    auto& fillImage = fillObject.addComponent<UiImage>();
    fillImage.sprite = kit.sprite("UI/sliderFill");
    fillImage.color = color;
    fillImage.raycastTarget = false;
    auto& slider = back.object().addComponent<Slider>();
    slider.fillRect = fillRect;
    // The bar only displays a value. Without a transition, switching off interaction does not give
    // it a disabled look.
    slider.interactable = false;
    slider.transition = Selectable::Transition::None;
    return slider;
}

// Builds the purchase dialog once, hidden, with placeholders for the picture, title, price and
// bars. The same dialog serves all three kinds of item, so the parts that depend on the item are
// handed to TabManager.
void addPayment(Scene& scene, SceneObject& canvas, TabManager& tabs) {
    UiKit kit(scene);
    // The dimmer is a sibling of the dialog, not its child, so the dialog's clip neither scales
    // nor fades it and it has to be switched on and off separately. Being created first, it lies
    // underneath.
    UiImage& dim = UiKit::cover(canvas, "bgDialog", kHome.dimmer);
    dim.object().setActive(false);
    tabs.bgDialog = dim.object();

    SceneObject& payment = canvas.createChild("payment");
    UiKit::fill(payment);
    // The fade in popClip's clip works on a CanvasGroup. The clip also refers to its scaled part
    // by name, so the panel created below must stay a child called "card".
    payment.addComponent<CanvasGroup>();
    popClip(payment, "card");
    tabs.payment = payment;

    UiImage& card = kit.image(payment, "card", "UI/panel", kCentre, {0, 0}, {860, 1200}, kHome.paper);
    SceneObject& c = card.object();
    UiImage& top = kit.image(c, "topRect", "UI/panel", kTop, {0, -150}, {820, 260}, kBottoms[1]);
    tabs.topRect = top;
    UiImage& body = kit.image(c, "purchaseRect", "UI/panel", kTop, {0, -400}, {820, 240}, kTabs2[1]);
    tabs.purchaseRect = body;
    // Comes after the two coloured bands, so the picture draws on top of them.
    UiImage& preview = kit.image(c, "purchasePreview", "", kTop, {0, -260}, {300, 300});
    preview.preserveAspect = true;
    preview.raycastTarget = false;
    tabs.purchasePreview = preview;

    Text& title = UiKit::label(c, "paymentTextTitle", kCentre, {0, -60}, {780, 150}, 46, kHome.ink,
                               TextAlign::MiddleCenter, true);
    tabs.paymentTextTitle = title;
    kit.image(c, "coin", "UI/iconCoin", kCentre, {-110, -190}, {80, 80}).raycastTarget = false;
    Text& price =
        UiKit::label(c, "paymentText", kCentre, {60, -190}, {220, 90}, 72, kHome.ink, TextAlign::MiddleLeft, true);
    price.singleLine = true;  // the digits right of the coin
    tabs.paymentText = price;

    // The three bars share a parent so that one switch shows or hides them together. They start
    // hidden, and their rows lie 60 units apart.
    SceneObject& features = c.createChild("superpower");
    UiKit::place(features, kCentre, {0, -340}, {800, 200});
    tabs.mass = featureBar(scene, features, "mass", Word::Mass, 60, kHome.blue);
    tabs.bounciness = featureBar(scene, features, "bounciness", Word::Bounce, 0, kHome.green);
    tabs.friction = featureBar(scene, features, "friction", Word::Friction, -60, kHome.pink);
    features.setActive(false);
    tabs.superpower = features;

    Button& buy = kit.button(c, "buttonPayment", kBottom, {150, 110}, {340, 140}, kBottoms[1], Word::Buy, 54,
                             kHome.text, kHome.captionOffset);
    tabs.buttonPayment = buy.object();
    Button& no = kit.button(c, "close", kBottom, {-200, 110}, {300, 140}, kHome.muted, Word::LaterCaps, 48, kHome.text,
                            kHome.captionOffset);
    no.onClick.addListener([t = &tabs] { t->discardPayment(); });
    payment.setActive(false);

    // A purchase celebrates: confetti and a fanfare over the closing dialog.
    Ref<Celebration> party(addCelebration(scene, canvas, "purchaseCelebration", {0, 340}));
    // Success is judged from the saved ownership flag, read before and after purchase(). A flag
    // going from 0 to 1 starts the confetti; one that stays 0, because nothing was bought, or was
    // already set does not.
    buy.onClick.addListener([t = &tabs, party] {
        ProfileStore& profile = t->scene().engine().service<ProfileStore>();
        // The key is built before the purchase and used for both reads, so they concern the same
        // item even if purchase() changes tempA or tempI.
        const std::string owned = ShopPrices::ownedKey(t->tempA, t->tempI);
        const bool had = profile.getInt(owned, 0) != 0;
        t->purchase();
        // `party` is tested as well, so a celebration that no longer exists is skipped.
        if (!had && profile.getInt(owned, 0) != 0 && party) party->play();
    });
}

// Builds three independent overlays, all hidden at first: the daily award, the message for a free
// item and the shop hint.
void addAward(Scene& scene, SceneObject& canvas, TabManager& tabs) {
    UiKit kit(scene);
    // Here the dimmer itself is the root of the dialog, so it fades together with the card, unlike
    // the separate one of the payment dialog.
    SceneObject& award = UiKit::cover(canvas, "award", kHome.dimmer).object();
    award.addComponent<CanvasGroup>();
    // The award's clip hides it: time 0 shown, time 1 gone (it opens by playing backwards).
    auto& animation = award.addComponent<Animation>();
    // Shares its name with the payment clip but runs the other way. Played forwards, the card
    // swells to 1.06 at 0.15 and is gone at 0.6, and only then does the dimmer fade. Played
    // backwards, the dimmer is back in full at 0.6 before the card begins to grow.
    AnimationClip clip("PauseTransition", 1);
    clip.add(AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 1}, {0.15f, 1.06f}, {0.6f, 0}, {1, 0}})));
    clip.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 1}, {0.6f, 1}, {1, 0}})));
    animation.addClip(std::move(clip));

    UiImage& card = kit.image(award, "card", "UI/panel", kCentre, {0, 40}, {820, 900}, kHome.paper);
    SceneObject& c = card.object();
    kit.image(c, "band", "UI/panel", kTop, {0, -150}, {780, 260}, kGold);
    Words::show(UiKit::label(c, "title", kTop, {0, -150}, {740, 220}, 46, kHome.ink, TextAlign::MiddleCenter, true),
                Word::DailyAward);
    kit.image(c, "coin", "UI/iconCoin", kCentre, {-110, -10}, {190, 190}).raycastTarget = false;
    Text& amount =
        UiKit::label(c, "awardAmount", kCentre, {130, -10}, {240, 200}, 130, kHome.ink, TextAlign::MiddleLeft, true);
    amount.singleLine = true;  // right of the coin, never over it
    tabs.awardAmount = amount;
    Button& take = kit.button(c, "getAward", kBottom, {0, 140}, {480, 150}, kHome.green, Word::Collect, 56, kHome.text,
                              kHome.captionOffset);
    take.onClick.addListener([t = &tabs] { t->getAward(); });
    award.setActive(false);
    tabs.award = award;

    // The message of a free item's tap: it pops in over the shop for two seconds and goes by itself.
    UiImage& notice = kit.image(canvas, "freeNotice", "UI/button", kBottom, {0, 330}, {760, 130}, kHome.green);
    notice.raycastTarget = false;
    // The message lies over a shop that is still in use, so taps have to pass through it to what
    // is below.
    notice.object().addComponent<CanvasGroup>().blocksRaycasts = false;
    kit.icon(notice.object(), "icon", "UI/iconCoin", {0, 0.5f}, {80, 0}, 84);
    Text& noticeText = UiKit::label(notice.object(), "text", kCentre, {40, 2}, {600, 110}, 50, kHome.text,
                                    TextAlign::MiddleCenter, true);
    noticeText.singleLine = true;
    Words::show(noticeText, Word::UnlockedForFree);
    auto& pop = notice.object().addComponent<Animation>();
    pop.unscaledTime = true;
    // The message is fully opaque from 0.15 to 1.8 and fades until 2.2. The three tracks end
    // together at the clip's length, so a change of duration must be made in each of them.
    AnimationClip shown("FreeNotice", 2.2f);
    shown.add(
        AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 0.6f}, {0.18f, 1.08f}, {0.3f, 1}, {2.2f, 1}})));
    shown.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 0}, {0.15f, 1}, {1.8f, 1}, {2.2f, 0}})));
    // The step at the end switches the object off, which returns it to the inactive state it
    // starts in, ready to be shown again.
    shown.add(AnimationTrack::active("", AnimationCurve::stepPoints({{0, 1}, {2.2f, 0}})));
    pop.addClip(std::move(shown));
    notice.object().setActive(false);
    tabs.freeNotice = notice.object();

    SceneObject& tutorial = UiKit::cover(canvas, "tutorial", kHome.dimmer).object();
    UiImage& tcard = kit.image(tutorial, "card", "UI/panel", kCentre, {0, 0}, {820, 620}, kHome.paper);
    Words::show(UiKit::label(tcard.object(), "text", kCentre, {0, 90}, {720, 300}, 48, kHome.ink), Word::ShopHint);
    Button& ok = kit.button(tcard.object(), "ok", kBottom, {0, 120}, {360, 140}, kHome.blue, Word::Ok, 56, kHome.text,
                            kHome.captionOffset);
    SceneObject* tutorialObject = &tutorial;
    // Closing the hint only hides it, at once and without a clip; TabManager is not told.
    ok.onClick.addListener([tutorialObject] { tutorialObject->setActive(false); });
    tutorial.setActive(false);
    tabs.tutorial = tutorial;
}

}  // namespace

// Puts the scrolling screen on `canvas` and the dialogs on `dialogs`, and returns the TabManager
// that connects them. Siblings draw in the order they are created, so the sequence waves,
// viewport, header is also the order from back to front.
TabManager& addShop(Scene& scene, SceneObject& canvas, SceneObject& dialogs) {
    UiKit kit(scene);
    SceneObject& screen = canvas.createChild("TabScreen");
    // `canvas` must already have a RectTransform, since the result is dereferenced right away.
    auto& canvasRect = *canvas.getComponent<RectTransform>();
    UiKit::fill(screen);

    // Waves behind the pages.
    UiImage& w2 = kit.image(screen, "wave2", "UI/buttonRound", kBottom, {0, 40}, {1900, 620}, kTabs2[1]);
    w2.raycastTarget = false;
    UiImage& w1 = kit.image(screen, "wave1", "UI/buttonRound", kBottom, {-160, -60}, {1700, 520}, kTabs[1]);
    w1.raycastTarget = false;
    UiImage& wt2 = kit.image(screen, "waveTransition2", "UI/buttonRound", kTop, {260, 150}, {1600, 560}, kTabs2[1]);
    wt2.raycastTarget = false;
    UiImage& wt1 = kit.image(screen, "waveTransition1", "UI/buttonRound", kTop, {-300, 90}, {1300, 420}, kTabs[1]);
    wt1.raycastTarget = false;

    SceneObject& viewport = screen.createChild("Viewport");
    UiKit::fill(viewport);
    // An invisible image over the whole viewport gives a drag something to hit in the gaps between
    // the cards.
    auto& catcher = viewport.addComponent<UiImage>();
    catcher.color = Color::clear();
    viewport.addComponent<RectMask>();
    auto& scroll = viewport.addComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Elastic;
    scroll.decelerationRate = 0.05f;

    SceneObject& strip = viewport.createChild("Strip");
    auto& stripRect = strip.addComponent<RectTransform>();
    // The strip is anchored to the viewport's left edge, follows its height and is 3 x 1080 = 3240
    // wide. With a viewport 1080 wide, an x of 0 shows page 0, -1080 page 1 and -2160 page 2.
    stripRect.set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1080 * 3, 0});
    auto& grid = strip.addComponent<GridLayoutGroup>();
    // A single row puts the pages side by side in the order they are created.
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.startAxis = GridLayoutGroup::Axis::Vertical;
    scroll.content = stripRect;

    // Has to exist before the page loop, because addItems gives it to each card and appends to its
    // lists.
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
    // Code that picks these sounds by position depends on this order, from "whoosh" at 0 to "coin"
    // at 4.
    for (const char* clip : {"whoosh", "buttonIn", "pauseIn", "pauseOut", "coin"})
        kit.addSound(strip, std::string("Sounds/") + clip);

    // The order here is the order on the strip and must match the colour lists. The counts 6, 9
    // and 11 make two, three and four rows of cards, and previewPath needs a picture for each
    // index.
    const Page pages[] = {
        {ShopPrices::kExplosions, 0, 6}, {ShopPrices::kEnvironments, 2, 9}, {ShopPrices::kPlayers, 1, 11}};
    for (int k = 0; k < 3; ++k) {
        SceneObject& page = strip.createChild("Page" + std::to_string(k));
        auto& pageRect = UiKit::place(page, {0, 1}, {0, 0}, {1080, 1920});
        tabs.first.push_back(pageRect);
        addItems(scene, page, tabs, pages[k]);
    }
    // Connected after the loop, so no scroll event can reach OnMove while `first` is still being
    // filled.
    scroll.onValueChanged.addListener([t = &tabs](Vec2) { t->OnMove(); });

    // The header: back, the title (three texts), hints and the scrollbar.
    SceneObject& header = screen.createChild("tabHome");
    UiKit::fill(header);
    // Created before the title and set 4 units right and 6 down, so it shows behind it as a soft
    // shadow.
    Text& shadow = UiKit::label(header, "titleShadow", kTop, {4, -246}, {800, 120}, 92, Color{0, 0, 0, 0.25f},
                                TextAlign::MiddleCenter, true);
    Text& title =
        UiKit::label(header, "title", kTop, {0, -240}, {800, 120}, 92, kHome.text, TextAlign::MiddleCenter, true);
    auto& pop = title.object().addComponent<Animation>();
    // The clip sits on the title alone, so the shadow keeps its size while the title pops.
    AnimationClip titlePop("TitlePop", 0.3f);
    titlePop.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 0.8f}, {0.18f, 1.08f}, {0.3f, 1}})));
    pop.addClip(std::move(titlePop));
    Text& caption = UiKit::label(header, "caption", kBottom, {0, 150}, {800, 60}, 38, kHome.soft);
    // The title, its shadow and the caption at the bottom carry the same words, so they are kept
    // together and the loop below gives them the same starting string.
    tabs.titleText = {title, shadow, caption};
    for (Text* t : {&title, &shadow, &caption}) t->text = LanguageManager::getStringInLanguage(scene, 1);

    // The arrows turn the page.
    Text& left = UiKit::label(header, "arrowLeft", {0, 0.5f}, {60, 0}, {110, 200}, 110, Color{1, 1, 1, 0.75f},
                              TextAlign::MiddleCenter, true);
    left.text = "<";
    left.singleLine = true;
    Text& right = UiKit::label(header, "arrowRight", {1, 0.5f}, {-60, 0}, {110, 200}, 110, Color{1, 1, 1, 0.75f},
                               TextAlign::MiddleCenter, true);
    right.text = ">";
    right.singleLine = true;
    for (int step : {-1, 1}) {
        Text& arrow = step < 0 ? left : right;
        // The arrows are plain texts, so they must be made hit targets before their Button can
        // receive a tap.
        arrow.raycastTarget = true;
        Button& turn = arrow.object().addComponent<Button>();
        // The clamp keeps the target within pages 0 to 2: left on page 0 asks for -1 and gets 0,
        // right on page 2 asks for 3 and gets 2. The upper limit is tied to the number of pages.
        turn.onClick.addListener([t = &tabs, step] { t->snapTo(std::clamp(t->indexPrevInRoutine + step, 0, 2)); });
    }
    tabs.arrows = {Ref<SceneObject>(left.object()), Ref<SceneObject>(right.object())};

    UiImage& track = kit.image(header, "scrollbar", "UI/sliderBack", kBottom, {0, 90}, {600, 22}, Color{1, 1, 1, 0.3f});
    SceneObject& handle = track.object().createChild("handle");
    auto& handleRect = UiKit::fill(handle);
    auto& handleImage = handle.addComponent<UiImage>();
    handleImage.sprite = kit.sprite("UI/sliderFill");
    auto& bar = track.object().addComponent<Scrollbar>();
    bar.handleRect = handleRect;
    // One of three pages is visible at a time, so the handle takes a third of the track.
    bar.setSize(1.0f / 3);
    scroll.setHorizontalScrollbar(&bar);
    tabs.scrollbar = bar;

    addPayment(scene, dialogs, tabs);
    // Added after the payment dialog under the same parent, so the award, the message and the hint
    // draw above it.
    addAward(scene, dialogs, tabs);
    return tabs;
}

}  // namespace gloom
