// Fuzz target: the settings file, the dotted-path overrides of the command line, and the HTTP options
// read from them. The input is the file; its last line, when it holds "=", is one override.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string overridePath, overrideValue;
    // Only the text after the last newline can be an override, so an input without a newline is
    // all file. The input "{}", a newline and "http.timeoutSeconds=5" parses "{}" and then sets
    // that path to "5".
    if (const std::size_t lf = text.rfind('\n'); lf != std::string::npos) {
        const std::string last = text.substr(lf + 1);
        if (const std::size_t eq = last.find('='); eq != std::string::npos) {
            overridePath = last.substr(0, eq);
            overrideValue = last.substr(eq + 1);
            // Cut only when an override was found; a last line without "=" stays part of the file.
            text.resize(lf);
        }
    }
    gloom::Log log;
    gloom::Settings settings = gloom::Settings::parse(text, "fuzz", log);
    check(settings.root().is_object(), "settings are an object");
    // A last line such as "=5" is still cut from the file, but its empty path is never set.
    if (!overridePath.empty()) settings.set(overridePath, overrideValue);
    for (const char* path : {"webHost", "http", "http.timeoutSeconds", "gpgs.leaderboard_up", "a.b.c", "", "."}) {
        (void)settings.getString(path, "");
        (void)settings.getInt(path, 0);
        (void)settings.getDouble(path, 0);
        (void)settings.getBool(path, false);
    }
    const gloom::CurlHttpClient::Options options = gloom::CurlHttpClient::optionsFrom(settings, "", &log);
    check(options.maxResponseBytes > 0, "an answer may have some bytes");
    for (const auto& [path, limit] : options.maxResponseBytesByPath) check(limit > 0, "a path's limit is positive");
    gloom::CurlHttpClient client(log, options);
    // Read from the built client, not from the options passed in. A NaN timeout fails here too,
    // since it compares false with everything.
    const double timeout = client.options().timeoutSeconds;
    check(timeout > 0 && timeout <= gloom::CurlHttpClient::kLongestTimeoutSeconds, "the timeout is in range");
    return 0;
}
