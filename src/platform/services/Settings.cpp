/*
 * Keeps one JSON object and reads or changes it through dotted paths. load() reads the file's
 * bytes and passes them to parse(), which falls back to empty settings with a warning. Writes go
 * from set() to setJson() and the typed getters go through find(), and both split the path with
 * parts(). The code relies on root_ being an object, which the constructor ensures.
 */
#include "platform/services/Settings.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/services/Log.h"

namespace gloom {

namespace {

// Splits "a.b.c"; empty when the path or one of its parts is empty.
std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Catches "", "a..b" and also "a.", where the last part starts at the end of the text and
        // is empty.
        if (part.empty()) return {};
        result.push_back(part);
        if (dot == std::string::npos) return result;
        start = dot + 1;
    }
}

}  // namespace

Settings::Settings(nlohmann::json root) : root_(std::move(root)) {
    // setJson() indexes root_ by name, which the JSON library allows only on an object or null.
    if (!root_.is_object()) root_ = nlohmann::json::object();
}

Settings Settings::load(const std::string& file, Log& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.warning("Settings: cannot read " + file + "; using empty settings");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, log);
}

Settings Settings::parse(std::string_view text, const std::string& name, Log& log) {
    // With exceptions turned off, bad text comes back as a discarded value, which must be tested
    // before use.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        log.warning("Settings: " + name + " is not valid JSON; using empty settings");
        return {};
    }
    if (!root.is_object()) {
        log.warning("Settings: " + name + " does not hold a JSON object; using empty settings");
        return {};
    }
    return Settings(std::move(root));
}

bool Settings::set(const std::string& path, const std::string& value) {
    nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    // So 10 is stored as a number, while hello, which is not JSON, is stored as the string
    // "hello".
    if (parsed.is_discarded()) parsed = value;
    return setJson(path, std::move(parsed));
}

bool Settings::setJson(const std::string& path, nlohmann::json value) {
    const std::vector<std::string> names = parts(path);
    if (names.empty()) return false;
    nlohmann::json* node = &root_;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        // Indexing adds a missing name as null, and the next line turns that null into an object.
        nlohmann::json& next = (*node)[names[i]];
        if (!next.is_object()) next = nlohmann::json::object();
        node = &next;
    }
    (*node)[names.back()] = std::move(value);
    return true;
}

// The pointer leads into root_, so a later set() may leave it dangling.
const nlohmann::json* Settings::find(const std::string& path) const {
    const std::vector<std::string> names = parts(path);
    if (names.empty()) return nullptr;
    const nlohmann::json* node = &root_;
    for (const std::string& name : names) {
        if (!node->is_object()) return nullptr;
        const auto it = node->find(name);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

std::string Settings::getString(const std::string& path, const std::string& defaultValue) const {
    const nlohmann::json* v = find(path);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int Settings::getInt(const std::string& path, int defaultValue) const {
    const nlohmann::json* v = find(path);
    if (!v) return defaultValue;
    // Unsigned values are tested first because is_number_integer() is true for them too, and a
    // huge one read as int64 could turn negative. 3000000000 is above the int maximum of
    // 2147483647, so it gives the default.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                            : defaultValue;
    }
    return defaultValue;
}

double Settings::getDouble(const std::string& path, double defaultValue) const {
    const nlohmann::json* v = find(path);
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool Settings::getBool(const std::string& path, bool defaultValue) const {
    const nlohmann::json* v = find(path);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

}  // namespace gloom
