/*
 * Builds links from settings and passes them to whichever opener the engine holds. Both functions
 * look their service up at each call and do without it when it is absent.
 */
#include "frontend/LinkOpener.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace gloom {

void LinkOpener::open(Scene& scene, const std::string& url) {
    if (url.empty()) {
        scene.log().warning("Open link: no link set");
        return;
    }
    scene.log().info("Open link " + url);
    if (LinkOpener* opener = scene.engine().tryService<LinkOpener>()) opener->openLink(url);
}

std::string LinkOpener::fromSetting(Scene& scene, const std::string& key, const std::string& user) {
    const Settings* settings = scene.engine().tryService<Settings>();
    if (!settings) return {};
    std::string url = settings->getString(key, "");
    const std::string mark = "{user}";
    const std::string escaped = HttpClient::escape(user);
    // The search resumes after the inserted text, so a replacement is not scanned again and every
    // mark in the setting is filled in.
    for (std::size_t at = url.find(mark); at != std::string::npos; at = url.find(mark, at + escaped.size())) {
        url.replace(at, mark.size(), escaped);
    }
    return url;
}

}  // namespace gloom
