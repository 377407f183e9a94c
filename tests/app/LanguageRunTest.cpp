#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "frontend/LanguageManager.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

// A headless run of the run scene for a second; its report.
nlohmann::json runReport(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--scene", "gameE0", "--seconds", "1", "--report"};
    args.insert(args.end(), extra.begin(), extra.end());
    ParseResult parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    parsed.options.assetsDir = findAssetsDir("", "").string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(parsed.options, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

// How many of the report's texts are lines of the shipped table of `code` that English words otherwise.
int linesShownOf(const nlohmann::json& report, const std::string& code) {
    auto lines = [](const std::string& language) {
        std::ifstream in(test::assetsDir() + "/Languages/" + language + ".txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::set<std::string> expanded;
        for (const std::string& line : LanguageManager::split(text.str()))
            expanded.insert(LanguageManager::expandLineBreaks(line));
        return expanded;
    };
    const std::set<std::string> own = lines(code), english = lines("en");
    int shown = 0;
    for (const auto& [name, text] : report["texts"].items()) {
        const std::string t = text.get<std::string>();
        shown += !t.empty() && own.count(t) && (code == "en" || !english.count(t));
    }
    return shown;
}

// Sets a variable for the life of the object, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HeadlessLanguage, TheSettingPicksTheLanguageOfTheRun) {
    const nlohmann::json report = runReport({"--setting", "language=fr"});
    EXPECT_GT(linesShownOf(report, "fr"), 0) << report["texts"].dump();
    EXPECT_EQ(linesShownOf(report, "en"), 0) << report["texts"].dump();
    EXPECT_EQ(report["profile"]["Language"], "en");  // a first launch that chose nothing lasting
    EXPECT_NE(std::find(report["log"].begin(), report["log"].end(), "Language: 2"), report["log"].end());
}

TEST(HeadlessLanguage, TheStoredChoiceIsUsedAndTheLocaleIsNot) {
    ScopedVariable all("LC_ALL", "de_DE.UTF-8");  // a report must not depend on the machine's locale
    const nlohmann::json english = runReport({});
    EXPECT_GT(linesShownOf(english, "en"), 0) << english["texts"].dump();
    EXPECT_EQ(linesShownOf(english, "de"), 0) << english["texts"].dump();
    const nlohmann::json stored = runReport({"--set", "Language=string:it"});
    EXPECT_GT(linesShownOf(stored, "it"), 0) << stored["texts"].dump();
    EXPECT_EQ(stored["profile"]["Language"], "it");
}

}  // namespace
}  // namespace gloom
