// Fuzz target: the profile's numbers. Any text reads as an int or a float without throwing, and every
// int and float (the input's first eight bytes) is stored and read back from its entry as itself.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (gloom::ProfileKind kind : {gloom::ProfileKind::Int, gloom::ProfileKind::Float}) {
        const gloom::ProfileEntry entry{"Key", kind, text};
        (void)entry.intValue();
        (void)entry.floatValue();
    }
    if (size < 8) return 0;
    static gloom::Log log;
    static const auto profile = gloom::ProfileStore::open(":memory:", log);
    std::uint32_t floatBits = 0;
    std::int32_t integer = 0;
    std::memcpy(&floatBits, data, 4);
    std::memcpy(&integer, data + 4, 4);
    const float value = std::bit_cast<float>(floatBits);
    profile->setFloat("F", value);
    profile->setInt("I", integer);
    for (const gloom::ProfileEntry& e : profile->entries()) {
        if (e.key == "F") {
            const float back = e.floatValue();
            check(std::isnan(value) ? std::isnan(back) : std::bit_cast<std::uint32_t>(back) == floatBits,
                  "a float reads back from its entry as itself");
        } else if (e.key == "I") {
            check(e.intValue() == integer, "an int reads back from its entry as itself");
        }
    }
    return 0;
}
