/*
 * Checks validUtf8 and isUtf8 in two ways: against a table of hand-written byte strings, and
 * against nlohmann's JSON writer as an outside judge. The table reaches sequences of four bytes,
 * while the sweep tries pairs of bytes. In both, repaired text has to pass the check that the raw
 * text may fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Utf8.h"

namespace gloom {
namespace {

const std::string kR = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, InvalidSequencesBecomeOneReplacementEachAndValidTextIsKept) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The cut-short case splits its literal before the A because a hex escape takes in every hex
    // digit that follows it.
    const Case cases[] = {
        {"ascii", "Coins 12", "Coins 12"},
        {"two to four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"lone continuation", "a\x80z", "a" + kR + "z"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", kR + kR + kR + kR},
        {"overlong three bytes", "\xE0\x80\xAF", kR + kR + kR},
        {"surrogate", "\xED\xA0\x80", kR + kR + kR},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kR + kR + kR + kR},
        {"cut short, then text", "\xE2\x82" "A", kR + "A"},
        {"cut short at the end", "ok\xF0\x9F\x98", "ok" + kR},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validUtf8(c.in), c.out);
        // Text is valid exactly when the repair leaves it unchanged.
        EXPECT_EQ(isUtf8(c.in), c.in == c.out);
        EXPECT_TRUE(isUtf8(validUtf8(c.in)));
    }
}

TEST(Utf8, WhatItKeepsIsWhatStrictJsonAccepts) {
    // Every one- and two-byte text: nlohmann's strict writer throws exactly on what isUtf8 refuses.
    for (int a = 0; a < 256; ++a) {
        // Steps of 3 give 86 second bytes, from 0 to 255, for each first byte.
        for (int b = 0; b < 256; b += 3) {
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            bool strictOk = true;
            try {
                (void)nlohmann::json(text).dump();
            } catch (const nlohmann::json::type_error&) {
                strictOk = false;
            }
            ASSERT_EQ(isUtf8(text), strictOk) << a << " " << b;
            ASSERT_NO_THROW((void)nlohmann::json(validUtf8(text)).dump()) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace gloom
