/*
 * Checks that a replay survives being turned into bytes and back, and that bytes which do not form
 * a whole replay are refused with a fitting message. The tests build a replay, pass it through
 * encode, in some cases alter the bytes, and hand them to decode, which gives a value or leaves an
 * error text. They rely on a layout that opens with a magic and a version and closes with a
 * four-byte check sum over everything before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace gloom {
namespace {

// Gives the start state, frames and track distinct values, so that a field lost or swapped on the
// way through the file shows as a difference. A field left at its default here would hide such a
// loss.
Replay sample() {
    Replay r;
    r.start.gameVersion = "0.1";
    r.start.scene = "gameE0";
    r.start.randomState = {1, 2, 3, 0xfedcba9876543210ull};
    r.start.seed = 42;
    r.start.clock = {123.456789, 130.5, 7777, 1.3f};
    r.start.screenWidth = 540;
    r.start.screenHeight = 960;
    r.start.today = "2026-12-25";
    r.start.touches = {{1, {10, 20}, 2}};
    r.start.pendingInput = {ReplayEvent::touch(ReplayEventKind::FingerRelease, 1, {10, 21})};
    r.start.primaryPosition = {10, 20};
    r.start.primaryHeld = true;
    r.start.services = "{\"signedIn\":true}";
    r.start.settings = {{"language", "de"}};
    r.start.profile = {{"Coins", ProfileKind::Int, "17"},
                       {"MaxHeight", ProfileKind::Float, "95.6"},
                       {"Quests", ProfileKind::String, "{\"kiva\":[]}"}};
    ReplayFrame tap{1.0f / 60, {}};
    tap.events.push_back(ReplayEvent::touch(ReplayEventKind::FingerPress, 0, {700, 800}));
    tap.events.push_back(ReplayEvent::touch(ReplayEventKind::FingerRelease, 0, {700.5f, 801}));
    r.frames.push_back(tap);
    r.frames.push_back({ReplayFile::quantize(0.0167f), {}});
    r.frames.push_back({0.0123456f, {}});  // a duration off the ticks is kept exactly
    ReplayFrame other{1.0f / 60, {}};
    other.events.push_back(ReplayEvent::plain(ReplayEventKind::BackPress));
    other.events.push_back(ReplayEvent::plain(ReplayEventKind::BackRelease));
    other.events.push_back(ReplayEvent::named(ReplayEventKind::PressButton, "continueButton"));
    other.events.push_back(ReplayEvent::named(ReplayEventKind::TypeText, "héllo & <b>"));
    other.events.push_back(ReplayEvent::plain(ReplayEventKind::Backspace));
    other.events.push_back(ReplayEvent::touch(ReplayEventKind::FingerMove, 3, {1, 2}));
    other.events.push_back(ReplayEvent::answer("http", 7, "{\"status\":200}"));
    r.frames.push_back(other);
    r.track = {{0, {0, 0}}, {0.1f, {0.25f, 1.5f}}, {0.2f, {-0.5f, 3.75f}}};
    return r;
}

TEST(ReplayFile, ReadsBackExactlyWhatItWrote) {
    const Replay r = sample();
    std::string error;
    const auto back = ReplayFile::decode(ReplayFile::encode(r), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
}

TEST(ReplayFile, TenMinutesOfPlayAreWellUnderOneHundredKilobytes) {
    Replay r = sample();
    // Only the frames go: the sample's three track points stay in front, so the track's time steps
    // back once, from 0.2 to 0, before it climbs.
    r.frames.clear();
    // Ten minutes of a window's frames: durations that wander around 1/60 s, a tap every second.
    for (int i = 0; i < 36'000; ++i) {
        // The factor i % 7 - 3 runs from -3 to 3, so durations range from about 15.5 to 17.9 ms
        // before they are put on the ticks.
        ReplayFrame f{ReplayFile::quantize(1.0f / 60 + 0.0004f * static_cast<float>(i % 7 - 3)), {}};
        if (i % 60 == 0) {
            f.events.push_back(ReplayEvent::touch(ReplayEventKind::FingerPress, 0, {300, 400}));
            f.events.push_back(ReplayEvent::touch(ReplayEventKind::FingerRelease, 0, {300, 400}));
        }
        r.frames.push_back(std::move(f));
        // The ghost's track at ten points a second.
        if (i % 6 == 0) {
            const float t = static_cast<float>(i) / 60;
            r.track.push_back({std::round(t * 1000) / 1000, {std::round(100 * std::sin(t)) / 100, std::round(100 * 3 * t) / 100}});
        }
    }
    const std::string bytes = ReplayFile::encode(r);
    // At no more than two bytes for a quantized frame without events, 36,000 frames take up to
    // about 72,000 bytes, which leaves some 28,000 for 600 taps and 6,000 track points.
    EXPECT_LT(bytes.size(), 100'000u);
    std::string error;
    const auto back = ReplayFile::decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames, r.frames);
    ASSERT_EQ(back->track.size(), r.track.size());
    for (std::size_t i = 0; i < r.track.size(); ++i) {
        EXPECT_NEAR(back->track[i].t, r.track[i].t, 1e-6);
        EXPECT_NEAR(back->track[i].position.y, r.track[i].position.y, 1e-4);
    }
}

TEST(ReplayFile, RefusesEveryDamagedOrTruncatedFile) {
    const std::string good = ReplayFile::encode(sample());
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a replay"},
        {"another magic",
         [](std::string b) {
             b[0] = 'X';
             return b;
         },
         "not a replay"},
        {"another format version",
         [](std::string b) {
             // The byte after the four of the magic holds the version. Changing it, or the magic,
             // also spoils the check sum, yet each case expects its own message, so decode has to
             // look at both before the sum.
             b[4] = 9;
             return b;
         },
         "format version"},
        {"one byte flipped",
         [](std::string b) {
             b[b.size() / 2] ^= 0x20;
             return b;
         },
         "check sum"},
        {"cut in the middle", [](std::string b) { return b.substr(0, b.size() / 2); }, "check sum"},
        {"last byte missing", [](std::string b) { return b.substr(0, b.size() - 1); }, "check sum"},
        {"a byte added", [](std::string b) { return b + "x"; }, "check sum"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::decode(c.damage(good), error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFile, RefusesWellSummedFilesThatAreNotReplays) {
    // Files whose check sum is right but whose body is not a replay: every cut of a good body, summed
    // again, is refused (never read half).
    const std::string good = ReplayFile::encode(sample());
    const std::string body = good.substr(0, good.size() - 4);
    int refused = 0, cuts = 0;
    // Starting at 5 keeps the magic and version whole, so a refusal comes from the body behind
    // them. The full length is left out because that body is a valid replay and would be accepted.
    for (std::size_t n = 5; n < body.size(); n += 3) {
        const std::string cut = body.substr(0, n);
        std::string bytes = cut;
        const std::uint32_t crc = ReplayFile::checkSum(cut);
        // The sum is stored lowest byte first: 0x11223344 is appended as 44 33 22 11.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
        std::string error;
        ++cuts;
        if (!ReplayFile::decode(bytes, error)) ++refused;
    }
    EXPECT_EQ(refused, cuts);
}

TEST(ReplayFile, AQuantizedDurationTakesTwoBytesAndReadsBackExactly) {
    Replay none;
    // The size of a replay without frames is the yardstick: what one more frame adds is its
    // duration plus any mark for its empty event list.
    const std::size_t base = ReplayFile::encode(none).size();
    // Zero and -1 are here because quantize has to turn them into a positive duration; 0.25 checks
    // that a long frame still fits in two bytes.
    for (float dt : {1.0f / 60, 1.0f / 144, 0.02f, 0.25f, 0.0f, -1.0f, 0.0171f}) {
        Replay one;
        one.frames.push_back({ReplayFile::quantize(dt), {}});
        const std::string bytes = ReplayFile::encode(one);
        EXPECT_LE(bytes.size() - base, 2u) << dt;
        std::string error;
        const auto back = ReplayFile::decode(bytes, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->frames[0].dt, one.frames[0].dt) << dt;
        EXPECT_GT(back->frames[0].dt, 0.0f) << dt;
    }
}

}  // namespace
}  // namespace gloom
