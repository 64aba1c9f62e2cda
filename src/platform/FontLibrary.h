// FontLibrary: the game's two faces, DejaVu Sans and DejaVu Sans Bold from Debian's
// fonts-dejavu-core, found in the usual font folders and loaded once for the whole run.
// They load without a display: headless runs measure text with them too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tl {

class Font;

enum class FontStyle { REGULAR, BOLD };

class FontLibrary {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kPackage = "fonts-dejavu-core";

    // The start-up check: finds and loads both faces in DefaultSearchDirs(). False, with one
    // message naming the missing file, the folders looked in and the package, when either
    // is missing or broken. Calling it again after success does nothing.
    static bool LoadDefault(std::string* error);
    // The same over the given folders (each searched to a few levels deep).
    static bool LoadFrom(const std::vector<std::filesystem::path>& dirs, std::string* error);

    // $TOUCHLINE_FONT_DIR when set, Debian's folder of the package, then the fontconfig
    // folders: $XDG_DATA_HOME/fonts, ~/.fonts, each $XDG_DATA_DIRS/fonts, /usr/share/fonts,
    // /usr/local/share/fonts.
    static std::vector<std::filesystem::path> DefaultSearchDirs();

    // The face of this style. If nothing was loaded yet the defaults are tried once; when
    // they are missing this is nullptr (and the log says so once): text measures 0 and
    // draws nothing.
    static Font* Get(FontStyle style = FontStyle::REGULAR);
    static bool IsLoaded();
    static void Unload();  // tests
};

}  // namespace tl
