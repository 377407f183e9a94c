// Fuzz target: the resume snapshot, as a revival leaves it in the profile. The input's first four bytes
// are "TempHeight" (a float's bits), the rest is "TempLvl". Each line reads as nothing or as finite
// numbers that write and read back; the whole snapshot is put back by ResetManager on a player with a
// blob and recreated objects with colliders, and is always consumed, bounded, and kept inside the world.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "support/FuzzCheck.h"
#include "world/ResetManager.h"

using gloom::fuzz::check;

namespace {

// Tests each line by itself, apart from the scene. Lines that do not read as an entry are skipped,
// since only accepted ones carry a promise.
void checkLines(std::string_view text) {
    std::size_t from = 0;
    // Runs while from equals the size as well, so empty text, or text ending in a newline, still
    // gives one last empty line. The last line sets from to size + 1, which ends the loop.
    while (from <= text.size()) {
        const std::size_t lf = text.find('\n', from);
        const std::string_view line = text.substr(from, lf == std::string_view::npos ? text.npos : lf - from);
        from = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
        const auto entry = gloom::readSnapshotLine(line);
        if (!entry) continue;
        const gloom::Vec3 p = entry->position;
        check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "a line reads as finite numbers");
        // A finite position outside the world is a legal reading, but only positions inside it are
        // held to the round trip.
        if (!gloom::insideSnapshotWorld(p)) continue;
        const auto back = gloom::readSnapshotLine(gloom::snapshotLine(entry->kind, p));
        check(back && back->kind == entry->kind, "a line written reads back as its kind");
        // Rounding to two decimals moves a coordinate by at most 0.005, so 0.01 leaves room for
        // float error.
        check(std::fabs(back->position.x - p.x) <= 0.01f && std::fabs(back->position.y - p.y) <= 0.01f &&
                  std::fabs(back->position.z - p.z) <= 0.01f,
              "a line written reads back at its place, to two decimals");
    }
}

// The lambda keeps the tag pointer, not a copy of its text, so the tag must outlive the template;
// the callers pass string literals.
gloom::Template solid(const char* tag) {
    return gloom::Template{tag, [tag](gloom::SceneObject& root) {
                               root.setTag(tag);
                               root.addComponent<gloom::Rigidbody2D>().setBodyType(gloom::RigidbodyType2D::Kinematic);
                               root.addComponent<gloom::Collider2D>().setBox({0.5f, 0.5f});
                           }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gloom::Log log;
    static gloom::Random random(1);
    static gloom::Engine engine(log, random);
    static const auto profile = gloom::ProfileStore::open(":memory:", log);
    static gloom::SoftBody* body = nullptr;
    // Runs once, on the first input; the engine, profile and scene registration then serve every
    // later input. The registered builder runs at scene load and points body at the blob it has
    // just made.
    static const bool ready = [] {
        engine.provide(*profile);
        engine.scenes().registerScene("resume", [](gloom::Scene& s) {
            gloom::SceneObject& player = s.createObject("Player");
            body = &player.addComponent<gloom::SoftBody>();
            auto& reset = player.addComponent<gloom::ResetManager>();
            reset.coins = solid("Coin");
            reset.chest = solid("Chest");
            reset.brick = solid("Brick");
            reset.jump = solid("JumpTrack");
            reset.explosion = solid("Explosion");
        });
        return true;
    }();
    (void)ready;
    // Fewer than four bytes cannot fill the height.
    if (size < 4) return 0;
    // The log outlives each input, so it is emptied before the next one.
    log.clear();

    std::uint32_t bits = 0;
    // Copied bytewise because data need not be aligned for a 32-bit read. Any bit pattern gets
    // through, NaN and infinity included.
    std::memcpy(&bits, data, 4);
    const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
    checkLines(text);

    profile->setFloat("TempHeight", std::bit_cast<float>(bits));
    profile->setString("TempLvl", text);
    // The profile is filled before the load, so the snapshot is in place when the scene starts.
    engine.scenes().loadNow("resume");
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);

    // The default "?" is not empty, so a missing key counts as consumed only when the input text
    // was empty too.
    check(profile->getString("TempLvl", "?").empty() || text.empty(), "the snapshot is consumed");
    // The default of -1 makes a missing height fail as well, unless there was no text and the
    // height given was zero (minus zero compares equal).
    check(profile->getFloat("TempHeight", -1) == 0 || (text.empty() && std::bit_cast<float>(bits) == 0),
          "the height is consumed");
    gloom::Scene& scene = *engine.scene();
    // The one object above the limit is the player.
    check(scene.objectCount() <= gloom::SnapshotLimits::kMaxObjects + 1, "a bounded number of objects");
    for (const char* tag : {"Coin", "Chest", "Brick", "JumpTrack", "Explosion"}) {
        for (gloom::SceneObject* o : scene.findWithTag(tag)) {
            check(gloom::insideSnapshotWorld(o->transform().position()), "objects come back inside the world");
        }
    }
    const gloom::Vec2 at = body->position();
    check(std::isfinite(at.x) && std::isfinite(at.y), "the blob stays at a finite place");
    return 0;
}
