/*
 * Builds the credits scene in one pass: a canvas with a background, a picture, a title, a card of
 * heading and text pairs, and a button that closes it through the CreditManager placed on the
 * canvas. The layout comes from MenuKit, so the look matches the other menus.
 */
#include "content/CreditsScene.h"

#include "content/MenuPanels.h"
#include "frontend/CreditManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void buildCreditsScene(Scene& scene) {
    MenuKit kit(scene);
    SceneObject& canvas = kit.canvas("creditsCanvas", 0);
    SceneObject& back = canvas.createChild("background");
    MenuKit::fill(back);
    back.addComponent<UiImage>().color = MenuKit::kBackground;
    auto& credits = canvas.addComponent<CreditManager>();

    kit.icon(canvas, "look", "Player/1", MenuKit::kTop, {0, -260}, 260);
    kit.label(canvas, "title", MenuKit::kTop, {0, -470}, {900, 130}, 96, MenuKit::kGold, "Credits", true);
    SceneObject& card = kit.panel(canvas, "card", MenuKit::kCentre, {0, -120}, {920, 1000}, MenuKit::kCard);
    struct Line {
        const char* heading;
        const char* words;
    };
    const Line lines[] = {
        {"Game and code", "the Gloomhop team"},
        {"Art", "painted by the game itself at start-up"},
        {"Sound", "synthesised by the game itself"},
        {"Made with", "SDL2, Box2D, SQLite, libcurl,\nnlohmann-json and cpp-httplib"},
        {"Thanks", "to everyone who hops"},
    };
    // Each pair takes 185 units: headings stand at -110, -295 and so on to -850, their words 75
    // lower. The last words are centred at -925 and, being 100 high, end at -975, inside the
    // card's 1000. A sixth pair would not fit.
    float y = -110;
    for (const Line& line : lines) {
        kit.label(card, std::string("heading") + line.heading, MenuKit::kTop, {0, y}, {860, 60}, 44, MenuKit::kGold,
                  line.heading, true);
        kit.label(card, std::string("words") + line.heading, MenuKit::kTop, {0, y - 75}, {860, 100}, 38, MenuKit::kText,
                  line.words);
        y -= 185;
    }
    // The listener holds a Ref and tests it, so a tap does nothing once the manager is gone.
    Ref<CreditManager> manager(credits);
    Button& home =
        kit.button(canvas, "closeButton", MenuKit::kBottom, {0, 170}, {420, 140}, MenuKit::kPink, "Back", 60);
    home.onClick.addListener([manager] {
        if (manager) manager->close();
    });
}

}  // namespace gloom
