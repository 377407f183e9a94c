// Every label of every screen, in every language, with long values (a rich player's coins, a far
// climb, big rewards, a long name), measured with the game's font against its own rect and against
// the icons beside it. Every panel is opened by making it visible, so a label of a panel that only
// shows now and then is measured too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessOptions.h"
#include "content/screens/LeaderboardScreen.h"
#include "frontend/Words.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "runtime/GameRuntime.h"

namespace gloom {
namespace {

const char* const kLanguages[] = {"en", "de", "fr", "es", "it", "pt"};

struct Screen {
    int width, height;
};

RunOptions optionsFor(const std::string& language, Screen screen) {
    RunOptions o = test::headlessOptions();
    o.screenWidth = screen.width;
    o.screenHeight = screen.height;
    o.today = "2030-01-01";
    o.settingOverrides = {{"language", language}, {"playerName", "Maximilian Ozzy1"}};
    using K = ProfileSetting::Kind;
    o.profileSettings = {{"FirstTime", K::Int, "1"}, {"Tut", K::Int, "1"},      {"Coins", K::Int, "9999999"},
                         {"Keys", K::Int, "9999"},   {"Chest", K::Int, "99"},   {"MaxHeight", K::Float, "1234"},
                         {"Heart", K::Int, "99"},    {"Explosion", K::Int, "0"}};
    return o;
}

// The object's path from its canvas, for the fault list.
std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Where the text's lines land inside its rect (canvas units), as its alignment puts them.
FloatRect inkBox(const Text& text, const FloatRect& rect, Vec2 drawn) {
    const int h = horizontalOf(text.alignment), v = verticalOf(text.alignment);
    const float x = h < 0 ? rect.x : h > 0 ? rect.xMax() - drawn.x : rect.x + (rect.width - drawn.x) * 0.5f;
    // Canvas y goes up: an upper alignment hangs from the top.
    const float y = v < 0 ? rect.yMax() - drawn.y : v > 0 ? rect.y : rect.y + (rect.height - drawn.y) * 0.5f;
    return {x, y, drawn.x, drawn.y};
}

float overlap(const FloatRect& a, const FloatRect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

bool contains(const FloatRect& outer, const FloatRect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

// The faults of the scene's overlay labels: lines outside their rect, lines over a sibling icon.
void collectFaults(Scene& scene, const TextMeasurer& measurer, const std::string& where,
                   std::set<std::string>& faults) {
    scene.system<UiSystem>().updateLayout();
    for (Text* text : scene.findComponents<Text>()) {
        if (text->text.empty() || text->color.a <= 0.01f) continue;
        const Canvas* canvas = text->object().getComponentInParent<Canvas>();
        RectTransform* rt = text->rectTransform();
        if (!canvas || canvas->isWorldSpace() || !rt) continue;
        const float scale = canvas->scaleFactor();
        const float slack = 1.5f / scale;  // a pixel and a half of rounding
        const FloatRect rect = rt->canvasRect();
        const Vec2 drawn = text->drawnSize(&measurer, rt->width(), rt->height(), scale);
        std::ostringstream line;
        line << where << ": " << pathOf(text->object()) << " \"" << text->text << "\" ";
        if (drawn.x > rt->width() + slack || drawn.y > rt->height() + slack) {
            std::ostringstream f;
            f << line.str() << "needs " << drawn.x << " x " << drawn.y << " in " << rt->width() << " x "
              << rt->height();
            faults.insert(f.str());
        }
        const SceneObject* parent = text->object().parent();
        if (!parent) continue;
        // The lines in canvas units: a label scaled with its button (a pulse at rest) is drawn scaled.
        const float own = rt->width() > 0 ? rect.width / rt->width() : 1;
        const FloatRect ink = inkBox(*text, rect, drawn * own);
        for (Transform* child : parent->transform().children()) {
            SceneObject& sibling = child->object();
            auto* icon = sibling.getComponent<UiImage>();
            auto* irt = sibling.getComponent<RectTransform>();
            if (&sibling == &text->object() || !icon || !irt || !sibling.activeInHierarchy() || !icon->enabled())
                continue;
            if (icon->color.a < 0.5f || !icon->sprite) continue;  // glows and shadows are no icons
            const FloatRect iconRect = irt->canvasRect();
            if (contains(iconRect, rect, slack)) continue;  // a background under the label
            if (overlap(ink, iconRect) > slack * 2) {
                std::ostringstream f;
                f << line.str() << "lies over the icon " << sibling.name();
                faults.insert(f.str());
            }
        }
    }
}

// Labels the game fills in while it runs, given the longest values they show: counters of a rich
// player, a far climb, big rewards (the rest show their own words from the language's table).
struct Filled {
    const char* parent;  // "": any
    const char* object;
    const char* value;
};
const Filled kFilled[] = {{"", "UITexts0", "99999"},
                          {"", "UITexts1", "99999"},
                          {"", "UITexts2", "9999999"},
                          {"", "UITexts3", "9999999"},
                          {"", "UITexts4", "12.34 km"},
                          {"", "heightText", "12.34 km"},
                          {"", "coinText", "9999999"},
                          {"", "rewardQuantity", "2000"},
                          {"", "awardAmount", "9"},
                          {"", "keys", "9999"},
                          {"", "chests", "99"},
                          {"QuestItem", "title", "One Kilometre Club"},
                          {"QuestItem", "subtitle", "Collect 2000 coins in one run"},
                          {"questCounter", "txt", "Legend of the Climb completed!"}};

void fillLongValues(Scene& scene) {
    for (SceneObject* o : scene.allObjects()) {
        for (const Filled& f : kFilled) {
            if (o->name() != f.object) continue;
            if (*f.parent && (!o->parent() || o->parent()->name() != f.parent)) continue;
            if (auto* t = o->getComponent<Text>()) t->text = f.value;
        }
        // Lines the game fills in with a value, in the language in use.
        auto* t = o->getComponent<Text>();
        if (!t) continue;
        if (o->name() == "status" && o->getComponentInParent<LeaderboardScreen>())
            t->text = Words::with(scene, Word::BestBeingChecked, "12.34 km");
        if (o->name() == "multiEndText0") t->text = Words::of(scene, Word::Winner);
        if (o->name() == "multiEndText1") t->text = Words::of(scene, Word::Loser);
    }
}

// Shows every hidden part of the scene's overlay canvases, so every panel's labels are laid out.
void showEverything(Scene& scene) {
    for (SceneObject* o : scene.allObjects()) {
        if (!o->activeSelf() && o->getComponentInParent<Canvas>() &&
            !o->getComponentInParent<Canvas>()->isWorldSpace()) {
            o->setActive(true);
        }
    }
}

// One way of looking at a scene: the buttons pressed after it has loaded ("<back>": the back key),
// and the profile it starts from.
struct View {
    const char* scene;
    std::vector<std::string> presses;
    int multiplayer = 0;  // 1: the two-player run
};

const View kViews[] = {
    {"splash", {}},
    {"scene 1", {}},
    {"scene 1", {"chestButton"}},
    {"scene 1", {"questButton"}},
    {"scene 1", {"achievementsButton"}},
    {"scene 1", {"scoresButton"}},
    {"scene 1", {"rateButton"}},
    {"scene 1", {"creditsButton"}},
    {"scene 1", {"codeButton"}},
    {"scene 1", {"languageButton"}},
    {"scene 1", {"effectCard"}},
    {"scene 1", {"effectCard", "item4"}},
    {"scene 1", {"environmentCard", "item3"}},
    {"scene 1", {"<back>"}},
    {"loading", {}},
    {"gameE0", {}},
    {"gameE0", {"<back>"}},
    {"gameE0", {}, 1},
    {"tutorial", {}},
    {"tutorial3", {}},
    {"credits", {}},
};

void step(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
}

TEST(TextFit, EveryLabelOfEveryScreenFitsItsBoxInEveryLanguage) {
    std::set<std::string> faults;
    for (Screen screen : {Screen{1080, 1920}, Screen{540, 960}}) {
        for (const char* language : kLanguages) {
            RecordingAudio audio;
            GameRuntime runtime(optionsFor(language, screen), audio);
            Engine& engine = runtime.engine();
            const TextMeasurer* measurer = engine.tryService<TextMeasurer>();
            ASSERT_TRUE(measurer) << "the runtime measures text with the game's font";
            for (const View& view : kViews) {
                runtime.profile().setInt("Multi", view.multiplayer);
                engine.scenes().loadNow(view.scene);
                step(engine, 40);
                std::string shown;
                for (const std::string& name : view.presses) {
                    if (name == "<back>") {
                        engine.input().pressBack();
                        engine.input().releaseBack();
                    } else {
                        EXPECT_TRUE(pressButton(*engine.scene(), name)) << view.scene << ": no button " << name;
                    }
                    shown += " " + name;
                    step(engine, 40);
                }
                Scene& scene = *engine.scene();
                const std::string where = std::string(language) + " " + std::to_string(screen.width) + "x" +
                                          std::to_string(screen.height) + " " + scene.name() +
                                          (view.multiplayer ? " (two players)" : "") + shown;
                collectFaults(scene, *measurer, where, faults);
                if (!view.presses.empty()) continue;
                showEverything(scene);
                fillLongValues(scene);
                engine.frame(1.0f / 60);
                collectFaults(scene, *measurer, where + " (all shown)", faults);
            }
        }
    }
    std::ostringstream list;
    for (const std::string& f : faults) list << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:" << list.str();
}

}  // namespace
}  // namespace gloom
