/*
 * Builds the credits page top to bottom in one pass: background, picture, title, a card with the
 * credit lines, and the button that leaves. The card is filled from a small table, so a new credit
 * is a new table row. Leaving goes through the CreditManager on the canvas.
 */
#include "content/scenes/CreditsScene.h"

#include "content/screens/UiKit.h"
#include "frontend/CreditManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace gloom {

using namespace ui;

void buildCreditsScene(Scene& scene) {
    UiKit kit(scene);
    SceneObject& canvas = kit.canvas("creditsCanvas", 0);
    UiKit::cover(canvas, "background", kBackground);
    auto& credits = canvas.addComponent<CreditManager>();

    kit.icon(canvas, "look", "Player/1", kTop, {0, -260}, 260);
    kit.label(canvas, "title", kTop, {0, -470}, {900, 130}, 96, kGold, Word::Credits, true);
    SceneObject& card = kit.panel(canvas, "card", kCentre, {0, -120}, {920, 1000}, kCard);
    struct Line {
        const char* name;  // of the objects "heading" + name and "words" + name
        Word heading;
        Word words;
    };
    const Line lines[] = {
        {"Game and code", Word::GameAndCode, Word::GloomhopTeam},
        {"Art", Word::Art, Word::ArtWords},
        {"Sound", Word::Sound, Word::SoundWords},
        {"Made with", Word::MadeWith, Word::Libraries},
        {"Thanks", Word::Thanks, Word::ThanksWords},
    };
    // Headings land at -110, -295, -480, -665 and -850, each with its words 75 lower. The last
    // words sit at -925 in a card 1000 tall, so a sixth row needs a taller card.
    float y = -110;
    for (const Line& line : lines) {
        kit.label(card, std::string("heading") + line.name, kTop, {0, y}, {860, 60}, 44, kGold, line.heading, true);
        kit.label(card, std::string("words") + line.name, kTop, {0, y - 75}, {860, 100}, 38, kText, line.words);
        y -= 185;
    }
    // The tap goes through a checked Ref, so it does nothing once the manager is gone.
    Ref<CreditManager> manager(credits);
    Button& home = kit.button(canvas, "closeButton", kBottom, {0, 170}, {420, 140}, kPink, Word::Back, 60);
    home.onClick.addListener([manager] {
        if (manager) manager->close();
    });
}

}  // namespace gloom
