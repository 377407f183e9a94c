/*
 * Turns the engine's current state into ordered JSON, either as one full report or as a single
 * trace line, and reportText then renders either of them as text. Both builders share the log
 * conversion and the float formatting, and both hand their object to addGameReport, which takes a
 * scene by reference and so is called just when there is one. Keys come out in the order in which
 * the code sets them, so moving a line here changes the output.
 */
#include "runtime/Report.h"

#include "core/GameRules.h"
#include "content/Game.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Text.h"

namespace gloom {

namespace {

// Profile keys that hold a secret: a report says whether one is kept, never what it is.
constexpr const char* kSecretKeys[] = {OnlineGameServices::kTokenKey};
constexpr const char* kHidden = "(hidden)";

bool isSecret(const std::string& key) {
    for (const char* secret : kSecretKeys) {
        if (key == secret) return true;
    }
    return false;
}

nlohmann::ordered_json profileJson(const ProfileStore& profile) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const ProfileEntry& e : profile.entries()) {
        if (isSecret(e.key)) {
            // Whether the value is empty decides what is written; the value itself is not copied
            // into the report.
            out[e.key] = e.value.empty() ? "" : kHidden;
            // Skips the switch below, which would overwrite the placeholder with the stored value.
            continue;
        }
        switch (e.kind) {
            case ProfileKind::Int: out[e.key] = e.intValue(); break;
            case ProfileKind::Float: out[e.key] = shortestFloat(e.floatValue()); break;
            case ProfileKind::String: out[e.key] = e.value; break;
        }
    }
    return out;
}

const char* levelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

nlohmann::ordered_json logJson(const Log& log, std::size_t from) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const auto& lines = log.lines();
    for (std::size_t i = from; i < lines.size(); ++i) out.push_back(levelPrefix(lines[i].level) + lines[i].text);
    return out;
}

}  // namespace

nlohmann::ordered_json buildReport(Engine& engine, long long frames) {
    nlohmann::ordered_json r;
    Scene* scene = engine.scene();
    r["scene"] = scene ? scene->name() : "";
    r["frames"] = frames;
    r["realTime"] = shortestFloat(engine.time().realtimeSinceStartup());
    r["scaledTime"] = shortestFloat(engine.time().time());
    r["timeScale"] = shortestFloat(engine.time().timeScale());
    nlohmann::ordered_json tags = nlohmann::ordered_json::object();
    if (scene) {
        for (const auto& [tag, count] : scene->tagCounts()) tags[tag] = count;
    }
    r["tags"] = tags;
    // Every active text label by object name; the first of several with one name.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    if (scene) {
        for (Text* label : scene->findComponents<Text>()) {
            // A disabled label is passed over before it can claim its name, so it does not hide an
            // enabled one of the same name that comes later.
            if (label->enabled() && !texts.contains(label->object().name())) texts[label->object().name()] = label->text;
        }
    }
    r["texts"] = texts;
    if (scene) addGameReport(r, *scene);
    // Without a profile service the "profile" key is left out altogether.
    if (auto* profile = engine.tryService<ProfileStore>()) r["profile"] = profileJson(*profile);
    r["log"] = logJson(engine.log(), 0);
    return r;
}

// Unlike the full report, a trace line has no "scene" key when there is no scene.
nlohmann::ordered_json buildTraceLine(Engine& engine, std::size_t firstLogLine) {
    nlohmann::ordered_json t;
    t["frame"] = engine.time().frameCount();
    t["realTime"] = shortestFloat(engine.time().realtimeSinceStartup());
    t["scaledTime"] = shortestFloat(engine.time().time());
    t["timeScale"] = shortestFloat(engine.time().timeScale());
    if (Scene* scene = engine.scene()) {
        t["scene"] = scene->name();
        addGameReport(t, *scene);
    }
    t["log"] = logJson(engine.log(), firstLogLine);
    return t;
}

std::string reportText(const nlohmann::ordered_json& json, int indent) {
    // The `false` keeps non-ASCII letters as UTF-8 instead of escaping them. The library's default
    // error handler would throw on a bad byte.
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace gloom
