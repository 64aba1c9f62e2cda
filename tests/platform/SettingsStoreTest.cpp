// SettingsStore against real files: values and their types, what survives a reopen or a
// killed process, and what happens when the file or the disk is bad.
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace tl {

// Gives the tests two ways to reach a settings file behind an open store's back: running raw SQL
// on it, and holding its write lock from another process.
struct SettingsStoreTestAccess {
    static bool Exec(const fs::path& file, const char* sql) {
        return SettingsStore::ExecRaw(file, sql);
    }
    // Signals with a byte on readyFd once the lock is held, then keeps it until a byte arrives on
    // releaseFd. LockHolder below is built on that exchange.
    static bool HoldWriteLock(const fs::path& file, int readyFd, int releaseFd) {
        return SettingsStore::HoldWriteLock(file, readyFd, releaseFd);
    }
};

namespace {

using TempFolder = test::TempDir;

// Runs `body` in a forked child and returns its exit code, or 128 + signal. gtest cannot
// report from the child, so the body prints what failed and returns non-zero.
int ExitCodeOfChild(const std::function<int()>& body) {
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays in place when the body throws, which sets an exception apart from the 0 or 1 that
        // ChildChecks returns.
        int code = 120;
        try {
            code = body();
        } catch (...) {
        }
        // _exit does not flush stdio, so the messages of failed checks would be lost without this.
        // It also skips exit handlers and destructors, which belong to the parent's test run.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, in which case it is simply
    // repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Checks inside a child process: each failure is printed; any failure fails the exit code.
class ChildChecks {
public:
    void operator()(bool ok, const char* what) {
        if (ok) return;
        std::fprintf(stderr, "check failed in child: %s\n", what);
        ++failures_;
    }
    int ExitCode() const { return failures_ == 0 ? 0 : 1; }

private:
    int failures_ = 0;
};
// A macro because # turns the condition into its source text, which then serves as the failure
// message.
#define CHILD_CHECK(checks, condition) checks((condition), #condition)

int LineCount(const std::string& text) {
    // Counts newline characters, so a last line without one does not count. Log tests rely on each
    // message ending in exactly one.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string Bytes(const fs::path& file) {
    // A failed read gives an empty string, so a missing file and an empty one look the same to the
    // caller.
    return ReadWholeFile(file, 64 << 20).value_or("");
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // A fatal assertion leaves only this helper. The calling test is marked as failed but goes on.
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
}

// Defaults chosen to differ from every stored value below.
constexpr int32_t kIntDefault = -77;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "(default)";

// Every typed read of `key` against what it should hold: `expected`, or nothing.
void ExpectHolds(const SettingsStore& store, const std::string& key,
                 const std::optional<SettingsStore::Value>& expected) {
    // get_if gives null when the value has another type, so at most one of these three pointers is
    // set. A stored 0.25f must read as 0.25 through GetFloat, but as -77 through GetInt and
    // "(default)" through GetString: the store does not convert between types.
    const auto* i = expected ? std::get_if<int32_t>(&*expected) : nullptr;
    const auto* f = expected ? std::get_if<float>(&*expected) : nullptr;
    const auto* s = expected ? std::get_if<std::string>(&*expected) : nullptr;
    EXPECT_EQ(store.HasKey(key), expected.has_value());
    EXPECT_EQ(store.GetInt(key, kIntDefault), i ? *i : kIntDefault);
    EXPECT_EQ(store.GetFloat(key, kFloatDefault), f ? *f : kFloatDefault);
    EXPECT_EQ(store.GetString(key, kStringDefault), s ? *s : std::string(kStringDefault));
}

// The name is only a label for failure messages; the store sees just the key and the value.
struct ValueCase {
    const char* name;
    std::string key;
    SettingsStore::Value value;
};

// The keys must differ from each other, because all cases go into one file. The 64 KiB string is
// the longest that is stored; one byte more is covered by the test for unstorable values.
std::vector<ValueCase> ValueCases() {
    return {
        {"int", "coins", int32_t{1234}},
        {"int min", "lowest", std::numeric_limits<int32_t>::min()},
        {"int max", "highest", std::numeric_limits<int32_t>::max()},
        {"float", "volume", 0.25f},
        {"float denormal", "tiny", std::numeric_limits<float>::denorm_min()},
        {"float lowest", "far", -FLT_MAX},
        {"float negative zero", "nz", -0.0f},
        {"string", "name", std::string("Ada Lovelace")},
        {"empty string", "nickname", std::string()},
        {"unicode string", "crest", std::string("Zo\xC3\xAB \xE2\x9A\xBD \xE6\x97\xA5")},
        {"string with NUL", "raw", std::string("a\0b", 3)},
        {"64 KiB string", "long", std::string(64 * 1024, 'x')},
        {"SQL in value", "motto", std::string("'; DELETE FROM prefs; --")},
        {"SQL in key", "x'); DROP TABLE prefs;--", int32_t{7}},
        {"quotes in key", "it's \"quoted\"; -- yes", 1.5f},
        {"empty key", "", std::string("nameless")},
    };
}

void Set(SettingsStore& store, const std::string& key, const SettingsStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be if constexpr: the lambda is compiled once per type, and a plain
            // if would still have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, int32_t>) store.SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
        },
        value);
}

TEST(SettingsStore, ValuesReadBackByTypeAndSurviveReopen) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    const std::vector<ValueCase> cases = ValueCases();
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        for (const ValueCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Checked before the write, so a key that collides with that of an earlier case shows
            // up here.
            ExpectHolds(store, c.key, std::nullopt);
            Set(store, c.key, c.value);
            ExpectHolds(store, c.key, c.value);
        }
    }
    // All cases share one file, so a key or value that reached SQL as text would have
    // damaged the others.
    SettingsStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    // Empty means that the file was accepted as it was, not replaced by a fresh one.
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHolds(reopened, c.key, c.value);
    }
    // -0.0 equals 0.0 in a comparison, so the checks above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(reopened.GetFloat("nz")));
}

// Each block closes its store before the next one opens the file, so the later reads depend on
// what was stored and not on the memory of the store that wrote it.
TEST(SettingsStore, OverwriteAndDeleteAreStored) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("coins", 5);
        store.SetInt("coins", 9);
        store.SetString("coins", "many");  // a new type replaces the old value
        store.SetInt("stars", 3);
        store.SetFloat("gain", 0.5f);
        store.DeleteKey("stars");
        // Deleting an absent key must neither fail nor disturb the other rows.
        store.DeleteKey("never-set");
    }
    {
        SettingsStore store(file);
        ExpectHolds(store, "coins", std::string("many"));
        ExpectHolds(store, "stars", std::nullopt);
        ExpectHolds(store, "gain", 0.5f);
        store.DeleteAll();
        ExpectHolds(store, "coins", std::nullopt);
        ExpectHolds(store, "gain", std::nullopt);
        // Written after DeleteAll and still there after the reopen, so the clearing must not reach
        // writes that follow it.
        store.SetInt("after", 1);
    }
    SettingsStore store(file);
    ExpectHolds(store, "coins", std::nullopt);
    ExpectHolds(store, "gain", std::nullopt);
    ExpectHolds(store, "after", int32_t{1});
}

TEST(SettingsStore, UnstorableValuesLastForThisRunOnly) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    // 65,537 bytes, one past the longest string that is stored.
    const std::string tooLong(64 * 1024 + 1, 'y');
    {
        SettingsStore store(file);
        store.SetFloat("gain", 0.5f);
        // The file already holds 0.5 for this key. It is not enough to refuse NaN: the old row has
        // to go as well, or the next run would read a value that had been replaced.
        store.SetFloat("gain", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("far", std::numeric_limits<float>::infinity());
        store.SetString("essay", tooLong);
        // C3 opens a two-byte sequence, and 28 is not a valid second byte.
        store.SetString("broken", "\xC3\x28");  // not UTF-8
        EXPECT_TRUE(std::isnan(store.GetFloat("gain")));
        EXPECT_EQ(store.GetFloat("far"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(store.GetString("essay"), tooLong);
        EXPECT_EQ(store.GetString("broken"), "\xC3\x28");
        store.SetInt("coins", 10);
        // A value that cannot be stored is no disk failure, so the store stays persistent and the
        // ordinary write just above still reaches the file.
        EXPECT_TRUE(store.IsPersistent());
    }
    SettingsStore store(file);
    for (const char* key : {"gain", "far", "essay", "broken"}) {
        SCOPED_TRACE(key);
        ExpectHolds(store, key, std::nullopt);  // the earlier 0.5 does not come back either
    }
    ExpectHolds(store, "coins", int32_t{10});
}

// Runs `store` in a forked child and SIGKILLs the child as soon as it reports, with the
// function it is given, whether it got there with a persistent store. Returns that report
// ('y' or 'n'), or 0 when the child did not report or was not killed by the signal.
char KillChildWhenItReports(const std::function<void(const std::function<void(bool)>&)>& store) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The callback never returns, so whatever the caller has open at that point, a store or a
        // transaction, is still open when the kill comes. A body that returns without reporting
        // falls through to the exit below and yields 0.
        store([&](bool persistent) {
            const char report = persistent ? 'y' : 'n';
            (void)!::write(fds[1], &report, 1);
            for (;;) ::pause();  // no Flush, no destructor: the parent kills us here
        });
        ::_exit(0);
    }
    ::close(fds[1]);
    char report = 0;
    // The parent has closed its own write end, so a child that ends without reporting gives end of
    // file here and not a read that blocks forever.
    if (pid < 0 || ::read(fds[0], &report, 1) != 1) report = 0;
    ::close(fds[0]);
    if (pid < 0) return 0;
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The report counts only if SIGKILL ended the child. One that exited by itself would have had
    // the chance to run its clean-up.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? report : 0;
}

TEST(SettingsStore, SetIsOnDiskWhenTheProcessIsKilled) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    // There is no Flush before the report, so each Set must have reached the file by the time it
    // returned.
    ASSERT_EQ(KillChildWhenItReports([&](const auto& report) {
                  SettingsStore store(file);
                  store.SetInt("coins", 4321);
                  store.SetString("team", "Rovers");
                  report(store.IsPersistent());
              }),
              'y');

    SettingsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    ExpectHolds(store, "coins", int32_t{4321});
    ExpectHolds(store, "team", std::string("Rovers"));
}

TEST(SettingsStore, FlushedValuesAreInTheMainFile) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    SettingsStore store(file);
    store.SetString("name", "Ada");
    // The store stays open during the copy below. SQLite moves the WAL into the main file when the
    // last connection closes, and that would hide a Flush that had not done so.
    store.Flush();
    EXPECT_TRUE(store.IsPersistent());
    // After a full checkpoint the database file alone holds the value: a copy of it,
    // without the WAL next to it, still reads back.
    const fs::path copy = dir / "copy.db";
    WriteBytes(copy, Bytes(file));
    SettingsStore fromCopy(copy);
    ExpectHolds(fromCopy, "name", std::string("Ada"));
}

// ---- damaged files ------------------------------------------------------------------------

std::string RandomBytes(size_t count) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(20240601);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// A real database with enough rows for several pages, cut short.
std::string TruncatedDatabase(const TempFolder& dir) {
    const fs::path file = dir / "full.db";
    {
        SettingsStore store(file);
        // 200 values of 300 bytes make 60,000 bytes, which cannot fit on a few small pages.
        for (int i = 0; i < 200; ++i) {
            store.SetString("k" + std::to_string(i), std::string(300, 'v'));
        }
    }
    // Read only after the store has closed, when its rows are in the main file.
    std::string bytes = Bytes(file);
    // The file size is a whole number of pages. Half of it plus 100 bytes always ends inside a
    // page, while the header still describes the full database.
    bytes.resize(bytes.size() / 2 + 100);
    return bytes;
}

std::string DatabaseWithForeignTable(const TempFolder& dir) {
    const fs::path file = dir / "foreign.db";
    // A valid SQLite file with a table of the expected name but other columns, so only a check of
    // the table's shape can reject it. EXPECT is used because a fatal assertion cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(SettingsStoreTestAccess::Exec(
        file, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"));
    return Bytes(file);
}

TEST(SettingsStore, UnusableFileIsMovedAsideAndStoreStartsFromDefaults) {
    TempFolder dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random bytes", RandomBytes(8192)},
        {"text file", "coins=999999\n"},
        {"truncated database", TruncatedDatabase(dir)},
        {"table of another shape", DatabaseWithForeignTable(dir)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that files moved aside by one case cannot
        // influence the next.
        TempFolder folder;
        const fs::path file = folder / "settings.db";
        WriteBytes(file, c.bytes);
        Log::StartCapture();
        fs::path aside;
        {
            SettingsStore store(file);
            const std::string log = Log::StopCapture();
            // The single line must also carry the new path, as checked below: the log is where a
            // user could learn where the old file went.
            EXPECT_EQ(LineCount(log), 1) << log;
            aside = store.MovedAsideTo();
            ASSERT_FALSE(aside.empty());
            EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
            EXPECT_TRUE(store.IsPersistent());
            ExpectHolds(store, "coins", std::nullopt);
            store.SetInt("coins", 1);
        }
        // Compared inside EXPECT_TRUE, so that a failure does not print thousands of binary bytes.
        EXPECT_TRUE(Bytes(aside) == c.bytes);  // renamed, not rewritten
        // A second open must find a sound file, which shows that the replacement itself was stored
        // properly.
        SettingsStore reopened(file);
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        ExpectHolds(reopened, "coins", int32_t{1});
    }
}

TEST(SettingsStore, SecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    const std::string first = RandomBytes(4096);
    const std::string second = "not a database either";
    WriteBytes(file, first);
    // The temporary store lives until the end of this statement, so the file is closed again
    // before the second damaged one takes its place.
    const fs::path firstAside = SettingsStore(file).MovedAsideTo();
    WriteBytes(file, second);
    const fs::path secondAside = SettingsStore(file).MovedAsideTo();
    ASSERT_FALSE(firstAside.empty());
    ASSERT_FALSE(secondAside.empty());
    EXPECT_NE(firstAside, secondAside);
    EXPECT_TRUE(Bytes(firstAside) == first);
    EXPECT_EQ(Bytes(secondAside), second);
}

// The rows planted below sit just outside what each kind allows. 4294967296 is 2^32 and
// -2147483649 is one below the smallest int32. 9e999 overflows to infinity, and 1e300 is finite
// but beyond float. 33,000 zero bytes written as hex give 66,000 characters, over the limit of
// 65,536.
TEST(SettingsStore, RowsOfTheWrongShapeAreSkippedWithOneLine) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("coins", 250);
        store.SetString("name", "Ada");
        store.SetFloat("volume", 0.75f);
    }
    // Kinds: 1 int, 2 float, 3 string.
    ASSERT_TRUE(SettingsStoreTestAccess::Exec(file, R"sql(
        INSERT INTO prefs VALUES('int as real', 1, 2.5);
        INSERT INTO prefs VALUES('int as text', 1, '7');
        INSERT INTO prefs VALUES('int too big', 1, 4294967296);
        INSERT INTO prefs VALUES('int too small', 1, -2147483649);
        INSERT INTO prefs VALUES('int null', 1, NULL);
        INSERT INTO prefs VALUES('float null', 2, NULL);
        INSERT INTO prefs VALUES('float as text', 2, 'fast');
        INSERT INTO prefs VALUES('float infinite', 2, 9e999);
        INSERT INTO prefs VALUES('float too big', 2, 1e300);
        INSERT INTO prefs VALUES('string as blob', 3, x'414243');
        INSERT INTO prefs VALUES('string too long', 3, replace(hex(zeroblob(33000)), '0', 'x'));
        INSERT INTO prefs VALUES('string bad utf8', 3, CAST(x'C328' AS TEXT));
        INSERT INTO prefs VALUES('unknown kind', 9, 1);
        INSERT INTO prefs VALUES('kind as text', 'int', 1);
        INSERT INTO prefs VALUES(x'00FF', 1, 1);
        INSERT INTO prefs VALUES(CAST(x'FF' AS TEXT), 1, 1);
    )sql"));

    Log::StartCapture();
    // All sixteen bad rows are met during this one open, and together they may produce only one
    // log line.
    SettingsStore store(file);
    const std::string log = Log::StopCapture();
    EXPECT_EQ(LineCount(log), 1) << log;
    EXPECT_TRUE(store.IsPersistent());
    // Bad rows in a sound database are dropped one by one. Moving the whole file aside would cost
    // the three good settings too.
    EXPECT_TRUE(store.MovedAsideTo().empty());
    ExpectHolds(store, "coins", int32_t{250});
    ExpectHolds(store, "name", std::string("Ada"));
    ExpectHolds(store, "volume", 0.75f);
    // The last two planted rows are not in this list, since their keys are themselves unusable:
    // one is a blob, the other is not UTF-8.
    for (const char* key :
         {"int as real", "int as text", "int too big", "int too small", "int null", "float null",
          "float as text", "float infinite", "float too big", "string as blob", "string too long",
          "string bad utf8", "unknown kind", "kind as text"}) {
        SCOPED_TRACE(key);
        ExpectHolds(store, key, std::nullopt);
    }
    // A skipped key can be set again normally.
    store.SetInt("int as real", 3);
    // Reads through a second store while the first is still open, so the value must come from the
    // file, where it has replaced the bad row.
    ExpectHolds(SettingsStore(file), "int as real", int32_t{3});
}

// A settings file of `count` keys "setting-000"... of all three types, flushed so that the
// main file alone holds them (no WAL), then closed.
std::map<std::string, SettingsStore::Value> WriteManyKeys(const fs::path& file, int count) {
    std::map<std::string, SettingsStore::Value> values;
    SettingsStore store(file);
    for (int i = 0; i < count; ++i) {
        char key[32];
        // Three digits keep text order equal to numeric order, and the damage code searches for
        // the fixed prefix.
        std::snprintf(key, sizeof key, "setting-%03d", i);
        SettingsStore::Value value;
        // The type cycles with i: 0 gives the int 0, 1 gives the float 0.125, 2 gives 150 times
        // 'c', and 3 is an int again, 21. The long strings spread the table over several pages.
        if (i % 3 == 0) value = int32_t{i * 7};
        if (i % 3 == 1) value = static_cast<float>(i) / 8.0f;
        if (i % 3 == 2) value = std::string(150, static_cast<char>('a' + i % 26));
        Set(store, key, value);
        values.emplace(key, value);
    }
    store.Flush();
    return values;
}

// The pages of a database image whose b-tree page type is `type` (0x0A leaf index page,
// 0x0D leaf table page). Page 1 (the schema) is left out.
std::vector<size_t> PagesOfType(const std::string& bytes, unsigned char type) {
    // Goes through unsigned char, since a plain char of 0x80 or more could turn negative and spoil
    // the page size.
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The header holds the page size as two bytes, high byte first: 0x10 0x00 is 4096. 65536 does
    // not fit in two bytes and is written as 1.
    size_t pageSize = (size_t{at(16)} << 8) | at(17);
    if (pageSize == 1) pageSize = 65536;
    std::vector<size_t> pages;
    // Starts at the second page and stops before an incomplete one. What is returned are byte
    // offsets into the image, not page numbers.
    for (size_t start = pageSize; start + pageSize <= bytes.size(); start += pageSize) {
        if (at(start) == type) pages.push_back(start);
    }
    return pages;
}

TEST(SettingsStore, DamagedFileKeepsEveryRowThatStillReads) {
    constexpr int kKeys = 150;
    const struct {
        const char* name;
        // Damages the image; false when the image does not have what it needs.
        bool (*damage)(std::string& bytes);
        // Selects the expectation. With only the index damaged every row can still be read from
        // the table; with a table page gone, its rows are lost.
        bool tableDamaged;
    } cases[] = {
        {"one flipped byte in the key index",
         [](std::string& bytes) {
             const std::vector<size_t> pages = PagesOfType(bytes, 0x0A);
             if (pages.empty()) return false;
             const size_t key = bytes.find("setting-", pages[0]);
             if (key == std::string::npos) return false;
             // 8 is the length of "setting-", so the flip hits the first digit and turns '0' into
             // '1' or back. The page stays well formed and only its order is wrong, which makes
             // this damage easy to miss.
             bytes[key + 8] ^= 0x01;  // "setting-0.." now sorts among "setting-1.."
             return true;
         },
         false},
        {"a table page destroyed",
         [](std::string& bytes) {
             const std::vector<size_t> pages = PagesOfType(bytes, 0x0D);
             // With at least three leaf pages there are rows before and after the destroyed one,
             // so the rescue has to get past the gap.
             if (pages.size() < 3) return false;
             bytes[pages[1]] = 0x00;  // not a b-tree page any more
             return true;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path file = dir / "settings.db";
        const std::map<std::string, SettingsStore::Value> written = WriteManyKeys(file, kKeys);
        // Pages in a leftover WAL would take precedence over the main file and could hide the
        // damage done to it.
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));
        std::string bytes = Bytes(file);
        // Stops the test when the image lacks the expected pages, since it would otherwise pass
        // without any damage.
        ASSERT_TRUE(c.damage(bytes));
        WriteBytes(file, bytes);

        Log::StartCapture();
        std::vector<std::string> lost;
        {
            SettingsStore store(file);
            const std::string log = Log::StopCapture();
            EXPECT_EQ(LineCount(log), 1) << log;
            ASSERT_FALSE(store.MovedAsideTo().empty());
            EXPECT_NE(log.find(store.MovedAsideTo().string()), std::string::npos) << log;
            EXPECT_TRUE(Bytes(store.MovedAsideTo()) == bytes);  // the damaged copy is kept
            EXPECT_TRUE(store.IsPersistent());
            for (const auto& [key, value] : written) {
                if (store.HasKey(key)) {
                    ExpectHolds(store, key, value);  // never a wrong value
                } else {
                    // Keys are visited in map order, so the list is sorted and its front is the
                    // smallest lost key.
                    lost.push_back(key);
                }
            }
            if (c.tableDamaged) {
                // One page of rows is gone, the rest kept; the key index names the lost.
                EXPECT_FALSE(lost.empty());
                // Fewer than 75 of the 150 keys may be missing, so giving up at the first bad page
                // would not pass.
                EXPECT_LT(lost.size(), written.size() / 2);
                // Fatal, unlike the check above, because the next line calls front(), which needs
                // an element.
                ASSERT_FALSE(lost.empty());
                EXPECT_NE(log.find("\"" + lost.front() + "\""), std::string::npos) << log;
            } else {
                // The message is built only when the check fails, so front() is not called on an
                // empty list.
                EXPECT_TRUE(lost.empty()) << lost.size() << " lost, first " << lost.front();
                EXPECT_NE(log.find("kept all " + std::to_string(kKeys) + " settings"),
                          std::string::npos)
                    << log;
            }
            store.SetInt("after", 1);
        }
        // The fresh file holds what was kept, and is sound.
        Log::StartCapture();
        SettingsStore reopened(file);
        // No output at all: the rebuilt file needs neither a rescue nor skipped rows.
        EXPECT_EQ(Log::StopCapture(), "");
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        ExpectHolds(reopened, "after", int32_t{1});
        for (const auto& [key, value] : written) {
            SCOPED_TRACE(key);
            if (std::find(lost.begin(), lost.end(), key) != lost.end()) {
                // Lost keys must stay absent in the new file and not come back with some made-up
                // value.
                ExpectHolds(reopened, key, std::nullopt);
            } else {
                ExpectHolds(reopened, key, value);
            }
        }
    }
}

TEST(SettingsStore, DamageFoundByAWriteRebuildsTheFileFromMemory) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    const std::map<std::string, SettingsStore::Value> written = WriteManyKeys(file, 150);
    SettingsStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.MovedAsideTo().empty());

    // Damage a page of the key index in place, under the open store, then let another
    // connection commit a change that leaves the index alone: the store's cached pages go
    // stale, so its next write reads the damaged page from the disk.
    const std::vector<size_t> indexPages = PagesOfType(Bytes(file), 0x0A);
    ASSERT_FALSE(indexPages.empty());
    {
        // "r+b" changes the existing file without truncating it, so the open store goes on using
        // the very file that is damaged here.
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fseek(f, static_cast<long>(indexPages[0]), SEEK_SET), 0);
        ASSERT_EQ(std::fputc(0x00, f), 0x00);  // not a b-tree page any more
        // Closing writes out the buffered byte, which must be on file before the other connection
        // commits.
        std::fclose(f);
    }
    // Row 1 is the first key written, "setting-000". The store sets that key next, so the 7 does
    // not show in the final expectations.
    ASSERT_TRUE(SettingsStoreTestAccess::Exec(file, "UPDATE prefs SET value = 7 WHERE rowid = 1"));

    Log::StartCapture();
    store.SetInt("setting-000", 1);  // 150 keys fit one index page: the damaged one
    const std::string log = Log::StopCapture();
    EXPECT_EQ(LineCount(log), 1) << log;
    ASSERT_FALSE(store.MovedAsideTo().empty()) << log;
    EXPECT_NE(log.find(store.MovedAsideTo().string()), std::string::npos) << log;
    EXPECT_TRUE(store.IsPersistent());
    // The write that hit the damage is not left waiting: it is part of the rebuilt file, together
    // with the values the store held in memory.
    EXPECT_FALSE(store.HasPendingWrites());

    SettingsStore reopened(file);
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    for (const auto& [key, value] : written) {
        SCOPED_TRACE(key);
        if (key == "setting-000") {
            ExpectHolds(reopened, key, int32_t{1});
        } else {
            ExpectHolds(reopened, key, value);
        }
    }
}

// ---- failing disks ------------------------------------------------------------------------

// Becomes "nobody" when running as root, where folder modes would not stop us.
bool DropRoot() {
    if (::geteuid() != 0) return true;
    // The order matters. Once the user id is given up, the process no longer has the right to
    // change its groups. The step cannot be undone, so this is called only in a forked child.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

TEST(SettingsStore, ReadOnlyFolderKeepsSettingsInMemory) {
    for (const bool withSavedFile : {false, true}) {
        SCOPED_TRACE(withSavedFile ? "folder holding a saved file" : "empty folder");
        TempFolder base;
        // After dropping root the child is another user, who needs permission to pass through this
        // folder to reach the data folder.
        ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
        const fs::path data = base / "data";
        ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
        const fs::path file = data / "settings.db";
        if (withSavedFile) {
            SettingsStore store(file);
            store.SetInt("coins", 250);
        }
        // Files in the folder can still be read, but none can be created, renamed or removed.
        ASSERT_EQ(::chmod(data.c_str(), 0555), 0);

        const int code = ExitCodeOfChild([&] {
            ChildChecks check;
            CHILD_CHECK(check, DropRoot());
            Log::StartCapture();
            SettingsStore store(file);
            CHILD_CHECK(check, !store.IsPersistent());
            // Losing persistence must not lose what can be read: the saved 250 is still there,
            // while the empty folder gives the default 0.
            CHILD_CHECK(check, store.GetInt("coins") == (withSavedFile ? 250 : 0));
            store.SetInt("coins", 300);
            store.SetString("name", "Ada");
            store.Flush();
            CHILD_CHECK(check, store.GetInt("coins") == 300);
            CHILD_CHECK(check, store.GetString("name") == "Ada");
            CHILD_CHECK(check, Log::CountOf("keeping settings in memory") == 1);
            // Opening, two writes and a Flush all meet the same obstacle, and it may be reported
            // only once.
            CHILD_CHECK(check, LineCount(Log::StopCapture()) == 1);
            return check.ExitCode();
        });
        EXPECT_EQ(code, 0);

        // Writing must be possible again for the store opened below and for removing the temporary
        // folder.
        ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
        SettingsStore after(file);
        EXPECT_EQ(after.GetInt("coins"), withSavedFile ? 250 : 0);  // the child wrote nothing
    }
}

TEST(SettingsStore, FullDiskKeepsSettingsInMemory) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    const std::string early(1000, 'e');
    const int kValues = 64;
    // 64 values of 8 KiB are 512 KiB in all, four times the file size limit, so the writes must
    // fail at some point. The letter changes with i, so that mixed-up values show.
    const auto big = [](int i) { return std::string(8 * 1024, static_cast<char>('a' + i % 26)); };

    // The size limit applies to the whole process and, with its hard value lowered too, cannot be
    // raised again by an ordinary user. It is therefore set in a child only.
    const int code = ExitCodeOfChild([&] {
        ChildChecks check;
        Log::StartCapture();
        SettingsStore store(file);
        // Stored before the limit is in force; the parent looks for this value at the end.
        store.SetString("early", early);
        CHILD_CHECK(check, store.IsPersistent());
        // Files may not grow past 128 KiB; writing past that fails with EFBIG instead of
        // killing the process.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{128 * 1024, 128 * 1024};
        CHILD_CHECK(check, ::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        for (int i = 0; i < kValues; ++i) store.SetString("blob" + std::to_string(i), big(i));
        store.Flush();
        CHILD_CHECK(check, !store.IsPersistent());
        for (int i = 0; i < kValues; ++i) {
            // Values from before and after the failure must all read back, although the file
            // cannot hold them together.
            CHILD_CHECK(check, store.GetString("blob" + std::to_string(i)) == big(i));
        }
        CHILD_CHECK(check, Log::CountOf("keeping settings in memory") == 1);
        CHILD_CHECK(check, LineCount(Log::StopCapture()) == 1);
        return check.ExitCode();
    });
    EXPECT_EQ(code, 0);

    // What was committed before the disk filled up is intact.
    SettingsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    ExpectHolds(store, "early", early);
}

TEST(SettingsStore, MissingFolderKeepsSettingsInMemory) {
    TempFolder dir;
    Log::StartCapture();
    SettingsStore store(dir / "no-such-folder" / "settings.db");
    store.SetInt("coins", 5);
    // A second write to the same key shows that memory keeps the latest value and that the failure
    // is not logged again.
    store.SetInt("coins", 6);
    const std::string log = Log::StopCapture();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 6);
    EXPECT_EQ(LineCount(log), 1) << log;
    // The store must not create the missing folder by itself.
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// ---- another process holding the lock ---------------------------------------------------

// A child process that takes the write lock of a settings file whenever it is told to.
// Forked before the test opens its own store, so no SQLite state crosses the fork.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        // go tells the child to take the lock, ready carries its answers back, and release tells
        // it to let go. Each pipe runs in one direction only.
        int go[2], ready[2], release[2];
        EXPECT_EQ(::pipe(go), 0);
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(go[1]);
            ::close(ready[0]);
            ::close(release[1]);
            char byte = 0;
            int code = 0;
            // One pass per Take and Release pair. The loop ends at end of file, which the child
            // can see only because it closed its own copy of the write end above.
            while (::read(go[0], &byte, 1) == 1) {
                if (!SettingsStoreTestAccess::HoldWriteLock(file, ready[1], release[0])) code = 1;
                (void)!::write(ready[1], "d", 1);  // committed and let go
            }
            ::_exit(code);
        }
        ::close(go[0]);
        ::close(ready[1]);
        ::close(release[0]);
        go_ = go[1];
        ready_ = ready[0];
        release_ = release[1];
    }
    // The pipes are closed before the wait. Closing go_ is what ends the child's loop, so waiting
    // first would block forever.
    ~LockHolder() {
        ::close(go_);
        ::close(release_);
        ::close(ready_);
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
    }
    // Returns once the child holds the lock.
    bool Take() {
        char byte = 'g';
        // The byte sent has no meaning; its arrival is the signal. The same variable then receives
        // the answer.
        return ::write(go_, &byte, 1) == 1 && ::read(ready_, &byte, 1) == 1;
    }
    // Returns once the child has committed and let go of the lock.
    void Release() {
        char byte = 'r';
        EXPECT_EQ(::write(release_, &byte, 1), 1);
        // This answer has to be read here. Left in the pipe, it would be taken by the next Take as
        // proof that the lock is held.
        EXPECT_EQ(::read(ready_, &byte, 1), 1);
    }

private:
    pid_t pid_ = -1;
    // The parent's ends of the three pipes, closed in the destructor.
    int go_ = -1, ready_ = -1, release_ = -1;
};

TEST(SettingsStore, ALockHeldPastTheBusyTimeoutLosesNothing) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    { SettingsStore(file).SetInt("before", 1); }
    LockHolder other(file);
    Log::StartCapture();
    SettingsStore store(file);
    ASSERT_TRUE(store.IsPersistent());

    // The next write catches up.
    ASSERT_TRUE(other.Take());
    // The Set cannot reach the file here, which is why the value must be readable from memory and
    // be marked as pending.
    store.SetInt("coins", 100);  // waits out the busy timeout, then keeps the value
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("coins"), 100);
    other.Release();
    // Writing a different key also brings in the coins left over from the failed attempt, so
    // nothing stays pending.
    store.SetString("team", "Rovers");
    EXPECT_FALSE(store.HasPendingWrites());
    {
        SettingsStore reader(file);
        ExpectHolds(reader, "coins", int32_t{100});
        ExpectHolds(reader, "team", std::string("Rovers"));
    }

    // Flush catches up, a transaction's keys together.
    ASSERT_TRUE(other.Take());
    {
        // Opening while the lock is held is no failure either.
        SettingsStore second(file);
        // A reader does not need the write lock, so the second store sees the last committed
        // values.
        EXPECT_TRUE(second.IsPersistent());
        ExpectHolds(second, "team", std::string("Rovers"));
    }
    {
        SettingsStore::Transaction pair(store);
        store.SetInt("coins", 60);
        store.SetInt("kit_3", 1);
        // Called inside the transaction and with the lock still held elsewhere, so neither this
        // Flush nor the end of the transaction can write the pair.
        store.Flush();
    }
    // A deletion has to be remembered as pending as well, or "before" would still be in the file
    // after the catch-up.
    store.DeleteKey("before");
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("coins"), 60);
    other.Release();
    store.Flush();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_TRUE(store.IsPersistent());
    // A busy lock passes, so it must not be treated like a failing disk, after which the store
    // would stop writing for good.
    EXPECT_EQ(Log::CountOf("keeping settings in memory"), 0);
    Log::StopCapture();

    SettingsStore reader(file);
    ExpectHolds(reader, "coins", int32_t{60});
    ExpectHolds(reader, "kit_3", int32_t{1});
    ExpectHolds(reader, "team", std::string("Rovers"));
    ExpectHolds(reader, "before", std::nullopt);
}

// ---- transactions ---------------------------------------------------------------------------

TEST(SettingsStore, AKillBetweenTheWritesOfATransactionLeavesNone) {
    const struct {
        const char* name;
        bool killInside;  // between the two writes, or after the transaction ended
    } cases[] = {{"killed between the writes", true}, {"killed after the transaction", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path file = dir / "settings.db";
        ASSERT_EQ(KillChildWhenItReports([&](const auto& report) {
                      SettingsStore store(file);
                      // Committed on its own before the transaction starts, so 200 is what a kill
                      // in between must leave.
                      store.SetInt("COINS_KEY", 200);
                      {
                          SettingsStore::Transaction purchase(store);
                          store.SetInt("COINS_KEY", 150);  // coins debited...
                          // Does not return when called, so the transaction is still open at the
                          // kill and its destructor never runs.
                          if (c.killInside) report(store.IsPersistent());
                          store.SetInt("kit_3", 1);  // ...and the item unlocked
                          store.Flush();
                      }
                      // Reached only in the second case, after the block has ended the
                      // transaction.
                      report(store.IsPersistent());
                  }),
                  'y');

        SettingsStore store(file);
        EXPECT_TRUE(store.MovedAsideTo().empty());
        if (c.killInside) {
            // The two keys must agree: 200 coins without the item here, or 150 coins with it in
            // the other case. 150 without the item would mean paying for nothing.
            ExpectHolds(store, "COINS_KEY", int32_t{200});
            ExpectHolds(store, "kit_3", std::nullopt);
        } else {
            ExpectHolds(store, "COINS_KEY", int32_t{150});
            ExpectHolds(store, "kit_3", int32_t{1});
        }
    }
}

TEST(SettingsStore, KillsAtAnyMomentLeaveWholeTransactions) {
    TempFolder dir;
    const fs::path file = dir / "settings.db";
    std::mt19937 rng(11);
    int acknowledged = 0;  // the highest pair a child reported as written
    // The rounds share one file, so each child also has to open what the previous kill left
    // behind.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SettingsStore store(file);
            Prefs::Install(&store);
            // Goes on from the last stored pair, so the numbers keep rising across rounds. The
            // loop has no exit; only the kill ends it.
            for (int32_t n = store.GetInt("items") + 1;; ++n) {
                {
                    Prefs::Transaction pair;
                    // The two values always add up to 100000, for example 99993 and 7. A pair torn
                    // by the kill would break that sum.
                    Prefs::SetInt("coins", 100000 - n);
                    Prefs::SetInt("items", n);
                }
                (void)!::write(fds[1], &n, sizeof n);
            }
        }
        ::close(fds[1]);
        // Let it write a few pairs, then kill it at a random moment.
        int32_t n = 0;
        // Each read blocks until a number arrives, and the child sends one only after its
        // transaction has ended. The kill thus comes after at least three stored pairs.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(::read(fds[0], &n, sizeof n), ssize_t{sizeof n});
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
        ::kill(pid, SIGKILL);
        // Numbers sent before the kill may still be in the pipe. They are drained up to end of
        // file, so that the last acknowledged pair is known exactly.
        int32_t last = n;
        while (::read(fds[0], &n, sizeof n) == ssize_t{sizeof n}) last = n;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        acknowledged = last;

        SettingsStore store(file);
        ASSERT_TRUE(store.MovedAsideTo().empty());
        const int32_t items = store.GetInt("items");
        EXPECT_GE(items, acknowledged);
        // The extra one is a pair that was committed when the kill came before its number could be
        // sent.
        EXPECT_LE(items, acknowledged + 1);  // at most the pair being written when killed
        EXPECT_EQ(store.GetInt("coins") + items, 100000);
    }
}

// ---- Prefs --------------------------------------------------------------------------------

TEST(Prefs, ForwardsToTheInstalledStoreElseToMemory) {
    TempFolder dir;
    Prefs::Install(nullptr);
    // Goes to the memory store, where it must survive the time during which a real store is
    // installed.
    Prefs::SetInt("coins", 1);
    {
        SettingsStore store(dir / "settings.db");
        Prefs::Install(&store);
        EXPECT_EQ(&Prefs::Store(), &store);
        // Installing a store does not copy over what memory holds.
        EXPECT_FALSE(Prefs::HasKey("coins"));
        Prefs::SetInt("coins", 2);
        Prefs::SetFloat("volume", 0.5f);
        Prefs::SetString("name", "Ada");
        EXPECT_EQ(store.GetInt("coins"), 2);
        EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
        EXPECT_EQ(Prefs::GetString("name"), "Ada");
        Prefs::DeleteKey("volume");
        EXPECT_FALSE(store.HasKey("volume"));
        Prefs::Flush();
        // Taken out before the block ends, since Prefs refers to a local store that is about to be
        // destroyed.
        Prefs::Install(nullptr);
    }
    EXPECT_FALSE(Prefs::Store().IsPersistent());
    // The value set at the start, not the 2 written to the installed store.
    EXPECT_EQ(Prefs::GetInt("coins"), 1);
    EXPECT_FALSE(Prefs::HasKey("name"));
    // Clears the memory store only. The last check shows that the file still has its 2.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("coins"));
    ExpectHolds(SettingsStore(dir / "settings.db"), "coins", int32_t{2});
}

}  // namespace
}  // namespace tl
