// DataDir: which folder is chosen, how it is created, and atomic file writes that leave
// the old file (and no litter) behind when they fail.
#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace tl {
namespace {

using TempFolder = test::TempDir;

// Runs the choice of data folder and the atomic file helpers against the real environment and file
// system. Tests that touch files work in a TempFolder of their own, and ScopedEnv puts changed
// variables back afterwards. Entries lists one folder level, sorted because directory iteration
// has no fixed order, so listings from before and after a write can be compared. What
// WriteFileAtomic writes is read back with ReadWholeFile, whose second argument is the largest
// size accepted.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets (or with nullptr unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; the
    // string literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    // Empty means the variable was not set, which is different from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataDir, ResolvePrefersOverrideThenXdgThenHome) {
    // An override is used as given, while XDG_DATA_HOME and HOME get a subfolder appended. A null
    // pointer unsets the variable and "" sets it to empty; for XDG_DATA_HOME both fall through to
    // HOME.
    const struct {
        const char* name;
        std::optional<std::string> overrideDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"override wins", "/games/tl", "/xdg", "/home/p", "/games/tl"},
        {"empty override is none", "", "/xdg", "/home/p", "/xdg/touchline"},
        {"xdg", std::nullopt, "/xdg", "/home/p", "/xdg/touchline"},
        {"relative xdg is ignored", std::nullopt, "rel/xdg", "/home/p",
         "/home/p/.local/share/touchline"},
        {"empty xdg", std::nullopt, "", "/home/p", "/home/p/.local/share/touchline"},
        {"home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/touchline"},
        {"nothing set", std::nullopt, nullptr, nullptr, "./touchline-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set or unset in each row, so the environment of whoever runs the
        // tests cannot affect the result.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDir::Resolve(c.overrideDir), c.expected);
    }
}

TEST(DataDir, UseCreatesPrivateFoldersAndNamesFilesInThem) {
    TempFolder tmp;
    const fs::path dir = tmp / "a" / "b" / "touchline";
    // None of the three levels exists yet, so Use has to create the parents too.
    ASSERT_TRUE(DataDir::Use(dir));
    EXPECT_EQ(DataDir::Path(), dir);
    EXPECT_EQ(DataDir::File("settings.db"), dir / "settings.db");
    for (const fs::path& made : {tmp / "a", tmp / "a" / "b", dir}) {
        SCOPED_TRACE(made.string());
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask drops the file type bits, leaving owner-only access, which is required of the
        // parents as well as the last folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EXPECT_TRUE(DataDir::Use(dir));  // already there
}

TEST(DataDir, UseReportsAFolderThatCannotBeMade) {
    TempFolder tmp;
    // A regular file in the place of a parent folder makes creation fail whatever the user's
    // permissions, even for root.
    ASSERT_TRUE(WriteFileAtomic(tmp / "blocker", "a file, not a folder"));
    const fs::path dir = tmp / "blocker" / "touchline";
    Log::StartCapture();
    EXPECT_FALSE(DataDir::Use(dir));
    const std::string log = Log::StopCapture();
    // One newline means the failure was logged as a single line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The path is remembered even though the folder could not be made.
    EXPECT_EQ(DataDir::Path(), dir);
}

TEST(WriteFileAtomic, WritesAndReplaces) {
    TempFolder tmp;
    const fs::path file = tmp / "save.json";
    const std::string first = "{\"coins\": 1}";
    // The explicit length of 13 (6 + 1 + 5 + 1) keeps the zero byte and what follows it; without
    // it the string would end after "binary".
    const std::string second = std::string("binary\0bytes\xFF", 13) + std::string(200000, 'z');
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, first, &error)) << error;
    EXPECT_EQ(ReadWholeFile(file, 1 << 20), first);
    ASSERT_TRUE(WriteFileAtomic(file, second, &error)) << error;
    EXPECT_EQ(ReadWholeFile(file, 1 << 20), second);
    ASSERT_TRUE(WriteFileAtomic(file, "", &error)) << error;
    EXPECT_EQ(ReadWholeFile(file, 1 << 20), "");
    // A single entry after three writes shows that no temporary file was left beside the target.
    EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{"save.json"});
}

TEST(WriteFileAtomic, FailureKeepsTheOldFileAndLeavesNoTempFile) {
    const struct {
        const char* name;
        const char* target;       // inside the temp folder
        bool targetIsFolder;      // the rename over it must fail
        bool smallFileSizeLimit;  // the write itself fails part way
    } cases[] = {
        {"folder missing", "missing/save.json", false, false},
        {"target is a folder", "save.json", true, false},
        {"write fails part way", "save.json", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path target = tmp.path() / c.target;
        const std::string old = "old contents";
        if (c.targetIsFolder) {
            ASSERT_TRUE(fs::create_directory(target));
            // A file cannot be renamed over a folder. The file inside lets the test check later
            // that the folder's contents survived.
            ASSERT_TRUE(WriteFileAtomic(target / "inside", old));
        } else if (fs::exists(target.parent_path())) {
            ASSERT_TRUE(WriteFileAtomic(target, old));
        }
        // Taken after the set-up, so any later difference comes from the failed write.
        const std::vector<std::string> before = Entries(tmp.path());
        // 1 MiB is 16 times the 64 KiB limit, so the write starts well and then fails.
        const std::string bytes(1 << 20, 'n');

        if (c.smallFileSizeLimit) {
            // In a child: with files limited to 64 KiB the write fails with EFBIG.
            std::fflush(nullptr);
            // The size limit and signal setting apply to a whole process, so a child takes them on
            // and the other tests stay unaffected.
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // SIGXFSZ would by default kill the child before the write could return an error, so
            // it is ignored. The child leaves through _exit, which skips destructors and exit
            // handlers that belong to the parent's run.
            if (pid == 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{64 * 1024, 64 * 1024};
                std::string error;
                // Exit code 0 needs all three: the limit was set, the write failed and an error
                // text was given.
                const bool ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                                !WriteFileAtomic(target, bytes, &error) && !error.empty();
                ::_exit(ok ? 0 : 1);
            }
            int status = 0;
            // The child must have finished before the folder is inspected below.
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            std::string error;
            EXPECT_FALSE(WriteFileAtomic(target, bytes, &error));
            EXPECT_FALSE(error.empty());
        }

        // Equal listings rule out a leftover temporary file, and also a "missing" folder created
        // along the way. They show names only, so the old contents are read separately.
        EXPECT_EQ(Entries(tmp.path()), before);
        if (c.targetIsFolder) {
            EXPECT_EQ(ReadWholeFile(target / "inside", 1024), old);
        } else if (fs::exists(target.parent_path())) {
            EXPECT_EQ(ReadWholeFile(target, 1024), old);
        }
    }
}

TEST(ReadWholeFile, ReadsUpToTheLimit) {
    TempFolder tmp;
    const fs::path file = tmp / "ten";
    ASSERT_TRUE(WriteFileAtomic(file, "0123456789"));
    ASSERT_TRUE(WriteFileAtomic(tmp / "empty", ""));
    const struct {
        const char* name;
        fs::path path;
        // The limit is inclusive: ten bytes pass with 10, but with 9 the result is nullopt and not
        // a shortened text.
        size_t maxBytes;
        std::optional<std::string> expected;
    } cases[] = {
        {"whole file", file, 10, "0123456789"},
        {"one byte over", file, 9, std::nullopt},
        {"empty file", tmp / "empty", 0, ""},
        {"missing", tmp / "missing", 100, std::nullopt},
        {"folder", tmp.path(), 1 << 20, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing optionals keeps an empty file, which gives "", apart from a failed read, which
        // gives nullopt.
        EXPECT_EQ(ReadWholeFile(c.path, c.maxBytes), c.expected);
    }
}

}  // namespace
}  // namespace tl
