// SettingsStore: the persistent key-value store (int, float and string values by key)
// on SQLite in WAL mode, plus Prefs, the process-wide facade the game calls.
//
// Guarantees:
//  - A Set that returned is in the database file (committed), so it survives the process
//    being killed right after; Flush additionally makes it durable on the disk itself.
//  - Every value is also held in memory, so reads never touch SQL and the game keeps
//    working when the disk does not: a read-only folder, a full disk or a database that
//    cannot be opened switches the store to memory only, with one log line.
//  - A file that is corrupt or not a database is moved aside (renamed, never deleted)
//    and the store starts from defaults, with one log line.
//  - The file is untrusted input: rows of the wrong type or shape are skipped.
//  - Keys and values reach SQL only as bound parameters.
//  - A read of a key holding another type returns the default (as an absent key does).
//  - A value the file would not load back (a NaN or infinite float, a key or string over
//    64 KiB or not UTF-8) is kept for this run only; the next run reads the default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tl {

class SettingsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens or creates the database at `file`. Never throws; see the guarantees above.
    explicit SettingsStore(std::filesystem::path file);
    // A store that lives in memory only (tests, and the fallback when nothing is open).
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything to permanent storage before returning (fsync through SQLite).
    void Flush();

    // False when running on memory only (never opened, or the disk failed since).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Where a corrupt database was moved, empty if that did not happen.
    const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

private:
    friend struct SettingsStoreTestAccess;  // tests write raw rows into a database file

    enum class OpenResult { Ok, Unusable, Unwritable };

    void Open();
    OpenResult TryOpen(std::string* reason);
    bool MoveAside(std::string* error);
    void LoadReadOnly();
    int LoadAll(sqlite3* db);  // fills values_ from `db`; a SQLite result code
    void Write(std::string_view key, const Value& value);
    void Erase(std::string_view key);
    void Fail(const char* what, int code);  // switches to memory only, logs once
    void FailWith(const std::string& reason);
    void Close();

    // Runs `sql` on the database file at `file`; false on any error. Test support only.
    static bool ExecRaw(const std::filesystem::path& file, const char* sql);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool warnedMemoryOnly_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

// Prefs: the settings store the game uses. Game code never opens a store itself; the
// executable (or a test) installs one. With none installed, a memory-only store serves.
class Prefs {
public:
    static void Install(SettingsStore* store);  // nullptr returns to the memory store
    static SettingsStore& Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();
};

}  // namespace tl
