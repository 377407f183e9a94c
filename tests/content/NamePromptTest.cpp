// The name form over whatever scene is up: one answer per question, trimmed, back on the next scene
// when its scene goes, and renaming that sends only a new name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/RunServices.h"
#include "content/screens/NamePanel.h"
#include "frontend/NameForm.h"
#include "frontend/NamePrompt.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

struct NamePromptTest : ::testing::Test {
    test::SceneHarness h;
    test::RunServices services{h};
    std::vector<std::string> renamed;  // names sent by the renamer
    NamePrompt prompt{h.engine(), addNamePanel, [this](const std::string& name, NamePrompt::Done done) {
                          renamed.push_back(name);
                          done(true);
                      }};
    std::vector<std::string> answers;

    void SetUp() override {
        services.provideTo(h.engine());
        h.engine().addPoller([this] { prompt.poll(); });
        h.load({}, "first");
        h.engine().scenes().registerScene("second", [](Scene& s) { s.createObject("second"); });
    }
    void TearDown() override { h.engine().scenes().unloadAll(); }

    NamePrompt::Answer record() {
        return [this](const std::string& name) { answers.push_back(name); };
    }
    InputField* field() {
        SceneObject* o = h.scene().find("nameField");
        return o ? o->getComponent<InputField>() : nullptr;
    }
    bool press(const std::string& name) {
        SceneObject* o = h.scene().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    // Clears the field and types `text` as the player would.
    void type(const std::string& text) {
        InputField* f = field();
        ASSERT_NE(f, nullptr);
        while (!f->text().empty()) f->backspace();
        f->typeText(text);
    }
};

TEST_F(NamePromptTest, TheFormShowsAtOnceAndAnswersOnceWithTheNameTrimmed) {
    struct Case {
        const char* typed;
        const char* answer;
    };
    const Case cases[] = {
        {nullptr, "Blob"},  // confirmed as filled in
        {"Hopper", "Hopper"},
        {"  Blob  ", "Blob"},
        {"", ""},                                     // the client keeps its default name
        {"   ", ""},                                  // nothing but spaces is no name either
        {"Twenty characters!!", "Twenty character"},  // as many as a leaderboard name may have
    };
    for (const Case& c : cases) {
        answers.clear();
        prompt.ask("Blob", record());
        ASSERT_NE(field(), nullptr) << "shown in the same frame";
        EXPECT_EQ(field()->text(), "Blob");
        EXPECT_EQ(h.scene().find("nameCloseButton"), nullptr) << "the first name must be answered";
        h.step(kFrame);
        EXPECT_TRUE(field()->isFocused()) << "typed text goes to the field";
        if (c.typed) type(c.typed);
        ASSERT_TRUE(press("nameOkButton"));
        press("nameOkButton");  // a second press in the same frame answers nothing more
        h.step(kFrame);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << (c.typed ? c.typed : "(as filled in)");
        EXPECT_EQ(h.scene().find("NamePanel"), nullptr);
        EXPECT_FALSE(prompt.asking());
    }
}

TEST_F(NamePromptTest, EnterConfirmsTheNameAsOkDoes) {
    prompt.ask("Blob", record());
    h.step(kFrame);
    ASSERT_NE(field(), nullptr);
    type("Hopper\n");
    h.step(kFrame);
    EXPECT_EQ(answers, std::vector<std::string>{"Hopper"});
    EXPECT_EQ(h.scene().find("NamePanel"), nullptr);
}

TEST_F(NamePromptTest, WhenItsSceneGoesTheFormComesBackOnTheNextWithWhatWasTyped) {
    prompt.ask("Blob", record());
    h.step(kFrame);
    type("Hop");
    prompt.rename("Other", {});  // the first name must be answered first
    EXPECT_EQ(field()->text(), "Hop");
    EXPECT_EQ(h.scene().find("nameCloseButton"), nullptr);
    h.engine().scenes().load("second");
    h.step(kFrame, 2);
    ASSERT_EQ(h.engine().scenes().currentName(), "second");
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), "Hop");
    EXPECT_TRUE(answers.empty());
    field()->typeText("per");
    ASSERT_TRUE(press("nameOkButton"));
    EXPECT_EQ(answers, std::vector<std::string>{"Hopper"});
}

TEST_F(NamePromptTest, RenamingSendsOnlyANewNameAndMayBeClosed) {
    std::vector<bool> done;
    auto rename = [&] { prompt.rename("Blob", [&](bool taken) { done.push_back(taken); }); };

    rename();
    EXPECT_EQ(field()->text(), "Blob");
    ASSERT_TRUE(press("nameCloseButton"));
    h.step(kFrame);
    EXPECT_EQ(h.scene().find("NamePanel"), nullptr);

    rename();
    ASSERT_TRUE(press("nameOkButton"));  // the same name
    h.step(kFrame);

    rename();
    type(" Hopper ");
    ASSERT_TRUE(press("nameOkButton"));
    h.step(kFrame);
    EXPECT_EQ(renamed, std::vector<std::string>{"Hopper"});
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_FALSE(prompt.asking());

    // Leaving the scene leaves the question.
    rename();
    h.engine().scenes().load("second");
    h.step(kFrame, 2);
    EXPECT_EQ(h.scene().find("NamePanel"), nullptr);
    EXPECT_FALSE(prompt.asking());
    EXPECT_EQ(renamed.size(), 1u);
}

}  // namespace
}  // namespace gloom
