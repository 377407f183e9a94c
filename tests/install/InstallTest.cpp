// Installs the build into a fresh temporary prefix, as a player's `cmake --install` would, and runs
// the installed game from a folder outside the source tree; also builds the Debian package.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunProgram.h"
#include "frontend/LanguageCatalogue.h"
#include "frontend/LanguageManager.h"

namespace gloom {
namespace {

namespace fs = std::filesystem;

// Set by the build. The desktop entry, the metadata and the icons all carry this name, so the
// tests build their paths from it.
const std::string kAppId = GLOOMHOP_APP_ID;

// mkdtemp creates the folder and overwrites the six X in place, so the pattern must be a writable
// string. On failure the path is empty, which callers check before using it.
fs::path makeTempFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed
// expectation and not as an exception.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The width and height a PNG file's header gives, or 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    // The first 24 bytes are enough: an 8-byte signature, the first chunk's 4-byte length and its
    // name IHDR at 12, then the width at 16 and the height at 20, 4 bytes each.
    const std::string head = readFile(file).substr(0, 24);
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || head.compare(12, 4, "IHDR") != 0) return {};
    // Reads four bytes with the highest first: 0, 0, 1, 0 gives 0, 0, 1 and then 1 * 256 + 0 =
    // 256. The cast keeps bytes above 127 from counting as negative where char is signed.
    auto number = [&](std::size_t at) {
        int n = 0;
        for (std::size_t k = 0; k < 4; ++k) n = n * 256 + static_cast<unsigned char>(head[at + k]);
        return n;
    };
    return {number(16), number(20)};
}

std::vector<int> iconSizes() {
    std::vector<int> sizes;
    std::istringstream list(GLOOMHOP_ICON_SIZES);
    // Reads numbers separated by spaces until none is left or something else follows.
    for (int size; list >> size;) sizes.push_back(size);
    return sizes;
}

// One install for the whole program, into a prefix removed at the end; a work folder elsewhere.
class Installed : public ::testing::Test {
public:
    // Runs once before the first test of the suite, because installing for each test would be slow
    // and add nothing. The result is only stored here and is judged in SetUp.
    static void SetUpTestSuite() {
        prefix_ = makeTempFolder("gloomhop-prefix");
        outside_ = makeTempFolder("gloomhop-player");
        ASSERT_FALSE(prefix_.empty() || outside_.empty());
        install_ =
            test::runProgram({CMAKE_COMMAND, "--install", GLOOMHOP_BUILD_DIR, "--prefix", prefix_.string()}, outside_);
    }
    static void TearDownTestSuite() {
        // With an error code the removal reports failure without throwing, so a leftover file
        // cannot disturb the end of the run.
        std::error_code ec;
        fs::remove_all(prefix_, ec);
        fs::remove_all(outside_, ec);
    }

protected:
    // A failed install fails each test here with the installer's output, and the test's body is
    // then not run.
    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.output; }
    static const fs::path& prefix() { return prefix_; }
    static const fs::path& outside() { return outside_; }
    static fs::path share() { return prefix_ / "share"; }
    static fs::path assets() { return share() / "gloomhop" / "assets"; }
    // Takes the arguments by value so that the path of the installed program can be put in front
    // of them.
    static test::ProgramResult play(std::vector<std::string> args) {
        args.insert(args.begin(), (prefix_ / "bin" / "gloomhop").string());
        return test::runProgram(args, outside_);
    }

private:
    // Static because GoogleTest makes a new fixture object for each test, while the install is
    // shared by them all.
    static inline fs::path prefix_, outside_;
    static inline test::ProgramResult install_;
};

TEST_F(Installed, EveryFileIsInItsStandardPlace) {
    std::vector<fs::path> files = {
        prefix() / "bin" / "gloomhop",
        assets() / "settings.json",
        assets() / "Environments.txt",
        assets() / "Quests.json",
        share() / "applications" / (kAppId + ".desktop"),
        share() / "metainfo" / (kAppId + ".metainfo.xml"),
    };
    for (const LanguageInfo& language : LanguageCatalogue::all())
        files.push_back(assets() / "Languages" / (language.code + ".txt"));
    for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(file)) << file;
    // Being a regular file is not enough for the game itself, as its owner must also be allowed to
    // run it.
    EXPECT_NE(fs::status(prefix() / "bin" / "gloomhop").permissions() & fs::perms::owner_exec, fs::perms::none);
    for (int size : iconSizes()) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = share() / "icons" / "hicolor" / square / "apps" / (kAppId + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(Installed, DesktopEntryAndMetadataAreValidAndNameTheInstalledFiles) {
    const fs::path desktop = share() / "applications" / (kAppId + ".desktop");
    const fs::path metainfo = share() / "metainfo" / (kAppId + ".metainfo.xml");
    const std::string entry = readFile(desktop);
    // The line breaks on both sides make this match the whole line, so an Exec with a path or with
    // arguments would fail.
    EXPECT_NE(entry.find("\nExec=gloomhop\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos);
    const std::string meta = readFile(metainfo);
    EXPECT_NE(meta.find("<id>" + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(meta.find(">" + kAppId + ".desktop</launchable>"), std::string::npos);
    // The newest release, listed first, is the version the program says it is.
    const std::size_t release = meta.find("<release version=\"");
    ASSERT_NE(release, std::string::npos);
    // The text searched for is 18 characters long, so the version starts at release + 18 and runs
    // up to the next quotation mark.
    EXPECT_EQ(meta.substr(release + 18, meta.find('"', release + 18) - release - 18), GLOOMHOP_VERSION);

    // The checks above need no outside tools and have already run, so skipping here gives up only
    // the two validators.
    if (std::string(DESKTOP_FILE_VALIDATE).empty() || std::string(APPSTREAMCLI).empty())
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
    const test::ProgramResult desktopCheck = test::runProgram({DESKTOP_FILE_VALIDATE, desktop.string()}, outside());
    EXPECT_EQ(desktopCheck.exitCode, 0) << desktopCheck.output;
    // Validation stays off the network, so the result does not depend on a connection.
    const test::ProgramResult metaCheck =
        test::runProgram({APPSTREAMCLI, "validate", "--no-net", metainfo.string()}, outside());
    EXPECT_EQ(metaCheck.exitCode, 0) << metaCheck.output;
}

TEST_F(Installed, SaysItsVersion) {
    const test::ProgramResult version = play({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("gloomhop ") + GLOOMHOP_VERSION + "\n");
}

TEST_F(Installed, PlaysHeadlessWithItsOwnAssets) {
    // A line of the installed German table only: the run shows it when it reads the installed files.
    const fs::path german = assets() / "Languages" / "de.txt";
    std::vector<std::string> lines = LanguageManager::split(readFile(german));
    // Index 4 is replaced next, so at least five lines are needed.
    ASSERT_GT(lines.size(), 4u);
    lines[4] = "Tipp aus dem installierten Spiel";
    std::string table;
    for (std::size_t i = 0; i < lines.size(); ++i) table += (i ? "\n" : "") + lines[i];
    // This changes the install that the whole suite shares. The other tests only ask whether the
    // table exists, so their order does not matter, but a new test that reads German text would
    // see this line.
    writeFile(german, table);

    const test::ProgramResult run =
        play({"--headless", "--autoplay", "--seconds", "3", "--report", "--setting", "language=de"});
    ASSERT_EQ(run.exitCode, 0);
    // Parsing is told not to throw. Output that is not JSON gives a value that is no object, so
    // the next check fails and prints its beginning.
    const nlohmann::json report = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.output.substr(0, 500);
    EXPECT_EQ(report["scene"], "gameE0");
    EXPECT_TRUE(report.contains("autoplay"));
    bool shown = false;
    // One text equal to the new line is enough, whichever label carries it.
    for (const auto& [name, text] : report["texts"].items()) shown |= text == lines[4];
    EXPECT_TRUE(shown) << report["texts"].dump();
    // Any log line with the word "missing" fails the run, so an asset the install left out is
    // noticed even if the game plays on.
    for (const auto& line : report["log"])
        EXPECT_EQ(line.get<std::string>().find("missing"), std::string::npos) << line;
    EXPECT_EQ(report["profile"][LanguageManager::kProfileKey], "en");  // the setting is for this launch only
}

// Packs straight from the build folder into a folder of its own, so it does not depend on the
// install made for the suite above.
TEST(DebianPackage, HoldsTheInstalledFilesAndTheirDependencies) {
    const fs::path folder = makeTempFolder("gloomhop-deb");
    ASSERT_FALSE(folder.empty());
    const test::ProgramResult pack =
        test::runProgram({CPACK_COMMAND, "-G", "DEB", "--config",
                          std::string(GLOOMHOP_BUILD_DIR) + "/CPackConfig.cmake", "-B", folder.string()},
                         folder);
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    fs::path deb;
    // The full file name is not known beforehand, so the package is found by its extension. If
    // there is none, the path stays empty and the name check below fails with the packer's output.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".deb") deb = entry.path();
    }
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the name begins with the program and its version.
    EXPECT_EQ(deb.filename().string().rfind(std::string("gloomhop_") + GLOOMHOP_VERSION + "_", 0), 0u) << pack.output;
    if (std::string(DPKG_DEB).empty()) GTEST_SKIP() << "dpkg-deb is not installed";
    const test::ProgramResult fields = test::runProgram({DPKG_DEB, "--field", deb.string()}, folder);
    EXPECT_NE(fields.output.find("Package: gloomhop\n"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find(std::string("Version: ") + GLOOMHOP_VERSION + "\n"), std::string::npos);
    for (const char* dependency : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0", "fonts-dejavu-core"})
        EXPECT_NE(fields.output.find(dependency), std::string::npos) << dependency;
    const test::ProgramResult contents = test::runProgram({DPKG_DEB, "--contents", deb.string()}, folder);
    // A sample of the contents: one language and one icon size stand for the rest. In the package
    // the files lie under /usr, and not under the temporary prefix of the suite above.
    const std::vector<std::string> packaged = {
        "./usr/bin/gloomhop",
        "./usr/share/gloomhop/assets/Languages/pt.txt",
        "./usr/share/applications/" + kAppId + ".desktop",
        "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "./usr/share/icons/hicolor/256x256/apps/" + kAppId + ".png",
    };
    // The line break after the name requires the path to end there, so a longer name that begins
    // the same way does not count.
    for (const std::string& file : packaged) EXPECT_NE(contents.output.find(file + "\n"), std::string::npos) << file;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace gloom
