/*
 * Turns a run's tally into one line of text and back. Writer and reader walk the fields in the
 * same order, so a field added to one must be added to the other at the same place.
 */
#include "core/RunTally.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace gloom {

namespace {

// Opens every text and is checked first on reading. The numbers carry no names, so a changed
// layout needs a new tag to keep old texts from filling the wrong fields.
constexpr const char* kTag = "run1";

template <std::size_t N>
void write(std::ostringstream& out, const std::array<int, N>& values) {
    for (int v : values) out << ' ' << v;
}

template <std::size_t N>
bool read(std::istringstream& in, std::array<int, N>& values) {
    for (int& v : values) {
        if (!(in >> v)) return false;
    }
    return true;
}

}  // namespace

std::string RunTally::toText() const {
    std::ostringstream out;
    // The classic locale keeps digit grouping and decimal commas out of the text, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    // Nine significant digits bring a float back to exactly the same value.
    out << std::setprecision(9) << kTag;
    write(out, counters);
    write(out, countersPartial);
    write(out, spawned);
    out << ' ' << maxY << ' ' << ghostEscapes;
    write(out, banked);
    return out.str();
}

std::optional<RunTally> RunTally::fromText(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string tag;
    if (!(in >> tag) || tag != kTag) return std::nullopt;
    RunTally t;
    // A missing, malformed or overflowing number refuses the whole text; a half-filled tally is
    // never returned.
    if (!read(in, t.counters) || !read(in, t.countersPartial) || !read(in, t.spawned)) return std::nullopt;
    if (!(in >> t.maxY >> t.ghostEscapes) || !read(in, t.banked)) return std::nullopt;
    std::string rest;
    // Anything left after the last field also means the text has another form.
    if (in >> rest) return std::nullopt;
    if (!std::isfinite(t.maxY)) return std::nullopt;
    return t;
}

}  // namespace gloom
