// The quest feed, the rating upload, the leaderboard page and the health check, on both stores.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/ServerUnderTest.h"

namespace gloom::test {
namespace {

// GoogleTest builds a new fixture for each test and each store kind, so every test starts with its
// own server and an empty store.
class SiteTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // The server is missing when its store could not be opened. A fatal failure in SetUp keeps the
    // test body from running, which would otherwise use a client that does not exist.
    void SetUp() override { ASSERT_TRUE(server_); }
    httplib::Client& http() { return server_.http(); }
    // The fields travel in the query although this is a POST, and the body stays empty. The result
    // is empty when no answer came.
    httplib::Result rate(const std::string& query) {
        return http().Post("/quillbay/php/common.php" + query, "", "application/x-www-form-urlencoded");
    }

    ServerUnderTest server_{GetParam()};
};

TEST_P(SiteTest, TheQuestFeedIsTheBundledQuestFile) {
    // Read as binary, since the served body has to match the file byte for byte.
    std::ifstream in(assetsFolder() + "/Quests.json", std::ios::binary);
    std::ostringstream file;
    file << in.rdbuf();
    const auto res = http().Get("/kwj/quests.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(res->body, file.str());
}

TEST_P(SiteTest, ARatingIsStoredWithItsStarsAndCommentAsTheFormSentThem) {
    // As the rating form sends it: the comment percent-encoded as one query value, an empty form body.
    const std::string comment = "Great & fun = yes #1\nline two";
    // Unencoded, the & would end the value and the # would cut off the rest of the query.
    ASSERT_EQ(rate("?action=review&s=4&i=" + httplib::detail::encode_query_param(comment))->status, 200);
    ASSERT_EQ(rate("?action=review&s=5&i=")->status, 200);
    ASSERT_EQ(rate("?action=review&s=1")->status, 200);
    // Taken straight from the store, in the order of the uploads.
    const std::vector<server::Rating> stored = server_.store().ratings();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].stars, 4);
    EXPECT_EQ(stored[0].comment, comment);
    EXPECT_EQ(stored[1].comment, "");
    EXPECT_EQ(stored[2].stars, 1);
    const std::int64_t now = std::time(nullptr);
    // The minute of tolerance leaves room for a slow run.
    EXPECT_LE(std::abs(stored[0].time - now), 60);
}

TEST_P(SiteTest, BadRatingsAre400AndStoreNothing) {
    // Stars 0 and 6 lie just outside the range, and "44" must not pass as a 4. A repeated
    // parameter is refused rather than one of the two being picked. The long comment is one
    // character over the limit, and %FF%FE decodes to bytes that are not UTF-8.
    const std::string cases[] = {
        "?action=review&s=0&i=x",     "?action=review&s=6&i=x",  "?action=review&s=-1&i=x",
        "?action=review&s=44&i=x",    "?action=review&s=four",   "?action=review&s=&i=x",
        "?action=review&i=x",         "?action=delete&s=3&i=x",  "?s=3&i=x",
        "?action=review&action=rate&s=3", "?action=review&s=3&s=4", "?action=review&s=3&i=a&i=b",
        "?action=review&s=3&i=" + std::string(1001, 'x'), "?action=review&s=3&i=%FF%FE",
    };
    for (const std::string& c : cases) {
        const auto res = rate(c);
        // Only the first 60 characters are shown, because one case is over a thousand long.
        ASSERT_TRUE(res) << c.substr(0, 60);
        EXPECT_EQ(res->status, 400) << c.substr(0, 60);
    }
    EXPECT_TRUE(server_.store().ratings().empty());
    // Exactly 1000 characters are still accepted. This comes after the check for an empty store,
    // as it adds a rating.
    EXPECT_EQ(rate("?action=review&s=3&i=" + std::string(1000, 'x'))->status, 200);
}

TEST_P(SiteTest, ThePageListsTheTopHeightsInKmWithNamesAsText) {
    const std::string ann = server_.newPlayer("<b>x</b>");
    const std::string bob = server_.newPlayer("Bob & \"Co\"");
    // Scores are hundredths of a kilometre: 250 shows as 2.5 km, without a trailing zero, and 1234
    // as 12.34 km.
    server_.reportScore(ann, 250);
    server_.reportScore(bob, 1234);
    const auto res = http().Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(res->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    const std::string& page = res->body;
    EXPECT_NE(page.find("<td class=\"name\">Bob &amp; &quot;Co&quot;</td><td>12.34 km</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\">&lt;b&gt;x&lt;/b&gt;</td><td>2.5 km</td>"), std::string::npos);
    EXPECT_EQ(page.find("<b>x</b>"), std::string::npos);
    // The higher score comes first although it was reported last. The checks above have shown that
    // both texts are present, so the positions can be compared.
    EXPECT_LT(page.find("12.34 km"), page.find("2.5 km"));
}

TEST_P(SiteTest, AnEmptyBoardSaysSo) {
    const auto res = http().Get("/");
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("No heights yet"), std::string::npos);
}

TEST_P(SiteTest, TheHealthCheckAnswersOk) {
    const auto res = http().Get("/healthz");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // body() gives a value that is not equal to this one when the answer is missing or not JSON,
    // so the check fails without an exception.
    EXPECT_EQ(body(res), (nlohmann::json{{"status", "ok"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, SiteTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test
