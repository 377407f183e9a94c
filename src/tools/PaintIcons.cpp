// gloomhop-icons: writes the game's icon as PNG files at the sizes desktops use, in the layout of an
// icon theme: gloomhop-icons FOLDER NAME SIZE... makes FOLDER/SIZExSIZE/apps/NAME.png for each size.
// The build runs it; the files are installed under share/icons/hicolor.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/PngFile.h"
#include "tools/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: gloomhop-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "gloomhop-icons: a size is a whole number of pixels from 16 to 1024, got '%s'\n",
                         text.c_str());
            return 2;
        }
        const std::filesystem::path dir = folder / (text + "x" + text) / "apps";
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        const std::filesystem::path file = dir / (name + ".png");
        if (made || !gloom::savePngFile(gloom::AppIcon::paint(size), file.string())) {
            std::fprintf(stderr, "gloomhop-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
