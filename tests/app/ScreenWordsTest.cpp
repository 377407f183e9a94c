// The screens' words in the player's language: the home's language chooser (what it lists, that a
// choice changes the words on screen at once and lasts to the next launch), and the main screens in
// German with none of their words left in English.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HeadlessOptions.h"
#include "frontend/LanguageChooser.h"
#include "frontend/LanguageManager.h"
#include "frontend/Words.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "runtime/GameRuntime.h"

namespace gloom {
namespace {

using K = ProfileSetting::Kind;

// Runs the engine without waiting for real time, each frame a sixtieth of a second long: 40 frames
// are two thirds of a second of game time.
void step(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
}

// The text of the first object of that name (active or not) whose parent has the name `parent` ("": any).
std::string textOf(Scene& scene, const std::string& name, const std::string& parent = "") {
    for (SceneObject* o : scene.allObjects()) {
        if (o->name() != name || (!parent.empty() && (!o->parent() || o->parent()->name() != parent))) continue;
        // An object with the right name but no Text is passed over and the search goes on, so the
        // result is the first match that really is a label.
        if (auto* text = o->getComponent<Text>()) return text->text;
    }
    // A missing label gives a marker with its name in place of a null, so the comparison fails
    // with a readable message and the rest of the test still runs.
    return "<no label " + name + ">";
}

// Finds hidden buttons too, so panels that are closed can be checked. The caption is the Text on
// the button's child named "text"; a missing button or child gives a marker, as in textOf.
std::string captionOf(Scene& scene, const std::string& button) {
    SceneObject* o = scene.findIncludingInactive(button);
    if (!o || !o->findChild("text")) return "<no button " + button + ">";
    return o->findChild("text")->getComponent<Text>()->text;
}

// A folder for one test's files, removed with all it holds when the object goes. The process id in
// its name keeps test processes running at the same time out of each other's profiles. Declare it
// before any runtime that uses its files, so that it is destroyed after them.
class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(std::filesystem::temp_directory_path() / ("gloomhop-words-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(LanguageChooser, ListsTheLanguagesByTheirOwnNamesAndAChoiceChangesTheWordsAtOnceAndLasts) {
    TemporaryFolder folder;
    RunOptions options = test::headlessOptions();
    options.profilePath = folder.file("profile.db");
    // The profile itself starts in English, so the German found at the next launch must come from
    // the choice made in between.
    options.profileSettings = {{"FirstTime", K::Int, "1"}, {"Tut", K::Int, "1"}, {"Language", K::String, "en"}};
    RecordingAudio audio;
    {
        // The first launch has a block of its own, so its runtime is gone before the second one
        // opens the same profile file.
        GameRuntime runtime(options, audio);
        Engine& engine = runtime.engine();
        engine.scenes().loadNow("scene 1");
        step(engine, 40);
        Scene& home = *engine.scene();
        ASSERT_EQ(captionOf(home, "play"), "PLAY");
        EXPECT_EQ(captionOf(home, "languageButton"), "EN");
        EXPECT_EQ(textOf(home, "menuCaption7"), "Language");

        ASSERT_TRUE(pressButton(home, "languageButton"));
        step(engine, 1);
        auto* chooser = home.findComponent<LanguageChooser>();
        ASSERT_TRUE(chooser && chooser->isOpen());
        // The codes are part of the buttons' object names, such as language_fr. The names stay the
        // same whatever language is in use.
        const std::vector<std::pair<std::string, std::string>> listed = {{"en", "English"},  {"de", "Deutsch"},
                                                                         {"fr", "Français"}, {"es", "Español"},
                                                                         {"it", "Italiano"}, {"pt", "Português"}};
        for (const auto& [code, name] : listed) {
            EXPECT_EQ(captionOf(home, "language_" + code), name);
            EXPECT_EQ(home.findIncludingInactive("language_" + code)->findChild("mark")->activeSelf(), code == "en")
                << code << ": only the language in use is marked";
        }

        // The captions below are read before another frame runs. A change that waited for the next
        // frame, or for the scene to load again, would still show the English words here.
        ASSERT_TRUE(pressButton(home, "language_de"));  // no frame in between: at once
        EXPECT_EQ(captionOf(home, "play"), "SPIELEN");
        EXPECT_EQ(textOf(home, "menuCaption1"), "Ton");
        EXPECT_EQ(textOf(home, "multiText"), "Einzelspieler");
        // Several cards have a child named "caption", so the parent's name picks the one that is
        // meant.
        EXPECT_EQ(textOf(home, "caption", "chestButton"), "Truhen");
        EXPECT_EQ(textOf(home, "caption", "effectCard"), "Knaller");
        EXPECT_EQ(
            home.findIncludingInactive("languages")->findChild("card")->findChild("title")->getComponent<Text>()->text,
            "Sprache");                                       // the chooser's own title
        EXPECT_EQ(captionOf(home, "quitButton"), "Beenden");  // hidden panels too
        EXPECT_EQ(captionOf(home, "languageButton"), "DE");
        EXPECT_TRUE(home.findIncludingInactive("language_de")->findChild("mark")->activeSelf());
        EXPECT_FALSE(home.findIncludingInactive("language_en")->findChild("mark")->activeSelf());
        // The choice is in the profile as soon as it is made, while the chooser is still open;
        // closing it is not what saves it.
        EXPECT_EQ(runtime.profile().getString(LanguageManager::kProfileKey, ""), "de");

        ASSERT_TRUE(pressButton(home, "closeLanguagesButton"));
        EXPECT_FALSE(chooser->isOpen());
        // Closing the chooser and running on must not bring the old language back.
        step(engine, 2);
        EXPECT_EQ(captionOf(home, "play"), "SPIELEN");
    }
    // The next launch on the same profile speaks German from its first frame.
    options.profileSettings.clear();
    // The settings were cleared because they would hand this launch "en" again. The profile path
    // is unchanged, so German can only come from what the first launch stored there.
    GameRuntime next(options, audio);
    next.engine().scenes().loadNow("scene 1");
    step(next.engine(), 2);
    EXPECT_EQ(LanguageManager::currentLanguage(next.engine()), "de");
    EXPECT_EQ(captionOf(*next.engine().scene(), "play"), "SPIELEN");
    EXPECT_EQ(captionOf(*next.engine().scene(), "languageButton"), "DE");
}

// A label of a main screen and the line it shows.
struct Known {
    const char* scene;
    const char* object;
    const char* parent;  // "": any
    Word word;
};
// Each row is looked up with textOf, so a name used in many places, such as "text" or "title",
// needs its parent beside it. A row is only checked if its scene is also in the list of scenes the
// test below loads; a new scene has to be added in both places.
const Known kKnown[] = {
    {"scene 1", "text", "play", Word::Play},
    {"scene 1", "caption", "questButton", Word::Quests},
    {"scene 1", "caption", "scoresButton", Word::Scores},
    {"scene 1", "introHint", "", Word::TapToStart},
    {"scene 1", "menuCaption2", "", Word::RateUs},
    {"scene 1", "text", "sorry", Word::ScoresOnThisDevice},
    {"scene 1", "text", "quitButton", Word::Exit},
    {"scene 1", "text", "buttonPayment", Word::Buy},
    {"scene 1", "text", "getAward", Word::Collect},
    {"scene 1", "massLabel", "", Word::Mass},
    {"scene 1", "credits", "", Word::AboutWords},
    {"scene 1", "placeholder", "input", Word::YourComment},
    {"scene 1", "price", "item0", Word::Chosen},
    {"gameE0", "title", "card", Word::Paused},
    {"gameE0", "forceCaption", "", Word::JumpForce},
    {"gameE0", "text", "resumeButton", Word::Resume},
    {"gameE0", "title", "gameOverGroup", Word::GameOver},
    {"gameE0", "resultLabel2", "", Word::ResultHeight},
    {"gameE0", "newBestText", "", Word::NewBest},
    {"gameE0", "text", "retryButton", Word::Again},
    {"gameE0", "text", "continueButton", Word::Continue},
    {"gameE0", "text", "discardButton", Word::NoThanks},
    {"gameE0", "text", "bigWinClose", Word::Great},
    {"gameE0", "endHint", "", Word::TapToGoOn},
    {"tutorial", "text", "closeButton", Word::GotIt},
    {"tutorial", "text", "redoButton", Word::Restart},
    {"tutorial3", "text", "startButton", Word::Start},
    {"loading", "tip", "", Word::LoadingTip},
    {"credits", "title", "creditsCanvas", Word::Credits},
    {"credits", "headingArt", "", Word::Art},
    {"credits", "text", "closeButton", Word::Back},
};

// Shows every hidden part of the scene's overlay canvases.
void showEverything(Scene& scene) {
    // Looks at each object's own active flag, so hidden objects inside hidden panels are switched
    // on as well, at whatever depth. Canvases placed in the world are left as they are.
    for (SceneObject* o : scene.allObjects()) {
        const Canvas* canvas = o->getComponentInParent<Canvas>();
        if (!o->activeSelf() && canvas && !canvas->isWorldSpace()) o->setActive(true);
    }
}

std::set<std::string> linesOf(Engine& engine, int count) {
    std::set<std::string> lines;
    for (int i = 0; i < count; ++i) lines.insert(LanguageManager::getStringInLanguage(engine, i));
    return lines;
}

TEST(ScreenWords, TheMainScreensInGermanShowNoEnglishWords) {
    RunOptions options = test::headlessOptions();
    // The language comes from a setting override here, not from the profile as in the chooser's
    // test.
    options.settingOverrides = {{"language", "de"}};
    options.profileSettings = {{"FirstTime", K::Int, "1"}, {"Tut", K::Int, "1"}};
    RecordingAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    ASSERT_EQ(LanguageManager::currentLanguage(engine), "de");  // (the table is loaded now)
    // The German table's size is used for both languages, so that the two sets cover the same line
    // numbers.
    const std::size_t lines = LanguageManager::table(engine).language->size();
    const std::set<std::string> german = linesOf(engine, static_cast<int>(lines));
    // English is set only to collect its lines. German must be back before the first scene loads,
    // or the screens would be filled with English words.
    ASSERT_TRUE(LanguageManager::setLanguage(engine, "en"));
    const std::set<std::string> english = linesOf(engine, static_cast<int>(lines));
    ASSERT_TRUE(LanguageManager::setLanguage(engine, "de"));

    for (const char* name : {"scene 1", "gameE0", "tutorial", "tutorial3", "loading", "credits"}) {
        SCOPED_TRACE(name);
        engine.scenes().loadNow(name);
        step(engine, 30);
        Scene& scene = *engine.scene();
        // Labels in closed panels are held to the same rule. The single frame after this lets the
        // parts just switched on run before their text is read.
        showEverything(scene);
        step(engine, 1);
        for (const Known& k : kKnown) {
            // One side is made a std::string so that the names are compared by their letters and
            // not by their addresses.
            if (std::string(k.scene) != name) continue;
            // Words::of answers in the language in use, which is German here, so a label left in
            // English differs from it.
            EXPECT_EQ(textOf(scene, k.object, k.parent), Words::of(engine, k.word)) << k.object << " in " << k.parent;
        }
        // Any label that shows an English line shows a German one too (a word the same in both).
        for (Text* text : scene.findComponents<Text>()) {
            // Whole texts are compared. Numbers and names that are in neither set pass, and so
            // does an English line that is only part of a longer label. The failure does not stop
            // the loop, so one run reports every such label.
            if (english.count(text->text) && !german.count(text->text)) {
                ADD_FAILURE() << text->object().name() << " shows English: \"" << text->text << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace gloom
