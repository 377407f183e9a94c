/*
 * Moves a sprite and a height label along the recorded track of the best run, in step with the
 * time since the level loaded. start() finds the track and the player's choice to see it, and
 * update() then places the ghost and decides again each frame whether it is visible. The choice is
 * kept in the profile, while the track is only read.
 */
#include "world/BestRunGhost.h"

#include <algorithm>

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

// Linear between the two points around `t`, and held at the first or last point outside the track.
// With x = 10 at 1 s and x = 20 at 3 s, t = 1.5 gives k = 0.25 and x = 12.5.
Vec2 BestRunGhost::positionAt(const std::vector<ReplayTrackPoint>& track, float t) {
    if (track.empty()) return {};
    if (t <= track.front().t) return track.front().position;
    // Finds the first point later than `t`, which needs the track sorted by time. The check above
    // guarantees that a point stands before it.
    auto after =
        std::upper_bound(track.begin(), track.end(), t, [](float at, const ReplayTrackPoint& p) { return at < p.t; });
    if (after == track.end()) return track.back().position;
    const ReplayTrackPoint& b = *after;
    const ReplayTrackPoint& a = *(after - 1);
    const float span = b.t - a.t;
    const float k = span > 0 ? (t - a.t) / span : 1;
    return {a.position.x + (b.position.x - a.position.x) * k, a.position.y + (b.position.y - a.position.y) * k};
}

void BestRunGhost::start() {
    const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    shown_ = !profile || profile->getInt(GHOST, 1) != 0;
    // A track that was set beforehand is kept; the library is asked only when there is none.
    if (track.empty()) {
        if (const ReplayLibrary* library = scene().engine().tryService<ReplayLibrary>()) {
            if (std::optional<Replay> best = library->best()) track = std::move(best->track);
        }
    }
    if (SpriteRenderer* sprite = look.get()) {
        Color c = sprite->color;
        c.a = kAlpha;
        sprite->color = c;
    }
    show(shown_ && !track.empty());
}

void BestRunGhost::update() {
    const PlayerManager* run = player.get();
    if (track.empty() || !shown_ || (run && run->multiplayer)) {
        show(false);
        return;
    }
    const float t = scene().time().timeSinceLevelLoad();
    const Vec2 at = positionAt(track, t);
    Vec3 p = transform().position();
    transform().setPosition({at.x, at.y, p.z});
    // Past the end of the best run it fades out over a second.
    const float over = t - track.back().t;
    // Half a second past the end leaves half of kAlpha; from one second on it is 0, which also
    // disables both parts below.
    const float alpha = over <= 0 ? kAlpha : std::max(0.0f, kAlpha * (1 - over));
    if (SpriteRenderer* sprite = look.get()) sprite->color.a = alpha;
    if (TextMesh* text = heightText.get()) {
        text->text = heightLabel(at.y);
        // Dividing by kAlpha lets the label stay fully opaque beside the translucent sprite, yet
        // fade at the same pace.
        text->color.a = std::min(1.0f, alpha / kAlpha);
    }
    show(alpha > 0);
}

bool BestRunGhost::available() const {
    const PlayerManager* run = player.get();
    return !track.empty() && !(run && run->multiplayer);
}

void BestRunGhost::setShown(bool on) {
    shown_ = on;
    if (ProfileStore* profile = scene().engine().tryService<ProfileStore>()) profile->setInt(GHOST, on ? 1 : 0);
    // Applied at once, without waiting for the next update().
    show(on && !track.empty());
}

void BestRunGhost::show(bool on) {
    if (SpriteRenderer* sprite = look.get()) sprite->setEnabled(on);
    if (TextMesh* text = heightText.get()) text->setEnabled(on);
}

}  // namespace gloom
