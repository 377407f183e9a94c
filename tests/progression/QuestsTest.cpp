/*
 * Tests reading a quest book from JSON text and writing it back. Reading is lenient about members,
 * order and single quotes but refuses text that isn't a whole JSON object, and writing gives one
 * fixed compact form. Several tests parse what was just written and expect an equal book, so the
 * two directions are held to each other. The last test compares the writer with the JSON library
 * byte by byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "progression/Quests.h"

namespace gloom {
namespace {

TEST(QuestFile, ReadsEveryMemberAndWritesThemBackInOrderWithoutWhiteSpace) {
    // The first quest gives its members in reverse, so the order in the written text must come
    // from the writer and not from the input.
    const std::string text = R"({ "kiva" : [
        {"completed": true, "obj": 1.5, "typeObj": 0, "type": 2, "quantity": 3, "subtitle": "Climb \"high\"", "title": "Sky"},
        {"title": "Coins", "subtitle": "", "quantity": 50, "type": 0, "typeObj": 1, "obj": 0.1, "completed": false}
    ]})";
    const auto book = Quests::parse(text);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->kiva.size(), 2u);
    EXPECT_EQ(book->kiva[0], (Quest{"Sky", "Climb \"high\"", 3, 2, 0, 1.5f, true}));
    EXPECT_EQ(book->kiva[1], (Quest{"Coins", "", 50, 0, 1, 0.1f, false}));
    EXPECT_EQ(book->toJson(),
              R"({"kiva":[{"title":"Sky","subtitle":"Climb \"high\"","quantity":3,"type":2,"typeObj":0,"obj":1.5,)"
              R"("completed":true},{"title":"Coins","subtitle":"","quantity":50,"type":0,"typeObj":1,"obj":0.1,)"
              R"("completed":false}]})");
    EXPECT_EQ(Quests::parse(book->toJson()), book);
}

TEST(QuestFile, SingleQuotedTextsReadLikeDoubleQuotedOnes) {
    const auto empty = Quests::parse("{'kiva':[]}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->kiva.empty());
    EXPECT_EQ(empty->toJson(), R"({"kiva":[]})");

    // A double quote needs no escape inside single quotes, while an apostrophe does. The missing
    // members stay at zero.
    const auto book = Quests::parse(R"({'kiva':[{'title':'Say "hi"','subtitle':'It\'s high','obj':2}]})");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->kiva.size(), 1u);
    EXPECT_EQ(book->kiva[0].title, "Say \"hi\"");
    EXPECT_EQ(book->kiva[0].subtitle, "It's high");
    EXPECT_EQ(book->kiva[0].obj, 2.0f);
    // An apostrophe inside a double-quoted string is only a letter.
    const auto apostrophe = Quests::parse(R"({"kiva":[{"title":"Blob's hop"}]})");
    ASSERT_TRUE(apostrophe);
    EXPECT_EQ(apostrophe->kiva[0].title, "Blob's hop");
}

TEST(QuestFile, MissingUnknownAndWrongKindMembersKeepTheirZeroValue) {
    const auto book = Quests::parse(
        R"({"extra":1,"kiva":[{"title":"A","bonus":[1,2],"quantity":"7","obj":null,"completed":1,"type":1.5},)"
        R"({},7,{"quantity":99999999999,"typeObj":-3,"obj":1e300}]})");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->kiva.size(), 3u);  // the bare 7 is not a quest
    // Values of the wrong kind aren't converted: the text 7 isn't taken as 7, 1 isn't true, and
    // 1.5 isn't cut to 1.
    EXPECT_EQ(book->kiva[0], (Quest{"A", "", 0, 0, 0, 0, false}));
    EXPECT_EQ(book->kiva[1], Quest{});
    // Held at the largest int instead of wrapping round.
    EXPECT_EQ(book->kiva[2].quantity, 2147483647);
    EXPECT_EQ(book->kiva[2].typeObj, -3);
    EXPECT_GT(book->kiva[2].obj, 1e38f);  // held at the largest float, written and read back the same
    EXPECT_EQ(Quests::parse(book->toJson()), book);
}

TEST(QuestFile, TextsThatAreNotABookGiveNothing) {
    for (const char* text :
         {"", "   ", "{", "{'kiva':[", "{'kiva", "[]", "\"kiva\"", "null", "42", "{kiva:[]}",
          "{\"kiva\":[{\"title\":\"x\"}]} trailing", "\xff\xfe", "{\"kiva\":[{\"title\":\"\xc3\"}]}"}) {
        // Cut off text, unquoted names, anything after the end and broken UTF-8 are all refused
        // whole, even when the quests before the fault could be read.
        EXPECT_FALSE(Quests::parse(text)) << text;
    }
    // A root object without a list of quests is an empty book.
    for (const char* text : {"{}", "{\"kiva\":5}", "{\"kiva\":{}}"}) {
        const auto book = Quests::parse(text);
        // This gives a book with no quests, not a missing one, and callers treat the two
        // differently.
        ASSERT_TRUE(book) << text;
        EXPECT_TRUE(book->kiva.empty()) << text;
    }
}

TEST(QuestFile, TheWriterWritesWhatTheJsonLibraryWritesForTheSameRecord) {
    using Ordered = nlohmann::ordered_json;
    // Covers escapes, control characters, valid UTF-8 that must stay unescaped, and single bytes
    // that are not valid UTF-8.
    const std::string texts[] = {"",         "Plain text 1.5 km", "Say \"hi\"",      "back\\slash", "line\nfeed\ttab",
                                 "\x01\x1f", "del \x7f",           "\xc3\xa9t\xc3\xa9", "bad \xff byte", "\xc3"};
    // The float and the number to be written are kept apart, because 0.1f widened to a double
    // would print as 0.10000000149011612 and not as 0.1.
    struct Number {
        float obj;
        double written;  // the number as the book means it
    } numbers[] = {{0.1f, 0.1}, {1, 1.0}, {-2.5f, -2.5}, {1e-5f, 1e-5}, {std::numeric_limits<float>::max(), 3.4028235e38},
                   {std::numeric_limits<float>::quiet_NaN(), 0}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const std::string& text : texts) {
        for (const Number& n : numbers) {
            SCOPED_TRACE(text + " / " + std::to_string(n.obj));
            const Quest q{text, "sub " + text, -7, 2, 6, n.obj, text.size() % 2 == 0};
            // The ordered kind keeps members as they are inserted; the library's plain object
            // would sort them by name.
            Ordered record = Ordered::object();
            record["title"] = q.title;
            record["subtitle"] = q.subtitle;
            record["quantity"] = q.quantity;
            record["type"] = q.type;
            record["typeObj"] = q.typeObj;
            // The library writes null for NaN and infinity, so the expected record is given the
            // plain 0 that the book uses.
            if (std::isfinite(n.obj)) {
                record["obj"] = n.written;
            } else {
                record["obj"] = 0;
            }
            record["completed"] = q.completed;
            // Compact and without escaping non-ASCII letters. The replace handler puts the
            // replacement character for a bad byte, where the default would throw.
            const std::string expected = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            EXPECT_EQ(Quests::toJson(q), expected);
            const Quests twice{{q, q}};
            // Two copies show that records are joined by a bare comma.
            EXPECT_EQ(twice.toJson(), R"({"kiva":[)" + expected + "," + expected + "]}");
        }
    }
}

}  // namespace
}  // namespace gloom
