// Fuzz target: the quest file and the stored quest book (one reader for both). A text that reads as a
// book is written back as UTF-8 JSON that reads as the same book.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/Utf8.h"
#include "progression/Quests.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto book = gloom::Quests::parse(text);
    if (!book) return 0;
    const std::string written = book->toJson();
    check(gloom::isUtf8(written), "a book is written as UTF-8");
    const auto again = gloom::Quests::parse(written);
    check(again.has_value(), "a written book reads back");
    check(*again == *book, "a written book reads back the same");
    for (const gloom::Quest& q : book->kiva) check(gloom::isUtf8(gloom::Quests::toJson(q)), "a quest's record is UTF-8");
    return 0;
}
