// The leaderboard page as a browser shows it: headless Chromium (Debian's package) loads it from the
// server and gives back the document it built.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "server/ServerUnderTest.h"

namespace gloom::test {
namespace {

std::string chromium() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

// The document Chromium built from `url` (its DOM written out as HTML), or "" when it did not run.
std::string domOf(const std::string& url, const TempFolder& profile) {
    const std::string command = "timeout 60 '" + chromium() + "' --headless --no-sandbox --disable-gpu --no-first-run" +
                                " --disable-dev-shm-usage --user-data-dir='" + profile.path() + "' --dump-dom '" + url +
                                "' 2>/dev/null";
    std::string dom;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) dom.append(buffer, got);
        pclose(pipe);
    }
    return dom;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PageInChromiumTest, TheRowsAppearAndANameHoldingMarkupShowsAsText) {
    ASSERT_FALSE(chromium().empty()) << "Chromium is missing: scripts/install-deps.sh installs it";
    ServerUnderTest server(StoreKind::Sqlite);
    ASSERT_TRUE(server);
    const struct {
        const char* name;
        int score;
    } players[] = {{"<b>x</b>", 4200}, {"Blobby", 1250}, {"<img src=x>", 300}, {"Anna & Co", 5}};
    for (const auto& p : players) ASSERT_EQ(server.reportScore(server.newPlayer(p.name), p.score)->status, 200) << p.name;

    TempFolder profile;
    const std::string dom = domOf(server.url("/"), profile);
    ASSERT_FALSE(dom.empty()) << "Chromium gave no document";
    EXPECT_EQ(occurrences(dom, "<tr class=\"row"), 4u);
    EXPECT_NE(dom.find("<td>1</td><td class=\"name\">&lt;b&gt;x&lt;/b&gt;</td><td>42 km</td>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td class=\"name\">Blobby</td><td>12.5 km</td>"), std::string::npos);
    EXPECT_NE(dom.find("<td class=\"name\">&lt;img src=x&gt;</td>"), std::string::npos);
    EXPECT_NE(dom.find("<td class=\"name\">Anna &amp; Co</td><td>0.05 km</td>"), std::string::npos);
    // Had the names been taken as markup, the document would hold their elements.
    EXPECT_EQ(dom.find("<b>"), std::string::npos);
    EXPECT_EQ(dom.find("<img"), std::string::npos);
}

}  // namespace
}  // namespace gloom::test
