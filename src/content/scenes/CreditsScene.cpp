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
    kit.label(canvas, "title", kTop, {0, -470}, {900, 130}, 96, kGold, "Credits", true);
    SceneObject& card = kit.panel(canvas, "card", kCentre, {0, -120}, {920, 1000}, kCard);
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
    float y = -110;
    for (const Line& line : lines) {
        kit.label(card, std::string("heading") + line.heading, kTop, {0, y}, {860, 60}, 44, kGold, line.heading, true);
        kit.label(card, std::string("words") + line.heading, kTop, {0, y - 75}, {860, 100}, 38, kText, line.words);
        y -= 185;
    }
    Ref<CreditManager> manager(credits);
    Button& home = kit.button(canvas, "closeButton", kBottom, {0, 170}, {420, 140}, kPink, "Back", 60);
    home.onClick.addListener([manager] {
        if (manager) manager->close();
    });
}

}  // namespace gloom
