/*
 * Turns the argument list into RunOptions, or stops at the first bad argument with a reason. One
 * pass reads the arguments, taking values through small parsers that accept a text only when all
 * of it is used. Rules that span several options are checked after the pass, so the order of
 * --frames, --seconds and --dt does not matter. frameBudget later derives the step count from the
 * same options and relies on the limit enforced there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/services/Calendar.h"

namespace gloom {

namespace {

// Accepts only a finite number that fills the whole text: "1.5s" stops before the end and fails,
// and "inf" or "nan" is read but refused by isfinite. out may already be overwritten when this
// returns false, so callers must not use it then.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A number that does not fit Int is refused rather than wrapped. "12x" returns false too, though
// out then already holds 12.
template <class Int>
bool parseInt(const std::string& text, Int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "T@REST" -> time and rest.
bool splitAt(const std::string& text, double& time, std::string& rest) {
    // Splits at the first "@", so the rest may hold more of them: "2@a@b" gives time 2 and rest
    // "a@b".
    auto at = text.find('@');
    if (at == std::string::npos) return false;
    rest = text.substr(at + 1);
    return parseDouble(text.substr(0, at), time) && time >= 0 && !rest.empty();
}

}  // namespace

// An explicit frame count wins; otherwise one second at a dt of 0.3 is 3.33 frames and rounds to
// 3. The rounding needs a quotient that fits a long long, which parseCommandLine ensures through
// kMaxFrames.
long long frameBudget(const RunOptions& o) {
    if (o.frames) return *o.frames;
    return static_cast<long long>(std::llround(o.seconds.value_or(10.0) / o.dt));
}

std::string usageText() {
    return "usage: gloomhop [--headless] [--scene NAME] [--seed N] [--frames N | --seconds S] [--dt S]\n"
           "                [--screen WxH] [--profile PATH] [--set KEY=int:V|float:V|string:V]...\n"
           "                [--setting PATH=VALUE]... [--tap T@X,Y]... [--back T]... [--press T@NAME]...\n"
           "                [--screenshot T@PATH]... [--report] [--trace FILE] [--autoplay] [--assets DIR]\n"
           "                [--date YYYY-MM-DD] [--record FILE] [--replay FILE]\n"
           "       gloomhop --version\n";
}

std::string versionText() {
    return std::string("gloomhop ") + GLOOMHOP_VERSION + "\n";
}

// A repeated single-value option keeps its last value, while --set, --setting, --tap, --back,
// --press and --screenshot add up in the order given. On an error the options hold whatever was
// read so far, so the caller must look at error first.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    RunOptions& o = result.options;
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" names a scene
        // "--headless". Advancing i keeps the loop from reading the value as an option. At the end
        // of the list out is left alone, which is why messages can show ''.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--seed") {
            if (!value(v) || !parseInt(v, o.seed)) return fail("--seed needs a whole number, got '" + v + "'");
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !parseInt(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, got '" + v + "'");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseDouble(v, s) || s < 0)
                return fail("--seconds needs a duration in seconds, got '" + v + "'");
            o.seconds = s;
        } else if (a == "--dt") {
            // Zero is refused because the frame count divides by dt.
            if (!value(v) || !parseDouble(v, o.dt) || o.dt <= 0 || o.dt > 1)
                return fail("--dt needs a frame duration between 0 and 1 seconds, got '" + v + "'");
        } else if (a == "--screen") {
            if (!value(v)) return fail("--screen needs WxH");
            auto x = v.find('x');
            // Splits at the first "x"; "10x20x30" fails because "20x30" is not a whole number.
            if (x == std::string::npos || !parseInt(v.substr(0, x), o.screenWidth) ||
                !parseInt(v.substr(x + 1), o.screenHeight) || o.screenWidth < 16 || o.screenHeight < 16 ||
                o.screenWidth > 8192 || o.screenHeight > 8192)
                return fail("--screen needs WxH in pixels (16 to 8192), got '" + v + "'");
        } else if (a == "--profile") {
            if (!value(o.profilePath) || o.profilePath.empty()) return fail("--profile needs a file path");
        } else if (a == "--date") {
            if (!value(o.today) || !Calendar::isDate(o.today))
                return fail("--date needs a day as YYYY-MM-DD, got '" + o.today + "'");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs KEY=int:V, KEY=float:V or KEY=string:V");
            auto eq = v.find('=');
            // The colon is looked for only after the "=", so a key may hold colons and a value may
            // hold both signs: "a:b=string:c=d:e" gives key "a:b", kind "string" and value
            // "c=d:e".
            auto colon = eq == std::string::npos ? std::string::npos : v.find(':', eq);
            if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
                return fail("--set needs KEY=int:V, KEY=float:V or KEY=string:V, got '" + v + "'");
            ProfileSetting s;
            s.key = v.substr(0, eq);
            std::string kind = v.substr(eq + 1, colon - eq - 1);
            s.value = v.substr(colon + 1);
            if (kind == "int") {
                // The number is checked here but stored as text. GameRuntime converts it with
                // std::stoi, or std::stof for a float, and those throw on text they cannot
                // convert.
                if (!profileSettingInt(s.value))
                    return fail("--set " + s.key + ": '" + s.value + "' is not a 32-bit integer");
                s.kind = ProfileSetting::Kind::Int;
            } else if (kind == "float") {
                if (!profileSettingFloat(s.value))
                    return fail("--set " + s.key + ": '" + s.value +
                                "' is not a number in the float range (up to 3.4e38)");
                s.kind = ProfileSetting::Kind::Float;
            } else if (kind == "string") {
                s.kind = ProfileSetting::Kind::String;
            } else {
                return fail("--set " + s.key + ": the kind must be int, float or string, got '" + kind + "'");
            }
            o.profileSettings.push_back(std::move(s));
        } else if (a == "--setting") {
            // front() needs a non-empty text, which the successful search for "=" before it
            // guarantees. The value after the "=" may be empty.
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
                return fail("--setting needs PATH=VALUE");
            auto eq = v.find('=');
            o.settingOverrides.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--tap") {
            std::string rest;
            ScriptedTap t;
            if (!value(v) || !splitAt(v, t.time, rest)) return fail("--tap needs T@X,Y, got '" + v + "'");
            auto comma = rest.find(',');
            double x = 0, y = 0;
            if (comma == std::string::npos || !parseDouble(rest.substr(0, comma), x) ||
                !parseDouble(rest.substr(comma + 1), y))
                return fail("--tap needs T@X,Y, got '" + v + "'");
            t.x = static_cast<float>(x);
            t.y = static_cast<float>(y);
            o.taps.push_back(t);
        } else if (a == "--back") {
            double t = 0;
            if (!value(v) || !parseDouble(v, t) || t < 0)
                return fail("--back needs a time in seconds, got '" + v + "'");
            o.backPresses.push_back(t);
        } else if (a == "--press") {
            ScriptedPress p;
            if (!value(v) || !splitAt(v, p.time, p.objectName)) return fail("--press needs T@NAME, got '" + v + "'");
            o.presses.push_back(std::move(p));
        } else if (a == "--screenshot") {
            ScriptedShot s;
            if (!value(v) || !splitAt(v, s.time, s.path)) return fail("--screenshot needs T@PATH, got '" + v + "'");
            o.screenshots.push_back(std::move(s));
        } else if (a == "--trace") {
            if (!value(o.traceFile) || o.traceFile.empty()) return fail("--trace needs a file path");
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file path");
        } else if (a == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return fail("--replay needs a replay file");
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (o.frames && o.seconds) return fail("give either --frames or --seconds, not both");
    // Compared before rounding: a duration of 1e308 seconds is no number of frames at all.
    const double frames = o.frames ? static_cast<double>(*o.frames) : o.seconds.value_or(10.0) / o.dt;
    // Also catches a quotient that overflows: 1e308 seconds at a dt of 0.001 divides to infinity,
    // which is still greater than the limit.
    if (frames > static_cast<double>(kMaxFrames))
        return fail("a run takes at most " + std::to_string(kMaxFrames) +
                    " frames; --frames, or --seconds over --dt, asks for more");
    return result;
}

}  // namespace gloom
