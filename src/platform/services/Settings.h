#pragma once
// The game's settings: one JSON object read from assets/settings.json (web hosts, service ids, code
// words, links), with values overridden from the command line by dotted paths ("http.timeoutSeconds").

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gloom {

class Log;

class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json root);

    // A missing or unreadable file, or one that does not hold a JSON object, gives empty settings and
    // a warning in the log.
    static Settings load(const std::string& file, Log& log);
    // The same from the file's text; `name` says in the warnings where it came from.
    static Settings parse(std::string_view text, const std::string& name, Log& log);

    // Sets the value at a dotted path, making the objects on the way (a non-object on the way is
    // replaced). The text is taken as JSON when it parses as JSON ("10", "true", "{...}"), else as a
    // string. An empty path or an empty part ("a..b") changes nothing and returns false.
    bool set(const std::string& path, const std::string& value);
    bool setJson(const std::string& path, nlohmann::json value);

    // A value that is absent or of another type reads as the default. getInt takes integers only;
    // getDouble takes any number.
    std::string getString(const std::string& path, const std::string& defaultValue) const;
    int getInt(const std::string& path, int defaultValue) const;
    double getDouble(const std::string& path, double defaultValue) const;
    bool getBool(const std::string& path, bool defaultValue) const;
    const nlohmann::json* find(const std::string& path) const;  // nullptr when absent

    const nlohmann::json& root() const { return root_; }

private:
    nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace gloom
