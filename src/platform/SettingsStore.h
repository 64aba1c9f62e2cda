// SettingsStore: the persistent key-value store (int, float and string values by key)
// on SQLite in WAL mode, plus Prefs, the process-wide facade the game calls.
//
// Guarantees:
//  - A Set that returned is in the database file (committed), so it survives the process
//    being killed right after; Flush additionally makes it durable on the disk itself.
//  - Every value is also held in memory, so reads never touch SQL and the game keeps
//    working when the disk does not: a read-only folder, a full disk or a database that
//    cannot be opened switches the store to memory only, with one log line.
//  - A file that is damaged or not a database is moved aside (renamed, never deleted);
//    every row that can still be read is carried into a fresh file (a damaged index does
//    not lose the table), and one log line says what was kept and what was lost. Damage
//    found later, by a write, is handled the same way, from the values in memory.
//  - A busy file (another process holding its lock past the busy timeout) is temporary:
//    the value is kept, and every later write and Flush retries what is still owed to
//    the file. Only a real write failure switches the store to memory only.
//  - Writes inside a Transaction reach the file in one SQLite transaction when the
//    outermost Transaction ends: after a kill at any moment the file holds all or none.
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
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    // Inside a Transaction the flush happens when the transaction ends.
    void Flush();

    // Keys that belong together (coins debited and an item unlocked): every write made
    // while one is open, on this store, is committed with the others when the outermost
    // one ends. Reads see the new values at once; there is no rollback.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
    };

    // False when running on memory only (never opened, or the disk failed since).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged database was moved, empty if that did not happen.
    const std::filesystem::path& MovedAsideTo() const { return movedAside_; }
    // True while the file lags behind memory: inside a Transaction, or while writes wait
    // for a busy file to become free.
    bool HasPendingWrites() const { return deleteAllPending_ || !dirty_.empty(); }

private:
    friend struct SettingsStoreTestAccess;  // tests write raw rows into a database file

    enum class OpenResult { Ok, Unusable, Unwritable };

    // What a scan of a damaged file could read.
    struct Salvage {
        bool readable = false;  // the table could be read at all
        bool cutShort = false;  // damaged pages stopped the scan before its end
        int kept = 0;
        int unreadable = 0;                 // rows of the wrong shape
        std::vector<std::string> lostKeys;  // named by the key index, when it still reads
    };
    static std::string SalvageSummary(const Salvage& salvage);

    void Open();
    OpenResult TryOpen(std::string* reason);
    bool MoveAside(std::string* error);
    // Moves the damaged file aside and starts a fresh one, filled from what the damaged
    // file still holds (`fromFile`, at open) or from memory (damage found by a write).
    void Replace(const std::string& reason, bool fromFile);
    int LoadReadOnly(const std::filesystem::path& file, Salvage* salvage);
    int LoadAll(sqlite3* db, Salvage* salvage);  // fills values_; a SQLite result code
    void Touch(std::string_view key);            // the file now owes this key's value
    // Writes everything the file owes, in one transaction; `wait`: for the lock even when
    // the last try found the file busy.
    void Sync(bool wait = false);
    int WriteRow(const std::string& key);
    void Fail(const char* what, int code);  // switches to memory only, logs once
    void FailWith(const std::string& reason);
    void Close();

    // Runs `sql` on the database file at `file`; false on any error. Test support only.
    static bool ExecRaw(const std::filesystem::path& file, const char* sql);
    // Takes the write lock of `file` (BEGIN EXCLUSIVE), writes one byte to `readyFd` and
    // keeps the lock until a byte (or end of file) can be read from `releaseFd`. Test
    // support only.
    static bool HoldWriteLock(const std::filesystem::path& file, int readyFd, int releaseFd);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool warnedMemoryOnly_ = false;
    bool busy_ = false;  // the last write found the file locked by another process
    bool replacing_ = false;
    int transactionDepth_ = 0;
    bool flushAtCommit_ = false;
    bool deleteAllPending_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys whose row lags behind values_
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

    // A SettingsStore::Transaction on the installed store.
    class Transaction {
    public:
        Transaction() : transaction_(Store()) {}

    private:
        SettingsStore::Transaction transaction_;
    };
};

}  // namespace tl
