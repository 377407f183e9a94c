#include "progression/Quests.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace gloom {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The text with every single-quoted string turned into a double-quoted one; double-quoted strings and
// everything between strings pass unchanged. An unterminated string is left as it is (the parse fails).
std::string doubleQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {  // copy a double-quoted string with its escapes
            out += c;
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) out += text[i++];
                out += text[i++];
            }
            if (i < text.size()) out += text[i++];
        } else if (c == '\'') {
            const std::size_t start = i;
            std::string body = "\"";
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i];
                if (d == '\'') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < text.size()) {
                    if (text[i + 1] == '\'') {
                        body += '\'';
                    } else {
                        body += d;
                        body += text[i + 1];
                    }
                    i += 2;
                    continue;
                }
                if (d == '"') body += '\\';
                body += d;
                ++i;
            }
            if (!closed) {
                out.append(text.substr(start));
                return out;
            }
            out += body;
            out += '"';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string stringMember(const Json& q, const char* name) {
    const auto it = q.find(name);
    return it != q.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

int intMember(const Json& q, const char* name) {
    const auto it = q.find(name);
    if (it == q.end()) return 0;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            const auto v = it->get<std::uint64_t>();
            return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                   : static_cast<int>(v);
        }
        const auto v = it->get<std::int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    return 0;
}

float floatMember(const Json& q, const char* name) {
    const auto it = q.find(name);
    if (it == q.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (!(v <= kMax)) return std::numeric_limits<float>::max();  // also catches NaN
    if (v < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

bool boolMember(const Json& q, const char* name) {
    const auto it = q.find(name);
    return it != q.end() && it->is_boolean() && it->get<bool>();
}

// The float as the double with the same shortest decimal text, so 0.1f is written 0.1.
double shortestDouble(float v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

void appendString(std::string& out, const std::string& text) {
    // Printable ASCII other than the quote and the backslash is written as it is; anything else is
    // left to the JSON library's escaping (control characters, UTF-8, invalid bytes replaced).
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += OrderedJson(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// One record, written directly: the same text the JSON library writes for the object of the seven
// members, at a fraction of its cost (a long book is written whole at every store).
void appendRecord(std::string& out, const Quest& q) {
    out += "{\"title\":";
    appendString(out, q.title);
    out += ",\"subtitle\":";
    appendString(out, q.subtitle);
    out += ",\"quantity\":";
    out += std::to_string(q.quantity);
    out += ",\"type\":";
    out += std::to_string(q.type);
    out += ",\"typeObj\":";
    out += std::to_string(q.typeObj);
    out += ",\"obj\":";
    out += std::isfinite(q.obj) ? OrderedJson(shortestDouble(q.obj)).dump() : std::string("0");
    out += ",\"completed\":";
    out += q.completed ? "true}" : "false}";
}

}  // namespace

std::optional<Quests> Quests::parse(std::string_view text) {
    Json root = Json::parse(doubleQuoted(text), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Quests book;
    const auto list = root.find("kiva");
    if (list == root.end() || !list->is_array()) return book;
    for (const Json& q : *list) {
        if (!q.is_object()) continue;
        book.kiva.push_back(Quest{stringMember(q, "title"), stringMember(q, "subtitle"), intMember(q, "quantity"),
                                  intMember(q, "type"), intMember(q, "typeObj"), floatMember(q, "obj"),
                                  boolMember(q, "completed")});
    }
    return book;
}

std::string Quests::toJson() const {
    std::string out = "{\"kiva\":[";
    out.reserve(out.size() + 100 * kiva.size() + 2);
    for (std::size_t i = 0; i < kiva.size(); ++i) {
        if (i > 0) out += ',';
        appendRecord(out, kiva[i]);
    }
    out += "]}";
    return out;
}

std::string Quests::toJson(const Quest& quest) {
    std::string out;
    appendRecord(out, quest);
    return out;
}

}  // namespace gloom
