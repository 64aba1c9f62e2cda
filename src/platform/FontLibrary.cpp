// FontLibrary: locating and loading the DejaVu faces.
#include "platform/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/Font.h"
#include "platform/Log.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Finds the two font files on disk and keeps one loaded pair in shared state for the whole
// program. A load walks the folders in order, takes the first file of the right name and stores
// the pair only when both faces were read. Asking for a face loads the defaults on demand, at most
// once until the state is reset. Returned pointers belong to that state and end with an unload or
// a new load.
constexpr int kSearchDepth = 4;  // /usr/share/fonts/truetype/dejavu is two below its root

struct Faces {
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
    bool triedDefault = false;
};

Faces& State() {
    static Faces faces;
    return faces;
}

// Depth-limited walk: font trees are shallow, and a symlink loop must not hang start-up.
fs::path FindIn(const fs::path& dir, const std::string& file, int depth) {
    std::error_code ec;
    const fs::path direct = dir / file;
    // The error_code overloads keep a missing or unreadable folder from throwing; it just yields
    // no match.
    if (fs::is_regular_file(direct, ec)) return direct;
    if (depth <= 0) return {};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            fs::path found = FindIn(it->path(), file, depth - 1);
            if (!found.empty()) return found;
        }
    }
    return {};
}

std::string JoinDirs(const std::vector<fs::path>& dirs) {
    std::string out;
    for (const fs::path& d : dirs) {
        if (!out.empty()) out += ", ";
        out += d.string();
    }
    return out.empty() ? "no folders" : out;
}

std::unique_ptr<Font> LoadFace(const std::vector<fs::path>& dirs, const std::string& file,
                               std::string* error) {
    for (const fs::path& dir : dirs) {
        const fs::path path = FindIn(dir, file, kSearchDepth);
        if (path.empty()) continue;
        std::string why;
        auto font = Font::FromFile(path, &why);
        // A file that is found but unusable ends the search: later folders are not tried, and the
        // message names the broken file.
        if (!font) {
            if (error) {
                *error = "font " + path.string() + " cannot be used (" + why +
                         "); reinstall the Debian package " + FontLibrary::kPackage;
            }
            return nullptr;
        }
        return font;
    }
    if (error) {
        *error = "font " + file + " not found (looked in " + JoinDirs(dirs) +
                 "); install the Debian package " + FontLibrary::kPackage;
    }
    return nullptr;
}

}  // namespace

std::vector<fs::path> FontLibrary::DefaultSearchDirs() {
    std::vector<fs::path> dirs;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (!env("TOUCHLINE_FONT_DIR").empty()) dirs.emplace_back(env("TOUCHLINE_FONT_DIR"));
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    const std::string home = env("HOME");
    const std::string dataHome = env("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        dirs.emplace_back(fs::path(dataHome) / "fonts");
    } else if (!home.empty()) {
        // Used only when XDG_DATA_HOME is unset or empty, as the standard's default for it.
        dirs.emplace_back(fs::path(home) / ".local/share/fonts");
    }
    if (!home.empty()) dirs.emplace_back(fs::path(home) / ".fonts");
    std::string dataDirs = env("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    // Splits at colons and skips empty parts: "/a::/b" gives /a/fonts, then nothing for start 3,
    // then /b/fonts. At the last part find returns npos, which min turns into the length, so start
    // ends one past it and the loop stops.
    for (size_t start = 0; start <= dataDirs.size();) {
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) dirs.emplace_back(fs::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    dirs.emplace_back("/usr/share/fonts");
    dirs.emplace_back("/usr/local/share/fonts");
    return dirs;
}

bool FontLibrary::LoadDefault(std::string* error) {
    if (IsLoaded()) return true;
    // Set before loading, so a failure also counts and Get does not search the disk again on each
    // call.
    State().triedDefault = true;
    return LoadFrom(DefaultSearchDirs(), error);
}

bool FontLibrary::LoadFrom(const std::vector<fs::path>& dirs, std::string* error) {
    auto regular = LoadFace(dirs, kRegularFile, error);
    if (!regular) return false;
    auto bold = LoadFace(dirs, kBoldFile, error);
    if (!bold) return false;
    // Reached only with both faces in hand, so a failed load leaves the earlier pair as it was.
    State().regular = std::move(regular);
    State().bold = std::move(bold);
    return true;
}

Font* FontLibrary::Get(FontStyle style) {
    Faces& s = State();
    if (!s.regular && !s.triedDefault) {
        std::string why;
        if (!LoadDefault(&why)) Log::Error("ui: " + why + "; text is not shown");
    }
    return style == FontStyle::BOLD ? s.bold.get() : s.regular.get();
}

bool FontLibrary::IsLoaded() {
    return State().regular && State().bold;
}

void FontLibrary::Unload() {
    Faces& s = State();
    s.regular.reset();
    s.bold.reset();
    // Lets the next Get try the defaults again.
    s.triedDefault = false;
}

}  // namespace tl
