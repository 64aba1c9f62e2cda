// DataDir: where the game keeps its files, and the safe ways to write them.
//   $XDG_DATA_HOME/touchline, default ~/.local/share/touchline, or --data-dir DIR.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

class DataDir {
public:
    // The folder to use: `overrideDir` when given, else $XDG_DATA_HOME/touchline, else
    // $HOME/.local/share/touchline, else ./touchline-data. Does not touch the disk.
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir);

    // Sets the folder of this run and creates it (and its parents) on first use.
    // Returns false, with one log line, when it cannot be created; the game goes on.
    static bool Use(const std::filesystem::path& dir);
    static const std::filesystem::path& Path();  // the folder set by Use
    static std::filesystem::path File(std::string_view name);  // Path() / name
};

// Writes `bytes` to `path` atomically: a temp file in the same folder, fsync, rename over
// the target, fsync of the folder. On failure the previous file is untouched, the temp file
// is removed, and false is returned with the reason in `error` (when given).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// Reads a whole file of at most `maxBytes`; nullopt when missing, unreadable or larger.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace tl
