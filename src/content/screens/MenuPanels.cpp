/*
 * Builds the home screen's menus in code and wires their buttons to a ButtonManager. MenuKit
 * supplies the pieces: input fields, dialogs that a clip shows and hides, and plain overlays
 * switched on and off as whole objects. addHomeMenus() makes the managers first, then the panels,
 * whose objects it stores in the ButtonManager, and then the buttons that open them, so each step
 * finds what it needs. Listeners that call a manager hold a Ref and test it before use.
 * addRunMenus() makes only a manager with its sounds and the player's data, without panels.
 */
#include "content/screens/MenuPanels.h"

#include <string>

#include "content/screens/LanguagePanel.h"
#include "content/screens/RatingPanel.h"
#include "frontend/AudioManager.h"
#include "frontend/ButtonManager.h"
#include "frontend/Stars.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "world/ResetManager.h"

namespace gloom {

using namespace ui;

namespace {

constexpr const char* kInstagramUser = "gloomhop";
constexpr int kMenuSortOrder = 60;

// Changes only the alpha and leaves the colour as it is; an object without an image is left alone.
void setAlpha(SceneObject& o, float alpha) {
    if (auto* image = o.getComponent<UiImage>()) image->color.a = alpha;
}

}  // namespace

InputField& MenuKit::inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                const std::string& hint, bool multiLine) {
    SceneObject& o = panel(parent, name, anchor, position, size, Color{1, 1, 1, 0.95f}, "UI/panel");
    auto& field = o.addComponent<InputField>();
    field.lineType = multiLine ? InputField::LineType::MultiLine : InputField::LineType::SingleLine;
    field.characterLimit = 280;
    const Color ink{0.16f, 0.12f, 0.30f, 1};
    // The text is inset by 25 at the sides and 20 above and below: a field of 700 by 120 leaves
    // 650 by 80 for it.
    Text& text = label(o, "text", kCentre, {0, 0}, {size.x - 50, size.y - 40}, 40, ink);
    text.alignment = multiLine ? TextAlign::UpperLeft : TextAlign::MiddleLeft;
    Text& placeholder = label(o, "placeholder", kCentre, {0, 0}, {size.x - 50, size.y - 40}, 40, kMuted, hint);
    // The hint is aligned like the typed text, so both begin at the same spot.
    placeholder.alignment = text.alignment;
    field.textComponent = text;
    field.placeholder = placeholder;
    return field;
}

// Builds the field with an empty hint and then hands the placeholder to Words. It is found by the
// child name "placeholder" that the other overload gives it, so the two must agree on that name.
InputField& MenuKit::inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                Word hint, bool multiLine) {
    InputField& field = inputField(parent, name, anchor, position, size, std::string(), multiLine);
    Words::show(*field.object().findChild("placeholder")->getComponent<Text>(), hint);
    return field;
}

// Builds a dialog whose root stays active while its "dim" and "card" are hidden one by one; the
// clip on the root switches them on again. The clip addresses both by name, so renaming either
// child breaks its tracks. The caller picks the clip's name and plays it through the root's
// Animation.
SceneObject& MenuKit::dialog(SceneObject& parent, const std::string& name, const std::string& clip, Vec2 cardSize) {
    SceneObject& root = parent.createChild(name);
    fill(root);
    SceneObject& dim = cover(root, "dim", kDimmer).object();
    panel(root, "card", kCentre, {0, 0}, cardSize, kCard);
    dim.setActive(false);
    cardOf(root).setActive(false);

    // One second: shown from the first moment; the card springs in and the dimmer darkens. Played
    // backwards from its end the same motion closes the dialog and hides it at time 0.
    AnimationClip transition(clip, 1);
    // At time 0 both objects are off and from 0.001 on they are active, so resting at the very
    // start means hidden.
    const auto shown = AnimationCurve::stepPoints({{0, 0}, {0.001f, 1}});
    transition.add(AnimationTrack::active("dim", shown));
    transition.add(AnimationTrack::active("card", shown));
    // The card grows from 0.55 to 1.05 at 0.3 seconds, settles at 1 by 0.5 and then holds to the
    // end of the clip.
    transition.add(
        AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 0.55f}, {0.3f, 1.05f}, {0.5f, 1}, {1, 1}})));
    // The dimmer reaches its full alpha at 0.4 seconds, and only its alpha is animated.
    transition.add(AnimationTrack::custom("dim",
                                          AnimationCurve::smoothPoints({{0, 0}, {0.4f, kDimmer.a}, {1, kDimmer.a}}),
                                          [](SceneObject& target, float a) { setAlpha(target, a); }));
    auto& animation = root.addComponent<Animation>();
    animation.addClip(std::move(transition));
    return root;
}

// Has no clip, unlike dialog(): the root itself is switched, and the dimmer and card stay active
// beneath it. It starts hidden.
SceneObject& MenuKit::overlay(SceneObject& parent, const std::string& name, Vec2 cardSize) {
    SceneObject& root = parent.createChild(name);
    fill(root);
    cover(root, "dim", kDimmer);  // takes the touches meant for what lies beneath
    panel(root, "card", kCentre, {0, 0}, cardSize, kCard);
    root.setActive(false);
    return root;
}

// Takes a root made by dialog() or overlay(), both of which create the child "card"; the result is
// used without a test, so another object without such a child must not be passed.
SceneObject& MenuKit::cardOf(SceneObject& overlay) {
    return *overlay.findChild("card");
}

namespace {

void buildExitDialog(MenuKit& kit, SceneObject& parent, ButtonManager& buttons) {
    SceneObject& exit = kit.dialog(parent, "exit", "DialogTransition", {860, 620});
    // The manager gets the dialog's Animation, not its object, because this dialog is shown and
    // hidden by its clip.
    buttons.exit = *exit.getComponent<Animation>();
    SceneObject& card = MenuKit::cardOf(exit);
    kit.label(card, "title", kTop, {0, -120}, {780, 120}, 72, kGold, Word::LeavingAlready, true);
    kit.label(card, "question", kTop, {0, -240}, {780, 80}, 44, kSoft, Word::WantToExit);
    // Copied into each listener in place of the reference `buttons`, so that a press can test
    // whether the manager still exists.
    Ref<ButtonManager> b(buttons);
    Button& yes = kit.button(card, "quitButton", kTop, {-190, -450}, {320, 130}, kPink, Word::Exit, 52);
    yes.onClick.addListener([b] {
        if (b) b->quitExit();
    });
    Button& no = kit.button(card, "stayButton", kTop, {190, -450}, {320, 130}, kGreen, Word::Stay, 52);
    no.onClick.addListener([b] {
        if (b) b->closeExit();
    });
}

// Puts two steps in one card, the question and "rateStep2", each filling the card with its own
// texts and buttons. Only one is meant to be active at a time, and the card starts on the
// question. The rating form must exist already, since the "not yet" button opens it.
void buildRatingQuestion(MenuKit& kit, SceneObject& parent, ButtonManager& buttons, Stars& form) {
    SceneObject& rate = kit.overlay(parent, "rate", {860, 640});
    buttons.rate = rate;
    Ref<ButtonManager> b(buttons);
    Ref<SceneObject> formPanel(*form.go);
    SceneObject& card = MenuKit::cardOf(rate);

    // The question, then its second step in the same card.
    SceneObject& question = card.createChild("question");
    UiKit::fill(question);
    Ref<SceneObject> questionRef(question);
    kit.label(question, "title", kTop, {0, -120}, {780, 120}, 72, kGold, Word::HavingFun, true);
    kit.label(question, "words", kTop, {0, -235}, {780, 80}, 42, kSoft, Word::HowAreWeDoing);
    Button& good = kit.button(question, "goodButton", kTop, {-190, -410}, {320, 130}, kGreen, Word::Yes, 52);
    good.onClick.addListener([b, questionRef] {
        if (b) b->good();
        // The question is hidden here, while the second step was handed to the manager as
        // rateStep2.
        if (questionRef) questionRef->setActive(false);
    });
    Button& bad = kit.button(question, "badButton", kTop, {190, -410}, {320, 130}, kPink, Word::NotYet, 52);
    bad.onClick.addListener([b, formPanel] {
        if (b) b->bad();
        if (formPanel) formPanel->setActive(true);  // then say what to improve
    });
    Button& later = kit.button(question, "discardButton", kTop, {0, -555}, {360, 100}, kMuted, Word::Later, 44);
    later.onClick.addListener([b] {
        if (b) b->discard();
    });

    SceneObject& step2 = card.createChild("rateStep2");
    UiKit::fill(step2);
    buttons.rateStep2 = step2;
    kit.label(step2, "title", kTop, {0, -120}, {780, 120}, 72, kGold, Word::ThankYou, true);
    kit.label(step2, "words", kTop, {0, -235}, {780, 80}, 42, kSoft, Word::RateOnStore);
    Button& store = kit.button(step2, "rateUsButton", kTop, {-190, -410}, {320, 130}, kGreen, Word::Rate, 52);
    store.onClick.addListener([b] {
        if (!b) return;
        // The store is asked for first, then the same discard() as for "no thanks" ends the
        // question.
        b->rateUs();
        b->discard();
    });
    Button& no = kit.button(step2, "noThanksButton", kTop, {190, -410}, {320, 130}, kMuted, Word::NoThanks, 46);
    no.onClick.addListener([b] {
        if (b) b->discard();
    });
    // Hidden only after its children are built, so the card first shows the question alone.
    step2.setActive(false);
}

void buildCreditsPanel(MenuKit& kit, SceneObject& parent, ButtonManager& buttons) {
    SceneObject& more = kit.overlay(parent, "more", {900, 1000});
    buttons.more = more;
    SceneObject& card = MenuKit::cardOf(more);
    kit.label(card, "title", kTop, {0, -110}, {800, 120}, 76, kGold, "Gloomhop", true);
    kit.label(card, "credits", kTop, {0, -420}, {800, 480}, 40, kText, Word::AboutWords);
    Ref<ButtonManager> b(buttons);
    // The kit is a local of addHomeMenus() and gone when a press comes, so the listener captures
    // the scene itself.
    Scene* scene = &kit.scene();
    Button& all = kit.button(card, "allCreditsButton", kTop, {-190, -830}, {340, 130}, kBlue, Word::AllCredits, 48);
    all.onClick.addListener([scene] {
        SceneManager& scenes = scene->engine().scenes();
        // Without a scene named "credits" the press does nothing.
        if (scenes.hasScene("credits")) scenes.load("credits");
    });
    Button& close = kit.button(card, "closeCreditButton", kTop, {190, -830}, {340, 130}, kPink, Word::Close, 52);
    close.onClick.addListener([b] {
        if (b) b->closeCredit();
    });
}

// The code panel of the home screen's shop lives in "code"; without one this plain panel (a field
// "codeInput" and "closeCodeButton") stands in.
SceneObject& buildCodePanel(MenuKit& kit, SceneObject& parent) {
    // Two nested objects: the outer "code" is what gets switched on and off, while the inner
    // "codePanel" stays active and carries the opening clip.
    SceneObject& code = parent.createChild("code");
    UiKit::fill(code);
    SceneObject& panel = code.createChild("codePanel");
    UiKit::fill(panel);
    AnimationClip in("PauseIn", 0.25f);
    // The card grows from 0.7 to 1.04 at 0.18 seconds and settles at 1 when the clip ends at 0.25.
    in.add(AnimationTrack::scale("card", AnimationCurve::smoothPoints({{0, 0.7f}, {0.18f, 1.04f}, {0.25f, 1}})));
    panel.addComponent<Animation>().addClip(std::move(in));
    UiKit::cover(panel, "dim", kDimmer);
    SceneObject& card = kit.panel(panel, "card", kCentre, {0, 0}, {860, 560}, kCard);
    kit.label(card, "title", kTop, {0, -100}, {780, 110}, 68, kGold, Word::GotACode, true);
    kit.inputField(card, "codeInput", kTop, {0, -260}, {700, 120}, Word::TypeItHere, false);
    Ref<SceneObject> codeRef(code);
    Button& close = kit.button(card, "closeCodeButton", kTop, {0, -440}, {340, 120}, kPink, Word::Close, 52);
    close.onClick.addListener([codeRef] {
        // Hides the outer object only, so making that one active again brings back the whole
        // panel.
        if (codeRef) codeRef->setActive(false);
    });
    code.setActive(false);
    return code;
}

}  // namespace

ButtonManager& addHomeMenus(Scene& scene, SceneObject& canvas) {
    MenuKit kit(scene);
    SceneObject* existingCode = scene.findIncludingInactive("code");

    SceneObject& managerObject = scene.createObject("ButtonManager");
    auto& buttons = managerObject.addComponent<ButtonManager>();
    SceneObject& audio = managerObject.createChild("audio");
    // Two sources on one object, the "in" sound first and the "out" sound second, the same order
    // as in addRunMenus().
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonIn");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonOut");
    buttons.audio = audio;
    Ref<ButtonManager> b(buttons);

    SceneObject& soundObject = scene.createObject("AudioManager");
    auto& sound = soundObject.addComponent<AudioManager>();
    sound.soundSource = soundObject.addComponent<AudioSource>();
    for (const char* clip : {"Sounds/buttonIn", "Sounds/buttonOut", "Sounds/tap"}) {
        // A clip that cannot be had is skipped, and the ones after it move up one index.
        if (AudioClipRef c = kit.sound(clip)) sound.audioClips.push_back(c);
    }
    Ref<AudioManager> s(sound);

    // The column of round buttons on the home canvas.
    SceneObject& column = canvas.createChild("menuButtons");
    UiKit::place(column, {0, 0.5f}, {100, 40}, {180, 1420});
    const float size = 124;
    // Slots run downwards in steps of 165 from the column's middle: slot 0 is at 540, slot 1 at
    // 375 and slot 7 at -615.
    auto slot = [](int i) { return Vec2{0, 540.0f - 165.0f * static_cast<float>(i)}; };

    Button& multi = kit.roundButton(column, "buttonMultiplayer", kCentre, slot(0), size, ButtonManager::kMultiplayerOn,
                                    "UI/iconTwoPlayers");
    buttons.buttonMultiplayer = *multi.object().getComponent<UiImage>();
    Text& multiText =
        kit.label(column, "multiText", kCentre, slot(0) + Vec2{0, -84}, {200, 44}, 26, kText, Word::Multiplayer, true);
    multiText.singleLine = true;
    buttons.multiText = multiText;
    multi.onClick.addListener([b] {
        if (b) b->multiplayer(true);
    });

    // The two sound buttons lie on the same spot and the AudioManager gets both objects. They
    // share one listener, so a press does the same whichever of them is showing; "buttonOn" starts
    // hidden.
    Button& off = kit.roundButton(column, "buttonOff", kCentre, slot(1) + Vec2{0, -30}, size, kBlue, "UI/iconSound");
    Button& on = kit.roundButton(column, "buttonOn", kCentre, slot(1) + Vec2{0, -30}, size, kMuted, "UI/iconMute");
    sound.buttonOff = off.object();
    sound.buttonOn = on.object();
    for (Button* toggle : {&off, &on}) {
        toggle->onClick.addListener([s] {
            if (!s) return;
            s->switchVolume();
            s->playAudio(0);
        });
    }
    on.object().setActive(false);

    SceneObject& menuCanvas = kit.canvas("menuCanvas", kMenuSortOrder);
    // The order matters: the form is built first because the question's listener opens it, and the
    // question must be built before buttons.rate and buttons.rateStep2 are dereferenced below.
    Stars& form = addRatingPanel(kit, menuCanvas);
    buildRatingQuestion(kit, menuCanvas, buttons, form);
    buildCreditsPanel(kit, menuCanvas, buttons);
    buttons.code = existingCode ? *existingCode : buildCodePanel(kit, menuCanvas);
    buildExitDialog(kit, menuCanvas, buttons);

    Ref<SceneObject> rate(*buttons.rate);
    Ref<SceneObject> step2(*buttons.rateStep2);
    Ref<SceneObject> question(*buttons.rate->findChild("question"));
    Button& rateButton =
        kit.roundButton(column, "rateButton", kCentre, slot(2) + Vec2{0, -30}, size, kGold, "UI/iconStar");
    // An earlier visit may have ended with the question hidden and the second step showing, so
    // both are set back before the card appears.
    rateButton.onClick.addListener([rate, step2, question] {
        if (step2) step2->setActive(false);
        if (question) question->setActive(true);
        if (rate) rate->setActive(true);
    });
    Button& credits = kit.roundButton(column, "creditsButton", kCentre, slot(3) + Vec2{0, -30}, size, kViolet, "", "i");
    credits.onClick.addListener([b] {
        if (b) b->openCredit();
    });
    Button& code = kit.roundButton(column, "codeButton", kCentre, slot(4) + Vec2{0, -30}, size, kViolet, "", "#");
    code.onClick.addListener([b] {
        if (b) b->openCode();
    });
    Button& store =
        kit.roundButton(column, "storeButton", kCentre, slot(5) + Vec2{0, -30}, size, kGreen, "UI/iconShop");
    store.onClick.addListener([b] {
        if (b) b->rateUs();
    });
    Button& insta = kit.roundButton(column, "instagramButton", kCentre, slot(6) + Vec2{0, -30}, size, kPink, "", "@");
    insta.onClick.addListener([b] {
        if (b) b->openInsta(kInstagramUser);
    });
    // The language chooser: its button shows the code of the language in use.
    Button& language =
        kit.roundButton(column, "languageButton", kCentre, slot(7) + Vec2{0, -30}, size, kBlue, "", "EN");
    // The chooser writes the code into the button's own label, found by the child name "text";
    // "EN" is just what the button is built with.
    addLanguagePanel(kit, menuCanvas, language.object(), language.object().findChild("text")->getComponent<Text>());
    // Every round button says what it is for, as the two-player switch does.
    const Word captions[] = {Word::Sound, Word::RateUs, Word::About,   Word::Code,
                             Word::Store, Word::Follow, Word::Language};
    // Starts at 1 because slot 0 has its own label, so slot i takes captions[i - 1]. Slot 1 is at
    // 375, its button at 345 and its caption at 261: 84 below the button, the same distance as
    // under the two-player switch.
    for (int i = 1; i <= 7; ++i) {
        kit.label(column, "menuCaption" + std::to_string(i), kCentre, slot(i) + Vec2{0, -114}, {200, 40}, 26, kText,
                  captions[i - 1], true)
            .singleLine = true;
    }
    return buttons;
}

// Makes the ButtonManager for a run: it gets the player, a position and a snapshot function, but
// none of the home panels, so members such as `rate` and `exit` are not set here.
ButtonManager& addRunMenus(Scene& scene, SceneObject& player) {
    MenuKit kit(scene);
    SceneObject& object = scene.createObject("RunMenus");
    auto& buttons = object.addComponent<ButtonManager>();
    buttons.playerManager = player;
    // Read once, while the menus are built, so the player must stand at its intended place before
    // this call.
    buttons.pos = player.transform().position();
    // Passes the kind and position on unchanged to the free function of the same name; it captures
    // nothing, so it depends on no object's lifetime.
    buttons.snapshotLine = [](std::string_view kind, Vec3 position) { return snapshotLine(kind, position); };
    SceneObject& audio = object.createChild("audio");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonIn");
    audio.addComponent<AudioSource>().clip = kit.sound("Sounds/buttonOut");
    buttons.audio = audio;
    return buttons;
}

}  // namespace gloom
