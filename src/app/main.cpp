// gloomhop: the game in a window, or headless with --headless.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"

// Gives 2 for a bad command line, 0 after the help or version text, and otherwise the exit code of
// the runner it chose.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gloom::ParseResult parsed = gloom::parseCommandLine(args);
    // An error comes before help, and help before version, when several apply.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gloomhop: %s\n", parsed.error.c_str());
        return 2;
    }
    gloom::RunOptions options = parsed.options;
    if (options.help) {
        std::fputs(gloom::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(gloom::versionText().c_str(), stdout);
        return 0;
    }
    // Looked up only now, so help and version do not depend on the assets.
    options.assetsDir = gloom::findAssetsDir(options.assetsDir, argc > 0 ? argv[0] : "").string();
    return options.headless ? gloom::runHeadless(options, std::cout, std::cerr) : gloom::runWindowed(options);
}
