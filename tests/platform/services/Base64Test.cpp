// Base64: the test vectors of RFC 4648, every byte value through and back, and text that is not an
// encoding refused.

#include <gtest/gtest.h>

#include "platform/services/Base64.h"

namespace gloom {
namespace {

TEST(Base64Test, TheStandardsVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text) << bytes;
        EXPECT_EQ(base64Decode(text), bytes) << text;
        // The length is four characters for each started group of three bytes: 4 bytes of "foob"
        // make two groups, so 8 characters.
        EXPECT_EQ(base64Length(std::string_view(bytes).size()), std::string_view(text).size()) << bytes;
    }
}

TEST(Base64Test, EveryByteGoesThroughAndBack) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // The cuts leave 256, 255, 254 and 253 bytes, so the last group holds one, three and two
    // bytes, which covers each padding.
    for (std::size_t cut = 0; cut < 4; ++cut) {
        const std::string bytes = all.substr(cut);
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << cut;
    }
}

TEST(Base64Test, TextThatIsNotAnEncodingIsRefused) {
    // "Zh==" has the right shape, but h is 33, or 100001 in binary, and its four low bits, which
    // belong to no byte, must be zero.
    for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zm9!", "Zh==", "Zm9=Zm9v", "=Zm9", "Zm8=Zm8="}) {
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace gloom
