/*
 * Builds the menus in code: MenuKit makes the parts (panels, labels, buttons, dialogs), and
 * addHomeMenus and addRunMenus join them to a ButtonManager. Taps travel from a button's listener
 * to the manager, which holds references to the panels built here. Listeners outlive the building
 * functions, so they capture Refs and test them before use. The order of building matters on the
 * home screen, because later parts refer to panels made earlier.
 */
#include "content/MenuPanels.h"

#include <string>

#include "content/RatingPanel.h"
#include "frontend/AudioManager.h"
#include "frontend/ButtonManager.h"
#include "frontend/Stars.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "world/ResetManager.h"

namespace gloom {

namespace {

constexpr const char* kInstagramUser = "gloomhop";
constexpr int kMenuSortOrder = 60;

// An object without a UiImage is left as it is. The dialog's fade calls this, so only the alpha
// changes and the colour stays.
void setAlpha(SceneObject& o, float alpha) {
    if (auto* image = o.getComponent<UiImage>()) image->color.a = alpha;
}

}  // namespace

// The resource store is optional: without it sprite() and sound() return null, and the layout is
// still built.
MenuKit::MenuKit(Scene& scene) : scene_(scene), resources_(scene.engine().tryService<ResourceStore>()) {}

SpriteRef MenuKit::sprite(const std::string& path) const {
    return resources_ ? resources_->sprite<Sprite>(path) : nullptr;
}

AudioClipRef MenuKit::sound(const std::string& path) const {
    return resources_ ? resources_->sprite<AudioClip>(path) : nullptr;
}

SceneObject& MenuKit::canvas(const std::string& name, int sortOrder) {
    SceneObject& o = scene_.createObject(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    return o;
}

// Both anchors are the same point, so the size stays fixed and the position is the object's centre
// measured from that point. The home column, at x 100 with width 180 from the left edge, spans 10
// to 190. An existing RectTransform is used again, so an object can be placed twice.
void MenuKit::place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    rect->set(anchor, anchor, {0.5f, 0.5f}, position, size);
}

// Unlike place(), this ties the object to its parent's size, less the inset.
void MenuKit::fill(SceneObject& o, float inset) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    rect->stretch(inset);
}

// The base of the buttons and input fields below, which add their own component to the object it
// returns. A look that is not found leaves the sprite null, with the colour still set.
SceneObject& MenuKit::panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            Color color, const char* look) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& image = o.addComponent<UiImage>();
    image.sprite = sprite(look);
    image.color = color;
    return o;
}

// Centred by default; the Text is returned so a caller can change it afterwards, as inputField()
// does with the alignment.
Text& MenuKit::label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     float fontSize, Color color, const std::string& words, bool bold) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& text = o.addComponent<Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = TextAlign::MiddleCenter;
    text.bold = bold;
    return text;
}

UiImage& MenuKit::icon(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor,
                       Vec2 position, float size) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, {size, size});
    auto& image = o.addComponent<UiImage>();
    image.sprite = sprite(look);
    image.preserveAspect = true;
    // The icon lies over its button, so it must not catch the tap meant for the button.
    image.raycastTarget = false;
    return image;
}

// The panel's image is the button's face and the caption a child of the same size, centred on it.
// Code that wants to recolour the button finds the UiImage on the button's own object.
Button& MenuKit::button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        Color color, const std::string& caption, float fontSize) {
    SceneObject& o = panel(parent, name, anchor, position, size, color, "UI/button");
    auto& b = o.addComponent<Button>();
    label(o, "text", kCentre, {0, 0}, size, fontSize, kText, caption, true);
    return b;
}

Button& MenuKit::roundButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                             Color color, const std::string& look, const std::string& caption) {
    SceneObject& o = panel(parent, name, anchor, position, {size, size}, color, "UI/buttonRound");
    auto& b = o.addComponent<Button>();
    // The icon is used only if its sprite exists; otherwise the caption stands in, or "?" when
    // that is empty too. At size 124 the icon is about 77 wide and the letter about 52 high, so
    // both stay inside the round plate.
    if (!look.empty() && sprite(look)) {
        icon(o, "icon", look, kCentre, {0, 0}, size * 0.62f);
    } else {
        label(o, "text", kCentre, {0, 0}, {size, size}, size * 0.42f, kText, caption.empty() ? "?" : caption, true);
    }
    return b;
}

// The text and the hint share one box, 25 units in from the sides and 20 from top and bottom: a
// field of 700 x 120 leaves 650 x 80. The hint copies the text's alignment so that typing starts
// where the hint stood.
InputField& MenuKit::inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                const std::string& hint, bool multiLine) {
    SceneObject& o = panel(parent, name, anchor, position, size, Color{1, 1, 1, 0.95f}, "UI/panel");
    auto& field = o.addComponent<InputField>();
    field.lineType = multiLine ? InputField::LineType::MultiLine : InputField::LineType::SingleLine;
    field.characterLimit = 280;
    const Color ink{0.16f, 0.12f, 0.30f, 1};
    Text& text = label(o, "text", kCentre, {0, 0}, {size.x - 50, size.y - 40}, 40, ink);
    text.alignment = multiLine ? TextAlign::UpperLeft : TextAlign::MiddleLeft;
    Text& placeholder =
        label(o, "placeholder", kCentre, {0, 0}, {size.x - 50, size.y - 40}, 40, Color{0.45f, 0.42f, 0.6f, 1}, hint);
    placeholder.alignment = text.alignment;
    // The field works on these two labels, so both must be built before it is handed them.
    field.textComponent = text;
    field.placeholder = placeholder;
    return field;
}

// Makes a dialog that is opened and closed by its clip. The root stays active to carry the
// Animation, while its two children start inactive; hiding the root instead would hide the
// component that has to play. The caller picks the clip's name.
SceneObject& MenuKit::dialog(SceneObject& parent, const std::string& name, const std::string& clip, Vec2 cardSize) {
    SceneObject& root = parent.createChild(name);
    fill(root);
    SceneObject& dim = root.createChild("dim");
    fill(dim);
    dim.addComponent<UiImage>().color = kDimmer;
    panel(root, "card", kCentre, {0, 0}, cardSize, kCard);
    dim.setActive(false);
    cardOf(root).setActive(false);

    // One second: shown from the first moment; the card springs in and the dimmer darkens. Played
    // backwards from its end the same motion closes the dialog and hides it at time 0.
    AnimationClip transition(clip, 1);
    // The step lies just after zero: at time 0 the value is 0 and the children are off, from 0.001
    // s it is 1 and they are on. This lets the backward run end with them hidden.
    const auto shown = AnimationCurve::stepPoints({{0, 0}, {0.001f, 1}});
    transition.add(AnimationTrack::active("dim", shown));
    transition.add(AnimationTrack::active("card", shown));
    // The card grows from 0.55 to 1.05 at 0.3 s, settles at 1 by 0.5 s and then holds.
    transition.add(
        AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 0.55f}, {0.3f, 1.05f}, {0.5f, 1}, {1, 1}})));
    // The alpha has no ready-made track here, so a custom one passes each value to setAlpha. It
    // starts at 0, although the image was made with the full dimmer colour, and reaches that
    // colour's alpha at 0.4 s.
    transition.add(AnimationTrack::custom("dim",
                                          AnimationCurve::smoothPoints({{0, 0}, {0.4f, kDimmer.a}, {1, kDimmer.a}}),
                                          [](SceneObject& target, float a) { setAlpha(target, a); }));
    auto& animation = root.addComponent<Animation>();
    animation.addClip(std::move(transition));
    return root;
}

// The plain counterpart of dialog(): with no animation to keep alive, the whole root is switched
// off, and switching it on shows the dimmer and card together.
SceneObject& MenuKit::overlay(SceneObject& parent, const std::string& name, Vec2 cardSize) {
    SceneObject& root = parent.createChild(name);
    fill(root);
    SceneObject& dim = root.createChild("dim");
    fill(dim);
    dim.addComponent<UiImage>().color = kDimmer;  // takes the touches meant for what lies beneath
    panel(root, "card", kCentre, {0, 0}, cardSize, kCard);
    root.setActive(false);
    return root;
}

// Only for roots made by dialog() or overlay(): the child is used without a test, so it has to
// exist and keep the name "card".
SceneObject& MenuKit::cardOf(SceneObject& overlay) {
    return *overlay.findChild("card");
}

namespace {

void buildExitDialog(MenuKit& kit, SceneObject& parent, ButtonManager& buttons) {
    SceneObject& exit = kit.dialog(parent, "exit", "DialogTransition", {860, 620});
    // The manager gets the Animation and not the object, because this dialog is shown and hidden
    // by its clip.
    buttons.exit = *exit.getComponent<Animation>();
    SceneObject& card = MenuKit::cardOf(exit);
    kit.label(card, "title", MenuKit::kTop, {0, -120}, {780, 120}, 72, MenuKit::kGold, "Leaving already?", true);
    kit.label(card, "question", MenuKit::kTop, {0, -240}, {780, 80}, 44, MenuKit::kSoft, "Do you want to exit?");
    Ref<ButtonManager> b(buttons);
    Button& yes = kit.button(card, "quitButton", MenuKit::kTop, {-190, -450}, {320, 130}, MenuKit::kPink, "Exit");
    yes.onClick.addListener([b] {
        if (b) b->quitExit();
    });
    Button& no = kit.button(card, "stayButton", MenuKit::kTop, {190, -450}, {320, 130}, MenuKit::kGreen, "Stay");
    no.onClick.addListener([b] {
        if (b) b->closeExit();
    });
}

// Builds one card with two steps that fill it in turn: the question and the request for a store
// rating. The manager is given the overlay and the second step; hiding the question is done by the
// listener here. The rating form is a separate panel, so it has to be built before this runs.
void buildRatingQuestion(MenuKit& kit, SceneObject& parent, ButtonManager& buttons, Stars& form) {
    SceneObject& rate = kit.overlay(parent, "rate", {860, 640});
    buttons.rate = rate;
    Ref<ButtonManager> b(buttons);
    // form.go is used at once, so the form must already have its object.
    Ref<SceneObject> formPanel(*form.go);
    SceneObject& card = MenuKit::cardOf(rate);

    // The question, then its second step in the same card.
    SceneObject& question = card.createChild("question");
    MenuKit::fill(question);
    Ref<SceneObject> questionRef(question);
    kit.label(question, "title", MenuKit::kTop, {0, -120}, {780, 120}, 72, MenuKit::kGold, "Having fun?", true);
    kit.label(question, "words", MenuKit::kTop, {0, -235}, {780, 80}, 42, MenuKit::kSoft, "Tell us how we are doing");
    Button& good = kit.button(question, "goodButton", MenuKit::kTop, {-190, -410}, {320, 130}, MenuKit::kGreen, "Yes!");
    // The question hides itself after "Yes!" and stays hidden until the home screen's rate button
    // turns it on again.
    good.onClick.addListener([b, questionRef] {
        if (b) b->good();
        if (questionRef) questionRef->setActive(false);
    });
    Button& bad = kit.button(question, "badButton", MenuKit::kTop, {190, -410}, {320, 130}, MenuKit::kPink, "Not yet");
    // The manager hears the answer first, then the form opens.
    bad.onClick.addListener([b, formPanel] {
        if (b) b->bad();
        if (formPanel) formPanel->setActive(true);  // then say what to improve
    });
    Button& later = kit.button(question, "discardButton", MenuKit::kTop, {0, -555}, {360, 100},
                               Color{0.45f, 0.42f, 0.6f, 1}, "Later", 44);
    later.onClick.addListener([b] {
        if (b) b->discard();
    });

    SceneObject& step2 = card.createChild("rateStep2");
    MenuKit::fill(step2);
    buttons.rateStep2 = step2;
    kit.label(step2, "title", MenuKit::kTop, {0, -120}, {780, 120}, 72, MenuKit::kGold, "Thank you!", true);
    kit.label(step2, "words", MenuKit::kTop, {0, -235}, {780, 80}, 42, MenuKit::kSoft,
              "Would you rate us on the store?");
    Button& store = kit.button(step2, "rateUsButton", MenuKit::kTop, {-190, -410}, {320, 130}, MenuKit::kGreen, "Rate");
    // One test covers both calls: the store is opened, then the card is dismissed as "No thanks"
    // does.
    store.onClick.addListener([b] {
        if (!b) return;
        b->rateUs();
        b->discard();
    });
    Button& no = kit.button(step2, "noThanksButton", MenuKit::kTop, {190, -410}, {320, 130},
                            Color{0.45f, 0.42f, 0.6f, 1}, "No thanks", 46);
    no.onClick.addListener([b] {
        if (b) b->discard();
    });
    // Switched off so that the question is seen alone when the card first opens.
    step2.setActive(false);
}

void buildCreditsPanel(MenuKit& kit, SceneObject& parent, ButtonManager& buttons) {
    SceneObject& more = kit.overlay(parent, "more", {900, 1000});
    buttons.more = more;
    SceneObject& card = MenuKit::cardOf(more);
    kit.label(card, "title", MenuKit::kTop, {0, -110}, {800, 120}, 76, MenuKit::kGold, "Gloomhop", true);
    kit.label(card, "credits", MenuKit::kTop, {0, -420}, {800, 480}, 40, MenuKit::kText,
              "A jelly blob, a tap, and up it goes.\n\nGame, code, art and sound\nby the Gloomhop team\n\n"
              "Made with SDL2, Box2D, SQLite,\nlibcurl and nlohmann-json");
    Ref<ButtonManager> b(buttons);
    // The listener keeps the scene and not the kit, because the kit is a local of addHomeMenus and
    // is gone before the first tap.
    Scene* scene = &kit.scene();
    Button& all = kit.button(card, "allCreditsButton", MenuKit::kTop, {-190, -830}, {340, 130}, MenuKit::kBlue,
                             "All credits", 48);
    all.onClick.addListener([scene] {
        SceneManager& scenes = scene->engine().scenes();
        // Where no "credits" scene is registered, the tap does nothing.
        if (scenes.hasScene("credits")) scenes.load("credits");
    });
    Button& close =
        kit.button(card, "closeCreditButton", MenuKit::kTop, {190, -830}, {340, 130}, MenuKit::kPink, "Close", 52);
    close.onClick.addListener([b] {
        if (b) b->closeCredit();
    });
}

// The code panel of the home screen's shop lives in "code"; without one this plain panel (a field
// "codeInput" and "closeCodeButton") stands in.
SceneObject& buildCodePanel(MenuKit& kit, SceneObject& parent) {
    // The outer object is what gets switched on and off; the inner "codePanel" carries the
    // Animation. The track's target "card" is a child of that inner panel, so the component has to
    // stay there.
    SceneObject& code = parent.createChild("code");
    MenuKit::fill(code);
    SceneObject& panel = code.createChild("codePanel");
    MenuKit::fill(panel);
    AnimationClip in("PauseIn", 0.25f);
    // A quarter-second pop: the card starts at 0.7, overshoots to 1.04 at 0.18 s and ends at its
    // true size.
    in.add(AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 0.7f}, {0.18f, 1.04f}, {0.25f, 1}})));
    panel.addComponent<Animation>().addClip(std::move(in));
    SceneObject& dim = panel.createChild("dim");
    MenuKit::fill(dim);
    dim.addComponent<UiImage>().color = MenuKit::kDimmer;
    SceneObject& card = kit.panel(panel, "card", MenuKit::kCentre, {0, 0}, {860, 560}, MenuKit::kCard);
    kit.label(card, "title", MenuKit::kTop, {0, -100}, {780, 110}, 68, MenuKit::kGold, "Got a code?", true);
    kit.inputField(card, "codeInput", MenuKit::kTop, {0, -260}, {700, 120}, "Type it here", false);
    Ref<SceneObject> codeRef(code);
    Button& close = kit.button(card, "closeCodeButton", MenuKit::kTop, {0, -440}, {340, 120}, MenuKit::kPink, "Close");
    close.onClick.addListener([codeRef] {
        if (codeRef) codeRef->setActive(false);
    });
    // Starts closed, in the state that its close button brings back.
    code.setActive(false);
    return code;
}

}  // namespace

// Adds the managers, the button column on the given canvas, and a second canvas for the dialogs.
// The column is finished in two parts: the rate button needs the rating card, so the dialogs are
// built in between. Expects one call per scene, as it creates new managers each time.
ButtonManager& addHomeMenus(Scene& scene, SceneObject& canvas) {
    MenuKit kit(scene);
    // Inactive objects are searched too, since a closed code panel is switched off.
    SceneObject* existingCode = scene.findIncludingInactive("code");

    SceneObject& managerObject = scene.createObject("ButtonManager");
    auto& buttons = managerObject.addComponent<ButtonManager>();
    // Both click sources sit on one child, buttonIn before buttonOut, in the same order as in
    // addRunMenus.
    SceneObject& audio = managerObject.createChild("audio");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonIn");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonOut");
    buttons.audio = audio;
    Ref<ButtonManager> b(buttons);

    SceneObject& soundObject = scene.createObject("AudioManager");
    auto& sound = soundObject.addComponent<AudioManager>();
    sound.soundSource = soundObject.addComponent<AudioSource>();
    for (const char* clip : {"Sounds/buttonIn", "Sounds/buttonOut", "Sounds/tap"}) {
        // Only sounds that were found are added, so the list holds no null clip; with all three
        // present, buttonIn comes first.
        if (AudioClipRef c = kit.sound(clip)) sound.audioClips.push_back(c);
    }
    Ref<AudioManager> s(sound);

    // The column of round buttons on the home canvas.
    SceneObject& column = canvas.createChild("menuButtons");
    MenuKit::place(column, {0, 0.5f}, {100, 40}, {180, 1240});
    const float size = 124;
    // Buttons go down in steps of 165 from 540: slot 2 is at 210, slot 6 at -450. From slot 1 on,
    // callers move them 30 lower to make room for the "Multiplayer" caption. That caption reaches
    // down to 434, while an unmoved button in slot 1 would reach up to 437.
    auto slot = [](int i) { return Vec2{0, 540.0f - 165.0f * static_cast<float>(i)}; };

    Button& multi = kit.roundButton(column, "buttonMultiplayer", MenuKit::kCentre, slot(0), size,
                                    ButtonManager::kMultiplayerOn, "UI/iconTwoPlayers");
    // The face image lies on the button's own object, so the manager can be given it directly.
    buttons.buttonMultiplayer = *multi.object().getComponent<UiImage>();
    buttons.multiText = kit.label(column, "multiText", MenuKit::kCentre, slot(0) + Vec2{0, -84}, {200, 44}, 26,
                                  MenuKit::kText, "Multiplayer", true);
    multi.onClick.addListener([b] {
        if (b) b->multiplayer(true);
    });

    // The two sound buttons share one place and are meant to be seen one at a time. The sound
    // manager gets both objects, and they have the same listener, so a tap on either one switches
    // the volume.
    Button& off = kit.roundButton(column, "buttonOff", MenuKit::kCentre, slot(1) + Vec2{0, -30}, size, MenuKit::kBlue,
                                  "UI/iconSound");
    Button& on = kit.roundButton(column, "buttonOn", MenuKit::kCentre, slot(1) + Vec2{0, -30}, size,
                                 Color{0.45f, 0.42f, 0.6f, 1}, "UI/iconMute");
    sound.buttonOff = off.object();
    sound.buttonOn = on.object();
    for (Button* toggle : {&off, &on}) {
        toggle->onClick.addListener([s] {
            if (!s) return;
            // The volume is switched before the click is played, so the click comes under the new
            // setting.
            s->switchVolume();
            s->playAudio(0);
        });
    }
    // The muted look starts hidden, leaving the sound icon in view.
    on.object().setActive(false);

    SceneObject& menuCanvas = kit.canvas("menuCanvas", kMenuSortOrder);
    // The form comes first because the question's "Not yet" button keeps a reference to it.
    Stars& form = addRatingPanel(kit, menuCanvas);
    buildRatingQuestion(kit, menuCanvas, buttons, form);
    buildCreditsPanel(kit, menuCanvas, buttons);
    // A code panel already in the scene is used as it is; the plain one is built only when there
    // is none.
    buttons.code = existingCode ? *existingCode : buildCodePanel(kit, menuCanvas);
    buildExitDialog(kit, menuCanvas, buttons);

    // These are used without a test, so buildRatingQuestion must have filled the manager's fields
    // by now and must keep the child's name "question".
    Ref<SceneObject> rate(*buttons.rate);
    Ref<SceneObject> step2(*buttons.rateStep2);
    Ref<SceneObject> question(*buttons.rate->findChild("question"));
    Button& rateButton = kit.roundButton(column, "rateButton", MenuKit::kCentre, slot(2) + Vec2{0, -30}, size,
                                         MenuKit::kGold, "UI/iconStar");
    // Puts the card back to its first step before showing it. Without this, opening it again after
    // "Yes!" would show a card without its question.
    rateButton.onClick.addListener([rate, step2, question] {
        if (step2) step2->setActive(false);
        if (question) question->setActive(true);
        if (rate) rate->setActive(true);
    });
    // No look is given, so roundButton falls through to the letter.
    Button& credits = kit.roundButton(column, "creditsButton", MenuKit::kCentre, slot(3) + Vec2{0, -30}, size,
                                      MenuKit::kViolet, "", "i");
    credits.onClick.addListener([b] {
        if (b) b->openCredit();
    });
    Button& code = kit.roundButton(column, "codeButton", MenuKit::kCentre, slot(4) + Vec2{0, -30}, size,
                                   MenuKit::kViolet, "", "#");
    code.onClick.addListener([b] {
        if (b) b->openCode();
    });
    Button& store = kit.roundButton(column, "storeButton", MenuKit::kCentre, slot(5) + Vec2{0, -30}, size,
                                    MenuKit::kGreen, "UI/iconShop");
    // The same store call as in the rating card, but with no discard(), as no card is being
    // closed.
    store.onClick.addListener([b] {
        if (b) b->rateUs();
    });
    Button& insta = kit.roundButton(column, "instagramButton", MenuKit::kCentre, slot(6) + Vec2{0, -30}, size,
                                    MenuKit::kPink, "", "@");
    insta.onClick.addListener([b] {
        if (b) b->openInsta(kInstagramUser);
    });
    return buttons;
}

// A run gets the manager and its click sounds only: no canvas and no buttons are made here. The
// fields set below are ones that the home menus leave alone.
ButtonManager& addRunMenus(Scene& scene, SceneObject& player) {
    MenuKit kit(scene);
    SceneObject& object = scene.createObject("RunMenus");
    auto& buttons = object.addComponent<ButtonManager>();
    buttons.playerManager = player;
    // Read once, at this moment, so the player has to be standing at its start before the menus
    // are added.
    buttons.pos = player.transform().position();
    buttons.snapshotLine = [](std::string_view kind, Vec3 position) { return snapshotLine(kind, position); };
    SceneObject& audio = object.createChild("audio");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonIn");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonOut");
    buttons.audio = audio;
    return buttons;
}

}  // namespace gloom
