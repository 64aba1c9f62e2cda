// DataDir: the folder of this run, and file writes that a crash or power cut cannot leave
// half done. Plain POSIX so every step and its failure is visible.
#include "platform/DataDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace tl {
namespace {

std::filesystem::path& CurrentDir() {
    static std::filesystem::path dir;
    return dir;
}

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// mkdir -p with mode 0700 for every folder it creates; existing folders keep their mode.
bool MakeFolders(const std::filesystem::path& dir, std::string* error) {
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : dir) {
        prefix /= part;
        if (part.empty()) continue;  // the trailing element of "a/b/"
        if (::mkdir(prefix.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        *error = err == EEXIST ? prefix.string() + " exists and is not a folder"
                               : "mkdir " + prefix.string() + ": " + ErrnoText(err);
        return false;
    }
    return true;
}

// Writes every byte, going on after short writes and interrupted calls.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

int OpenRetrying(const char* path, int flags) {
    int fd;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::filesystem::path DataDir::Resolve(const std::optional<std::string>& overrideDir) {
    if (overrideDir && !overrideDir->empty()) return *overrideDir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "touchline";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / "touchline";
    }
    return std::filesystem::path(".") / "touchline-data";
}

bool DataDir::Use(const std::filesystem::path& dir) {
    // Set even when creating fails: files then fail to open inside it (and say so) rather
    // than landing somewhere unexpected such as the working folder.
    CurrentDir() = dir;
    std::string error;
    if (MakeFolders(dir, &error)) return true;
    Log::Warning("data folder: cannot create " + dir.string() + " (" + error +
                 "); the game runs without saving");
    return false;
}

const std::filesystem::path& DataDir::Path() {
    return CurrentDir();
}

std::filesystem::path DataDir::File(std::string_view name) {
    return CurrentDir() / name;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const std::filesystem::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        return fail("not a file name: " + path.string());
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    // The temp file is in the target's folder so the rename never crosses file systems.
    std::string temp = (folder / ("." + name.string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail("cannot create a temporary file in " + folder.string() + ": " +
                    ErrnoText(errno));
    }
    std::string failure;
    int err = WriteAll(fd, bytes);
    if (err != 0) {
        failure = "write " + temp;
    } else if ((err = SyncFd(fd)) != 0) {
        failure = "fsync " + temp;
    }
    // Linux closes the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR && failure.empty()) {
        err = errno;
        failure = "close " + temp;
    }
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        failure = "rename " + temp + " to " + path.string();
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return fail(failure + ": " + ErrnoText(err));
    }

    // The new file is in place. Syncing the folder makes the rename itself durable; if
    // that fails the write still happened, so it is reported but not undone.
    const int dirFd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    err = dirFd < 0 ? errno : SyncFd(dirFd);
    if (dirFd >= 0) ::close(dirFd);
    if (err != 0 && err != EINVAL) {  // EINVAL: the file system cannot sync folders
        Log::Warning("data folder: cannot sync " + folder.string() + " after writing " +
                     path.string() + " (" + ErrnoText(err) + ")");
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    // O_NONBLOCK so a FIFO in place of the file cannot hang the game; regular files ignore it.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> result;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<uintmax_t>(st.st_size) <= maxBytes) {
        std::string bytes;
        bytes.reserve(static_cast<size_t>(st.st_size));
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) {
                result = std::move(bytes);
                break;
            }
            // An error, or the file grew past the limit while being read.
            if (got < 0 || static_cast<size_t>(got) > maxBytes - bytes.size()) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace tl
