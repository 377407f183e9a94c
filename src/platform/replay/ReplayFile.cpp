/*
 * Turns a replay into a compact byte string and back, and moves that string to and from disk. The
 * layout is a marker, a format version, the starting state, the frames, the track and a closing
 * check sum. Writer and Reader hold the basic encodings, and encode and decode must walk the same
 * fields in the same order, since nothing in the bytes names a field. The Reader remembers its
 * first failure and returns zeros from then on, so decode can read on and give its verdict at the
 * end.
 */
#include "platform/replay/ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace gloom {

namespace {

constexpr char kMagic[4] = {'G', 'H', 'R', 'P'};
// The reader holds counts and lengths to these ceilings, so a damaged count fails instead of
// driving a huge loop. The track limits also clamp what encode writes, and kMaxTicks has to match
// the 1e9 in exactTicks.
constexpr std::uint64_t kMaxString = 8u << 20;          // 8 MB: a downloaded file, a stored book
constexpr std::uint64_t kMaxFrames = 20'000'000;        // days of play
constexpr std::uint64_t kMaxEvents = 100'000;           // in one frame
constexpr std::uint64_t kMaxEntries = 1'000'000;        // profile values, settings
constexpr std::int64_t kMaxTicks = 1'000'000'000;       // of one frame's duration
constexpr std::int64_t kMaxTrackMs = 1'000'000'000;     // about eleven days after the scene was built
constexpr std::int64_t kMaxTrackPlace = 1'000'000'000;  // hundredths of a world unit from the origin

std::uint32_t crcOf(const std::string& bytes, std::size_t length) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
}

// ---- writing ----

class Writer {
public:
    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02,
    // and values below 128 take one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The bit pattern is stored, so a float comes back exactly, with no rounding.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    void text(const std::string& s) {
        varint(s.size());
        out_ += s;
    }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

// Folds the sign into the lowest bit so that small differences either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// A track value in whole steps of 1/scale, within ±limit (nothing sane lies outside; NaN reads as 0).
std::int64_t fixedPoint(float v, double scale, std::int64_t limit) {
    const double steps = static_cast<double>(v) * scale;
    if (!(steps == steps)) return 0;
    // Clamping comes before rounding, so even an infinite value gives a whole number in range;
    // 1.234 at scale 1000 gives 1234.
    return std::llround(std::clamp(steps, -static_cast<double>(limit), static_cast<double>(limit)));
}

// Adds a stored difference to a running value that must stay within ±limit: false (the value kept) when
// the difference or the sum would leave it, so no sum ever overflows.
bool addWithin(std::int64_t& value, std::uint64_t code, std::int64_t limit) {
    // Two values within ±limit differ by at most 2 * limit, which zigzag turns into 4 * limit, so
    // a code beyond this bound is refused before it is added.
    if (code > 4 * static_cast<std::uint64_t>(limit) + 1) return false;
    const std::int64_t sum = value + unzigzag(code);
    if (sum < -limit || sum > limit) return false;
    value = sum;
    return true;
}

// The tick count of a duration stored exactly as ticks, or 0 when it has to be stored raw.
std::uint64_t exactTicks(float dt) {
    // Zero, negative, infinite and NaN durations have no tick count; the negated test is what
    // catches NaN.
    if (!(dt > 0) || !std::isfinite(dt)) return 0;
    const double ticks = std::round(static_cast<double>(dt) * ReplayFile::kTicksPerSecond);
    if (ticks < 1 || ticks > 1e9) return 0;
    const auto t = static_cast<std::uint64_t>(ticks);
    // This repeats the division decode makes and compares bits, so ticks are used only when they
    // give back the very same float. Change one and the other must follow.
    const float back = static_cast<float>(static_cast<double>(t) / ReplayFile::kTicksPerSecond);
    return std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(dt) ? t : 0;
}

// Writes just the fields the kind uses, in the order readEvent takes them; the rest come back as
// defaults.
void writeEvent(Writer& w, const ReplayEvent& e) {
    w.byte(static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
        case ReplayEventKind::FingerPress:
        case ReplayEventKind::FingerMove:
        case ReplayEventKind::FingerRelease:
            // A negative finger is stored as 0, since cast to unsigned it would become a huge
            // number that the reader refuses.
            w.varint(static_cast<std::uint64_t>(e.finger < 0 ? 0 : e.finger));
            w.f32(e.position.x);
            w.f32(e.position.y);
            break;
        case ReplayEventKind::BackPress:
        case ReplayEventKind::BackRelease:
        case ReplayEventKind::Backspace:
            break;
        case ReplayEventKind::PressButton:
        case ReplayEventKind::TypeText:
            w.text(e.text);
            break;
        case ReplayEventKind::Answer:
            w.text(e.channel);
            w.varint(e.number);
            w.text(e.text);
            break;
    }
}

// ---- reading ----

class Reader {
public:
    // Keeps a reference, so the string must outlive the reader; decode passes an end that leaves
    // out the check sum at the tail.
    Reader(const std::string& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    bool atEnd() const { return pos_ == end_; }
    bool fail(const std::string& why) {
        if (ok_) why_ = why;
        ok_ = false;
        return false;
    }

    std::uint8_t byte() {
        // After a failure reads give 0 and stay in place, so callers may read several fields
        // before testing ok.
        if (!ok_) return 0;
        if (pos_ >= end_) {
            fail("the file ends too soon");
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes carry 64 bits, so a number still going on after the tenth is refused.
        for (int shift = 0; shift < 64 && ok_; shift += 7) {
            const std::uint8_t b = byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail("a number is too long");
        return 0;
    }
    std::uint64_t bounded(std::uint64_t limit, const char* what) {
        const std::uint64_t v = varint();
        if (v > limit) fail(std::string("too many ") + what);
        // Returning 0 on failure keeps a loop over the count from starting.
        return ok_ ? v : 0;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    // Places and clocks: a number that is not finite cannot have been recorded.
    float finite32() {
        const float v = f32();
        if (ok() && !std::isfinite(v)) fail("a number that is not finite");
        return ok() ? v : 0.0f;
    }
    double finite64() {
        const double v = f64();
        if (ok() && !std::isfinite(v)) fail("a number that is not finite");
        return ok() ? v : 0.0;
    }
    std::string text() {
        const std::uint64_t n = bounded(kMaxString, "characters in a text");
        if (!ok_) return {};
        // pos_ never passes end_, so the difference cannot wrap; testing it before substr keeps
        // the check sum out of the text.
        if (n > end_ - pos_) {
            fail("the file ends too soon");
            return {};
        }
        std::string s = bytes_.substr(pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return s;
    }

private:
    const std::string& bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::string why_;
};

bool readEvent(Reader& r, ReplayEvent& e) {
    const std::uint8_t kind = r.byte();
    // Tested before the cast, so the switch meets just the kinds it knows.
    if (kind > static_cast<std::uint8_t>(ReplayEventKind::Answer)) return r.fail("an event of an unknown kind");
    e.kind = static_cast<ReplayEventKind>(kind);
    switch (e.kind) {
        case ReplayEventKind::FingerPress:
        case ReplayEventKind::FingerMove:
        case ReplayEventKind::FingerRelease:
            e.finger = static_cast<int>(r.bounded(1024, "fingers"));
            e.position.x = r.finite32();
            e.position.y = r.finite32();
            if (r.ok() && !(std::isfinite(e.position.x) && std::isfinite(e.position.y)))
                return r.fail("a touch off the screen");
            break;
        case ReplayEventKind::BackPress:
        case ReplayEventKind::BackRelease:
        case ReplayEventKind::Backspace:
            break;
        case ReplayEventKind::PressButton:
        case ReplayEventKind::TypeText:
            e.text = r.text();
            break;
        case ReplayEventKind::Answer:
            e.channel = r.text();
            e.number = static_cast<std::uint32_t>(r.bounded(std::numeric_limits<std::uint32_t>::max(), "requests"));
            e.text = r.text();
            break;
    }
    return r.ok();
}

}  // namespace

std::uint32_t ReplayFile::checkSum(const std::string& bytes) {
    return crcOf(bytes, bytes.size());
}

float ReplayFile::quantize(float seconds) {
    double ticks = std::round(static_cast<double>(seconds) * kTicksPerSecond);
    // At least one tick, so no frame stands still; the negated test also turns NaN into one tick.
    if (!(ticks >= 1)) ticks = 1;
    return static_cast<float>(ticks / kTicksPerSecond);
}

std::string ReplayFile::encode(const Replay& replay) {
    Writer w;
    for (char c : kMagic) w.byte(static_cast<std::uint8_t>(c));
    // What follows has no field names, so any change of order or type here needs the same change
    // in decode and a new format version, or older files would be misread.
    w.byte(kFormatVersion);

    const ReplayStart& s = replay.start;
    w.text(s.gameVersion);
    w.text(s.scene);
    for (std::uint64_t v : s.randomState) w.u64(v);
    w.u64(s.seed);
    w.f64(s.clock.scaledTime);
    w.f64(s.clock.realTime);
    w.varint(s.clock.frameCount);
    w.f32(s.clock.timeScale);
    w.varint(s.touches.size());
    for (const ReplayTouch& t : s.touches) {
        w.varint(static_cast<std::uint64_t>(t.finger < 0 ? 0 : t.finger));
        w.f32(t.position.x);
        w.f32(t.position.y);
        w.byte(t.phase);
    }
    w.varint(s.pendingInput.size());
    for (const ReplayEvent& e : s.pendingInput) writeEvent(w, e);
    w.f32(s.primaryPosition.x);
    w.f32(s.primaryPosition.y);
    // Value 1 is the held pointer and value 2 the back key; both together give 3, the highest
    // decode accepts.
    w.byte(static_cast<std::uint8_t>((s.primaryHeld ? 1 : 0) | (s.backHeld ? 2 : 0)));
    w.varint(static_cast<std::uint64_t>(s.screenWidth < 0 ? 0 : s.screenWidth));
    w.varint(static_cast<std::uint64_t>(s.screenHeight < 0 ? 0 : s.screenHeight));
    w.text(s.today);
    w.varint(s.settings.size());
    for (const auto& [path, value] : s.settings) {
        w.text(path);
        w.text(value);
    }
    w.varint(s.profile.size());
    for (const ProfileEntry& e : s.profile) {
        w.text(e.key);
        w.byte(static_cast<std::uint8_t>(e.kind));
        w.text(e.value);
    }
    w.text(s.services);

    // A frame's duration in ticks is written as its change from the last one, so a steady frame rate
    // takes one byte a frame.
    w.varint(replay.frames.size());
    std::int64_t lastTicks = 0;
    for (const ReplayFrame& f : replay.frames) {
        const auto ticks = static_cast<std::int64_t>(exactTicks(f.dt));
        // Code 0 is kept for a raw duration, so the zigzag value is raised by one. A frame as long
        // as the last gives code 1, and 2 once shifted, or 3 with events.
        const std::uint64_t code = ticks ? zigzag(ticks - lastTicks) + 1 : 0;
        // A raw frame leaves the running count alone, and decode does the same; otherwise the next
        // difference would start from different values.
        if (ticks) lastTicks = ticks;
        w.varint(code << 1 | (f.events.empty() ? 0u : 1u));
        if (!ticks) w.f32(f.dt);
        if (f.events.empty()) continue;
        w.varint(f.events.size());
        for (const ReplayEvent& e : f.events) writeEvent(w, e);
    }
    // The track: milliseconds and hundredths of a unit, each as its change from the point before.
    w.varint(replay.track.size());
    std::int64_t lastMs = 0, lastX = 0, lastY = 0;
    for (const ReplayTrackPoint& p : replay.track) {
        // Differences are taken between rounded values, so rounding errors do not add up along the
        // path.
        const std::int64_t ms = fixedPoint(p.t, 1000, kMaxTrackMs);
        const std::int64_t x = fixedPoint(p.position.x, 100, kMaxTrackPlace);
        const std::int64_t y = fixedPoint(p.position.y, 100, kMaxTrackPlace);
        w.varint(zigzag(ms - lastMs));
        w.varint(zigzag(x - lastX));
        w.varint(zigzag(y - lastY));
        lastMs = ms;
        lastX = x;
        lastY = y;
    }
    std::string& bytes = w.bytes();
    // The sum is worked out before its own four bytes are appended, so it covers everything ahead
    // of them, the marker included.
    w.u32(crcOf(bytes, bytes.size()));
    return bytes;
}

std::optional<Replay> ReplayFile::decode(const std::string& bytes, std::string& error) {
    // Nine bytes is the least that holds marker, version and check sum, which keeps the
    // subtraction of 4 below from wrapping.
    if (bytes.size() < sizeof kMagic + 1 + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return std::nullopt;
    }
    // The version is tested ahead of the check sum, so a replay of another format gets this
    // message whatever follows its version byte.
    if (static_cast<std::uint8_t>(bytes[sizeof kMagic]) != kFormatVersion) {
        error = "a replay of another format version (" + std::to_string(static_cast<unsigned char>(bytes[4])) +
                ", this game reads " + std::to_string(kFormatVersion) + ")";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[body + i])) << (8 * i);
    if (stored != crcOf(bytes, body)) {
        error = "the replay file is damaged (its check sum does not match)";
        return std::nullopt;
    }

    Reader r(bytes, body);
    for (std::size_t i = 0; i < sizeof kMagic + 1; ++i) r.byte();
    Replay replay;
    ReplayStart& s = replay.start;
    s.gameVersion = r.text();
    s.scene = r.text();
    for (std::uint64_t& v : s.randomState) v = r.u64();
    s.seed = r.u64();
    s.clock.scaledTime = r.finite64();
    s.clock.realTime = r.finite64();
    s.clock.frameCount = r.varint();
    s.clock.timeScale = r.finite32();
    const std::uint64_t touches = r.bounded(1024, "held touches");
    // The loop also stops on the first failure, so a damaged file is not read to its full claimed
    // count.
    for (std::uint64_t i = 0; i < touches && r.ok(); ++i) {
        ReplayTouch t;
        t.finger = static_cast<int>(r.bounded(1024, "fingers"));
        t.position.x = r.finite32();
        t.position.y = r.finite32();
        t.phase = r.byte();
        if (t.phase > 4) r.fail("a touch in an unknown phase");
        s.touches.push_back(t);
    }
    const std::uint64_t pending = r.bounded(kMaxEvents, "waiting events");
    for (std::uint64_t i = 0; i < pending && r.ok(); ++i) {
        ReplayEvent e;
        if (readEvent(r, e)) s.pendingInput.push_back(std::move(e));
    }
    s.primaryPosition.x = r.finite32();
    s.primaryPosition.y = r.finite32();
    const std::uint8_t flags = r.byte();
    if (flags > 3) r.fail("unknown input flags");
    s.primaryHeld = flags & 1;
    s.backHeld = flags & 2;
    s.screenWidth = static_cast<int>(r.bounded(100'000, "pixels"));
    s.screenHeight = static_cast<int>(r.bounded(100'000, "pixels"));
    s.today = r.text();
    if (r.ok() && !(std::isfinite(s.clock.scaledTime) && std::isfinite(s.clock.realTime) &&
                    std::isfinite(s.clock.timeScale) && s.clock.timeScale >= 0)) {
        r.fail("its clocks are not numbers");
    }
    const std::uint64_t settings = r.bounded(kMaxEntries, "settings");
    for (std::uint64_t i = 0; i < settings && r.ok(); ++i) {
        std::string path = r.text();
        std::string value = r.text();
        s.settings.emplace_back(std::move(path), std::move(value));
    }
    const std::uint64_t entries = r.bounded(kMaxEntries, "profile values");
    for (std::uint64_t i = 0; i < entries && r.ok(); ++i) {
        ProfileEntry e;
        e.key = r.text();
        const std::uint8_t kind = r.byte();
        if (kind > static_cast<std::uint8_t>(ProfileKind::String)) r.fail("a profile value of an unknown kind");
        e.kind = static_cast<ProfileKind>(kind);
        e.value = r.text();
        s.profile.push_back(std::move(e));
    }
    s.services = r.text();

    const std::uint64_t frames = r.bounded(kMaxFrames, "frames");
    // A frame takes at least one byte, so the body's length bounds how many there can be and a
    // false count cannot reserve more.
    if (r.ok()) replay.frames.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(frames, body)));
    std::int64_t lastTicks = 0;
    for (std::uint64_t i = 0; i < frames && r.ok(); ++i) {
        ReplayFrame f;
        const std::uint64_t head = r.varint();
        const std::uint64_t code = head >> 1;
        if (code) {
            // Undoes the raise by one: a head of 2 is code 1, difference 0, the same ticks as the
            // last counted frame. The first difference counts from 0, and the running count must
            // stay at 1 or more.
            if (!addWithin(lastTicks, code - 1, kMaxTicks) || lastTicks < 1)
                r.fail("a frame of no duration one can play");
            f.dt = static_cast<float>(static_cast<double>(lastTicks) / kTicksPerSecond);
        } else {
            f.dt = r.f32();
        }
        // A raw duration of 0 is accepted; negative, infinite and NaN ones are not.
        if (r.ok() && !(f.dt >= 0 && std::isfinite(f.dt))) r.fail("a frame of no duration one can play");
        if (head & 1u) {
            const std::uint64_t n = r.bounded(kMaxEvents, "events in a frame");
            for (std::uint64_t k = 0; k < n && r.ok(); ++k) {
                ReplayEvent e;
                if (readEvent(r, e)) f.events.push_back(std::move(e));
            }
            // encode sets the event bit only for a frame with events, so an empty list here means
            // damage.
            if (r.ok() && f.events.empty()) r.fail("a frame that says it has events holds none");
        }
        replay.frames.push_back(std::move(f));
    }
    const std::uint64_t points = r.bounded(kMaxFrames, "track points");
    std::int64_t ms = 0, x = 0, y = 0;
    for (std::uint64_t i = 0; i < points && r.ok(); ++i) {
        // Declarators are evaluated left to right, so the three reads follow the order encode
        // wrote them in.
        const std::uint64_t dMs = r.varint(), dX = r.varint(), dY = r.varint();
        if (!addWithin(ms, dMs, kMaxTrackMs) || !addWithin(x, dX, kMaxTrackPlace) || !addWithin(y, dY, kMaxTrackPlace))
            r.fail("a track point out of any run");
        replay.track.push_back(
            {static_cast<float>(static_cast<double>(ms) / 1000),
             {static_cast<float>(static_cast<double>(x) / 100), static_cast<float>(static_cast<double>(y) / 100)}});
    }
    // Bytes left over mean the counts and the content disagree, even though the check sum matched.
    if (r.ok() && !r.atEnd()) r.fail("bytes after the track");
    // The replay built so far may hold zeros read after a failure, so it is dropped whole.
    if (!r.ok()) {
        error = "the replay file is damaged: " + r.why();
        return std::nullopt;
    }
    return replay;
}

bool ReplayFile::save(const Replay& replay, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encode(replay);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails this late shows up in the test
    // below.
    if (out) out.close();
    if (!out) {
        error = "cannot write the replay file '" + path + "'";
        return false;
    }
    return true;
}

std::optional<Replay> ReplayFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay file '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream all;
    // An empty file leaves the text empty, and decode then reports that it is not a replay file.
    all << in.rdbuf();
    return decode(all.str(), error);
}

}  // namespace gloom
