/*
 * Checks the text that ends up on the leaderboard page: heights, escaped names and the row classes
 * by rank.
 */
#include "server/LeaderboardPage.h"

#include <gtest/gtest.h>

namespace gloom::test {
namespace {

TEST(LeaderboardPageTest, HeightsAreShownInKmAsTheGameShowsThem) {
    const struct {
        std::int64_t score;
        const char* shown;
    } cases[] = {{0, "0 km"},       {5, "0.05 km"},     {10, "0.1 km"},        {250, "2.5 km"},  {300, "3 km"},
                 {1234, "12.34 km"}, {100001, "1000.01 km"}, {-150, "-1.5 km"}};
    // A score counts hundredths of a kilometre, and trailing zeros are dropped: 250 becomes 2.5,
    // 300 becomes 3, while 5 keeps its leading zero as 0.05.
    for (const auto& c : cases) EXPECT_EQ(server::kmText(c.score), c.shown) << c.score;
}

TEST(LeaderboardPageTest, EscapingLeavesNoMarkup) {
    EXPECT_EQ(server::htmlEscape("<b>x</b> & 'a' \"b\""), "&lt;b&gt;x&lt;/b&gt; &amp; &#39;a&#39; &quot;b&quot;");
    EXPECT_EQ(server::htmlEscape("plain ünïcödé"), "plain ünïcödé");
}

TEST(LeaderboardPageTest, TheTopThreeAreMarked) {
    server::BoardView view;
    for (int i = 1; i <= 4; ++i) view.rows.push_back({i, i, "P" + std::to_string(i), 500 - i});
    const std::string page = server::leaderboardPage(view);
    // The class follows the rank. The fourth row must carry the plain class, so the marks stop
    // after three.
    for (const char* mark : {"<tr class=\"row first\"><td>1</td>", "<tr class=\"row second\"><td>2</td>",
                             "<tr class=\"row third\"><td>3</td>", "<tr class=\"row\"><td>4</td>"})
        EXPECT_NE(page.find(mark), std::string::npos) << mark;
}

}  // namespace
}  // namespace gloom::test
