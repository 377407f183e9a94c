/*
 * Writes and reads the text snapshot of a run, one object per line, and rebuilds the run from it.
 * snapshotLine() and readSnapshotLine() are two sides of one format and must change together.
 * start() takes the saved height and text from the profile, clears them, moves the player to that
 * height, then places an object for each line it can read and asks for a background there.
 * Unreadable lines or places outside the world are logged and skipped, so one bad line does not
 * lose the rest.
 */
#include "world/ResetManager.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/GameRules.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "world/BgManager.h"
#include "world/LeftBehindCleaner.h"

namespace gloom {

namespace {

// The longest float in this form has 39 digits before the point, so 64 characters are enough. An
// infinite or NaN value is written as a word, which readNumber() later refuses.
void appendFixed2(std::string& out, float v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
    if (ec != std::errc()) {
        out += "0.00";
        return;
    }
    out.append(buffer, end);
}

std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<float> readNumber(std::string_view s) {
    s = trimBlanks(s);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole piece must be a number: "1.5x" stops early and is refused. The finite test is
    // needed because from_chars also reads "inf" and "nan".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// These letters are stored in saved runs and matched again in readSnapshotLine(), so a changed
// prefix makes older saves read as another kind.
std::string_view snapshotPrefix(SnapshotKind kind) {
    switch (kind) {
        case SnapshotKind::Coin:
            return "c";
        case SnapshotKind::Explosion:
            return "x";
        case SnapshotKind::Chest:
            return "ch";
        case SnapshotKind::JumpTrack:
            return "j";
        case SnapshotKind::Brick:
            return "b";
    }
    return "x";
}

// A coin at (1.5, 20, 0) becomes "c/(1.50, 20.00, 0.00)" and a line feed.
std::string snapshotLine(std::string_view kind, Vec3 position) {
    std::string out(kind);
    out += "/(";
    appendFixed2(out, position.x);
    out += ", ";
    appendFixed2(out, position.y);
    out += ", ";
    appendFixed2(out, position.z);
    out += ")\n";
    return out;
}

std::string snapshotLine(SnapshotKind kind, Vec3 position) {
    return snapshotLine(snapshotPrefix(kind), position);
}

// Takes the kind from the start of the line and the position from between the first slash and the
// next one, or the line's end. Gives nothing when there is no slash or fewer than three numbers;
// numbers after the third are ignored.
std::optional<SnapshotEntry> readSnapshotLine(std::string_view line) {
    const std::size_t first = line.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(first + 1);
    rest = rest.substr(0, rest.find('/'));

    float xyz[3];
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        // After a piece with no comma behind it, `from` is one past the end, so "(1, 2)" fails
        // here on its third round.
        if (from > rest.size()) return std::nullopt;
        const std::size_t comma = rest.find(',', from);
        std::string piece(rest.substr(from, comma == std::string_view::npos ? rest.npos : comma - from));
        for (char& c : piece) {
            // Brackets become blanks, which readNumber() trims away.
            if (c == '(' || c == ')') c = ' ';
        }
        const auto v = readNumber(piece);
        if (!v) return std::nullopt;
        xyz[i] = *v;
        from = comma == std::string_view::npos ? rest.size() + 1 : comma + 1;
    }

    // A line that matches none of the prefixes below counts as an explosion.
    SnapshotKind kind = SnapshotKind::Explosion;
    // Has to be tested before "c", since a chest's prefix also begins with that letter.
    if (startsWith(line, "ch")) {
        kind = SnapshotKind::Chest;
    } else if (startsWith(line, "c")) {
        kind = SnapshotKind::Coin;
    } else if (startsWith(line, "j")) {
        kind = SnapshotKind::JumpTrack;
    } else if (startsWith(line, "b")) {
        kind = SnapshotKind::Brick;
    }
    return SnapshotEntry{kind, {xyz[0], xyz[1], xyz[2]}};
}

bool insideSnapshotWorld(Vec3 p) {
    using L = SnapshotLimits;
    // Written so that NaN is outside.
    return p.x >= -L::kHalfWidth && p.x <= L::kHalfWidth && p.y >= L::kLowest && p.y <= L::kHighest &&
           p.z >= -L::kHalfDepth && p.z <= L::kHalfDepth;
}

// The result may be an unset template; start() checks for that before using it.
const Template& ResetManager::templateFor(SnapshotKind kind) const {
    switch (kind) {
        case SnapshotKind::Chest:
            return chest;
        case SnapshotKind::Coin:
            return coins;
        case SnapshotKind::JumpTrack:
            return jump;
        case SnapshotKind::Brick:
            return brick;
        case SnapshotKind::Explosion:
            break;
    }
    return explosion;
}

void ResetManager::start() {
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    const float saved = profile.getFloat("TempHeight", 0);
    const std::string s = profile.getString("TempLvl", "");
    // Consumed before it is applied: whatever this snapshot does to the run, the next Play starts clean.
    // A revival that recorded nothing still resumes here once, and its height must not carry over either
    // (a plain start, with nothing saved, writes nothing).
    if (!s.empty()) {
        // Both values are cleared in one transaction, so text and height go together.
        profile.transaction([&] {
            profile.setString("TempLvl", "");
            profile.setFloat("TempHeight", 0);
        });
    } else if (saved != 0) {
        profile.setFloat("TempHeight", 0);
    }

    float h = saved;
    // Only the height is in question, so the other two coordinates are given as 0. A NaN height
    // fails too and falls back to the ground.
    if (!insideSnapshotWorld({0, h, 0})) {
        scene().log().warning("Saved run height outside the world, the run starts from the ground: " +
                              std::to_string(h));
        h = 0;
    }
    transform().setPosition({0, h, 0});
    // On the player's object: its blob goes with it (a body's own place wins over its object's).
    if (SoftBody* body = object().getComponent<SoftBody>()) body->setPosition({0, h});
    scene().log().info(s + " " + formatDecimal(h));
    if (s.empty()) return;

    std::size_t placed = 0;
    std::size_t from = 0;
    // `from` passes the end only after the last line. A text that ends in a line feed leaves one
    // empty piece, which is skipped.
    while (from <= s.size()) {
        const std::size_t lf = s.find('\n', from);
        const std::string_view line =
            std::string_view(s).substr(from, lf == std::string::npos ? std::string::npos : lf - from);
        from = lf == std::string::npos ? s.size() + 1 : lf + 1;
        if (line.empty()) continue;
        const auto entry = readSnapshotLine(line);
        if (!entry || !insideSnapshotWorld(entry->position)) {
            scene().log().warning("Saved run line not understood: \"" + std::string(line) + "\"");
            continue;
        }
        // Tested after the line has been read, and `placed` grows only for objects really created,
        // so bad lines and kinds without a template do not use up the limit.
        if (placed == SnapshotLimits::kMaxObjects) {
            scene().log().warning("Saved run holds more than " + std::to_string(SnapshotLimits::kMaxObjects) +
                                  " objects; the rest are left out");
            break;
        }
        const Template& t = templateFor(entry->kind);
        if (!t) continue;
        // Put back on their own, not inside a row, so nothing cleans up the bricks, chests and jump
        // tracks among them: each goes once it lies far below the darkness.
        scene().instantiate(t, entry->position).addComponent<LeftBehindCleaner>();
        ++placed;
    }

    // Reached only when there was snapshot text; a resume with a height alone has returned above.
    if (BgManager* manager = bg.get()) {
        if (manager->hasBackgroundElement()) manager->addBg(h);
    }
}

}  // namespace gloom
