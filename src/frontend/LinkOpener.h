#pragma once
// Links that leave the game (the store page, an Instagram user page). The program that owns the
// window provides a LinkOpener to the engine and decides how a link is opened; without one (headless
// runs, tests) a link is only written to the log. Nothing here runs a command.

#include <string>

namespace gloom {

class Scene;

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openLink(const std::string& url) = 0;

    // Writes "Open link " + url to the log and hands the url to the engine's LinkOpener, if any.
    // An empty url is only logged as a warning.
    static void open(Scene& scene, const std::string& url);

    // The link of a settings entry with "{user}" replaced by `user`, percent-encoded (so a user name
    // can never change the link's host or path). "" when the setting is absent.
    static std::string fromSetting(Scene& scene, const std::string& key, const std::string& user = {});
};

}  // namespace gloom
