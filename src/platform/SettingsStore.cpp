// SettingsStore on SQLite: one table of (key, kind, value) rows, every value mirrored in
// memory. A store is used from the main thread only.
//
// On disk:
//   prefs(key TEXT PRIMARY KEY, kind INTEGER, value)   kind 1 = int32 (INTEGER),
//                                                       2 = float (REAL), 3 = string (TEXT)
// The value column has no declared type, so SQLite keeps what we bind and the loader can
// check it strictly. Only finite floats are written: SQLite turns a NaN into NULL, and an
// infinity read back from a hand-edited file would poison whatever math uses it, so a
// non-finite float lives in memory for this run and its row is removed.
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Log.h"

#ifndef SQLITE_OPEN_EXRESCODE
#define SQLITE_OPEN_EXRESCODE 0  // older SQLite: sqlite3_extended_result_codes does the job
#endif

namespace tl {
namespace {

constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindString = 3;

constexpr size_t kMaxTextBytes = 64 * 1024;  // keys and string values
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// The salvage reads the table itself, never the key index (which may be what is damaged),
// in rowid order so that it can step over a damaged page and go on after it.
constexpr const char* kScanFrom =
    "SELECT key, kind, value, rowid FROM prefs NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid";
constexpr const char* kIndexKeys = "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1";
constexpr size_t kLostKeysNamed = 8;
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

bool IsValidUtf8(std::string_view text) {
    static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are all invalid.
        if (codePoint < kMinForLength[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool IsStorableText(std::string_view text) {
    return text.size() <= kMaxTextBytes && IsValidUtf8(text);
}

// What the loader accepts, so a write never puts in the file what the next run would skip.
bool IsStorable(std::string_view key, const SettingsStore::Value& value) {
    if (!IsStorableText(key)) return false;
    if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) return IsStorableText(*s);
    return true;
}

// A text column as a view; only valid until the statement moves on.
std::optional<std::string_view> ColumnText(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || bytes < 0) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

// One row of the table, or nullopt when it has the wrong shape. The file may have been
// written by an older or newer build, edited by hand or damaged.
std::optional<std::pair<std::string, SettingsStore::Value>> ReadRow(sqlite3_stmt* stmt) {
    const std::optional<std::string_view> key = ColumnText(stmt, 0);
    if (!key || !IsStorableText(*key)) return std::nullopt;
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return std::nullopt;
    const int64_t kind = sqlite3_column_int64(stmt, 1);
    const int valueType = sqlite3_column_type(stmt, 2);
    switch (kind) {
        case kKindInt: {
            if (valueType != SQLITE_INTEGER) return std::nullopt;
            const int64_t v = sqlite3_column_int64(stmt, 2);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return std::pair{std::string(*key), SettingsStore::Value(static_cast<int32_t>(v))};
        }
        case kKindFloat: {
            if (valueType != SQLITE_FLOAT) return std::nullopt;
            const double v = sqlite3_column_double(stmt, 2);
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
            return std::pair{std::string(*key), SettingsStore::Value(static_cast<float>(v))};
        }
        case kKindString: {
            const std::optional<std::string_view> text = ColumnText(stmt, 2);
            if (!text || !IsStorableText(*text)) return std::nullopt;
            return std::pair{std::string(*key), SettingsStore::Value(std::string(*text))};
        }
        default:
            return std::nullopt;
    }
}

// The text of a failure: SQLite's message and, when there was one, the system's reason.
std::string Describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += " - " + std::system_category().message(systemError);
    return text;
}

// Failures that say the file itself is unusable (as opposed to the disk refusing writes).
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the lock: it passes, so nothing is given up.
bool IsBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Why a file cannot be created in its folder, in the player's terms; empty if the folder
// looks fine. SQLite only says "unable to open database file".
std::string FolderProblem(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        return "folder " + folder.string() + ": " + std::system_category().message(errno);
    }
    if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "folder " + folder.string() + " is not writable";
    }
    return {};
}

// The first problem integrity_check reports, on one line of the log.
std::string OneLine(std::string_view text) {
    constexpr std::string_view kHeading = "*** in database main ***";
    if (text.substr(0, kHeading.size()) == kHeading) text.remove_prefix(kHeading.size());
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The file is untrusted: no triggers, views or functions from its schema get to run, and
// SQL cannot be used to damage it further.
void Harden(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// A file about to be moved aside must keep its bytes: no checkpoint when closing it.
void KeepAsFound(sqlite3* db) {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Binds text without SQLite mistaking an empty view (data() may be null) for NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a prepared statement once and readies it for the next use. On failure it is left
// as it is, so the error (and the system's errno) can still be read before closing.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return rc;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return SQLITE_OK;
}

// A file: URI that opens `path` without looking for a WAL or taking locks.
std::string ImmutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 0xF];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Open();
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Sync(/*wait=*/true);  // a last try for what a busy file still owes
    Close();
}

void SettingsStore::Open() {
    if (file_.empty()) {
        FailWith("no file name");
        return;
    }
    std::string reason;
    const OpenResult result = TryOpen(&reason);
    if (result == OpenResult::Unusable) {
        Replace(reason, /*fromFile=*/true);
    } else if (result == OpenResult::Unwritable) {
        // The player's values may still be readable (a read-only folder, say); show them.
        if (PathExists(file_.string()) && LoadReadOnly(file_, nullptr) != SQLITE_OK) {
            values_.clear();
        }
        FailWith(reason);
    }
}

void SettingsStore::Replace(const std::string& reason, bool fromFile) {
    std::map<std::string, Value, std::less<>> inMemory;
    if (!fromFile) inMemory = std::move(values_);
    KeepAsFound(db_);
    Close();
    dirty_.clear();
    deleteAllPending_ = false;
    std::string error;
    if (!MoveAside(&error)) {
        values_ = std::move(inMemory);
        FailWith("the file is damaged (" + reason + ") and cannot be moved aside: " + error);
        return;
    }
    std::string freshReason;
    const OpenResult fresh = TryOpen(&freshReason);
    std::string outcome;
    if (fromFile) {
        Salvage salvage;
        LoadReadOnly(movedAside_, &salvage);
        outcome = SalvageSummary(salvage);
    } else {
        for (auto& [key, value] : inMemory) values_.insert_or_assign(key, std::move(value));
        outcome = "wrote the " + std::to_string(values_.size()) +
                  " settings of this run into a fresh file";
    }
    Log::Warning("settings: " + file_.string() + " is not a usable settings database (" + reason +
                 "); moved it to " + movedAside_.string() + " and " + outcome);
    if (fresh != OpenResult::Ok) {
        FailWith(freshReason);  // a fresh file that fails at once: leave the disk alone
        return;
    }
    for (const auto& entry : values_) dirty_.insert(entry.first);
    replacing_ = true;
    Sync();
    replacing_ = false;
}

std::string SettingsStore::SalvageSummary(const Salvage& salvage) {
    if (!salvage.readable) return "started from defaults (nothing in it could be read)";
    std::string text = salvage.cutShort || salvage.unreadable > 0 ? "kept " : "kept all ";
    text += std::to_string(salvage.kept) + (salvage.kept == 1 ? " setting" : " settings");
    if (salvage.unreadable > 0) {
        text += "; lost " + std::to_string(salvage.unreadable) + " unreadable entries";
    }
    if (salvage.cutShort) {
        text += "; lost what was in its damaged pages";
        if (!salvage.lostKeys.empty()) {
            text += ":";
            for (size_t i = 0; i < salvage.lostKeys.size() && i < kLostKeysNamed; ++i) {
                text += (i == 0 ? " \"" : ", \"") + salvage.lostKeys[i] + "\"";
            }
            if (salvage.lostKeys.size() > kLostKeysNamed) {
                text +=
                    " and " + std::to_string(salvage.lostKeys.size() - kLostKeysNamed) + " more";
            }
        }
    }
    return text;
}

SettingsStore::OpenResult SettingsStore::TryOpen(std::string* reason) {
    values_.clear();
    const auto failed = [&](const char* step, int code, bool schemaStep = false) {
        *reason = std::string(step) + ": " + Describe(db_, code);
        // A plain SQL error while reading the schema means the table is not ours.
        const bool unusable = IsDamage(code) || (schemaStep && (code & 0xFF) == SQLITE_ERROR);
        if (unusable) KeepAsFound(db_);
        Close();
        values_.clear();
        return unusable ? OpenResult::Unusable : OpenResult::Unwritable;
    };

    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc != SQLITE_OK) {
        const std::string problem = FolderProblem(file_);
        if ((rc & 0xFF) != SQLITE_CANTOPEN || problem.empty()) return failed("open", rc);
        *reason = "open: " + problem;
        Close();
        return OpenResult::Unwritable;
    }
    Harden(db_);
    // SQLite quietly opens a file it may not write read-only; for us that is a failure.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *reason = "open: the file is read-only";
        Close();
        return OpenResult::Unwritable;
    }
    // Everything is checked before anything is written, so a file moved aside below is
    // exactly what was found. The full check, because only it compares the key index
    // with the table (a settings file is a few pages, so it costs next to nothing).
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const std::optional<std::string_view> verdict = ColumnText(check, 0);
            if (!verdict || *verdict != "ok") {
                *reason = "integrity check: " + OneLine(verdict.value_or("failed"));
                sqlite3_finalize(check);
                KeepAsFound(db_);
                Close();
                return OpenResult::Unusable;
            }
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return failed("integrity check", rc);

    // Writes only when the table is missing; a table of another shape fails to prepare.
    if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr))) {
        return failed("create table", rc, true);
    }
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) ||
        (rc = sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr))) {
        return failed("prepare", rc, true);
    }
    if ((rc = LoadAll(db_, nullptr))) return failed("load", rc, true);

    // WAL + NORMAL: a commit is a write() into the WAL (it survives the process dying);
    // fsync happens at checkpoints, which Flush forces.
    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr))) {
        return failed("open", rc);
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))) {
        return failed("open", rc);
    }
    return OpenResult::Ok;
}

bool SettingsStore::MoveAside(std::string* error) {
    const std::string from = file_.string();
    const std::string base = from + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string to = base;
    for (int n = 1; PathExists(to) || PathExists(to + "-wal") || PathExists(to + "-shm"); ++n) {
        to = base + "-" + std::to_string(n);
    }
    // The WAL and shared-memory files go along: a stale WAL next to a fresh database would
    // be replayed into it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string source = from + suffix;
        if (*suffix != '\0' && !PathExists(source)) continue;
        if (std::rename(source.c_str(), (to + suffix).c_str()) != 0) {
            *error = "rename " + source + ": " + std::system_category().message(errno);
            return false;
        }
        if (*suffix == '\0') movedAside_ = to;
    }
    return true;
}

int SettingsStore::LoadReadOnly(const std::filesystem::path& file, Salvage* salvage) {
    // First as an ordinary reader (sees a WAL left by a crash); then as an immutable file,
    // which works in a folder where SQLite cannot create its shared-memory file.
    int rc = SQLITE_CANTOPEN;
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? ImmutableUri(file.string()) : file.string();
        const int flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* db = nullptr;
        rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            Harden(db);
            if (salvage) {
                // A reader that cannot write anything may read a file cut short (its
                // header promises pages that are missing), which SQLite otherwise refuses.
                sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
                sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
            }
            rc = LoadAll(db, salvage);
        }
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return rc;
        values_.clear();
        if (salvage) *salvage = Salvage{};
    }
    return rc;
}

int SettingsStore::LoadAll(sqlite3* db, Salvage* salvage) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, salvage ? kScanFrom : kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    int64_t next = std::numeric_limits<int64_t>::min();  // first rowid of the next pass
    int failedPasses = 0;                                // in a row
    for (;;) {
        if (salvage) sqlite3_bind_int64(select, 1, next);
        bool any = false;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            any = true;
            if (salvage) {
                const int64_t rowid = sqlite3_column_int64(select, 3);
                next = rowid == std::numeric_limits<int64_t>::max() ? rowid : rowid + 1;
            }
            std::optional<std::pair<std::string, Value>> row = ReadRow(select);
            if (!row) {
                ++skipped;
                continue;
            }
            values_.insert_or_assign(std::move(row->first), std::move(row->second));
        }
        if (!salvage || rc == SQLITE_DONE || !IsDamage(rc)) break;
        // A damaged page stops the scan; the rows after it may be on pages that are fine.
        // Settings rowids are dense and few, so seek one rowid further each time (a seek
        // into the damaged page fails at once), then in growing jumps, a bounded number
        // of times.
        salvage->cutShort = true;
        failedPasses = any ? 1 : failedPasses + 1;
        constexpr int kStepsOfOne = 4096;
        if (failedPasses > kStepsOfOne + 62) break;
        const int64_t jump =
            failedPasses <= kStepsOfOne ? 1 : int64_t{1} << (failedPasses - kStepsOfOne);
        if (next == std::numeric_limits<int64_t>::min()) next = 0;  // rowids start at 1
        if (next > std::numeric_limits<int64_t>::max() - jump) break;
        next += any ? 0 : jump;
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    if (salvage) {
        salvage->readable = true;
        salvage->kept = static_cast<int>(values_.size());
        salvage->unreadable = skipped;
        if (salvage->cutShort || rc != SQLITE_DONE) {
            salvage->cutShort = true;
            // The key index may still name what the table lost.
            if (sqlite3_prepare_v2(db, kIndexKeys, -1, &select, nullptr) == SQLITE_OK) {
                while (sqlite3_step(select) == SQLITE_ROW) {
                    const std::optional<std::string_view> key = ColumnText(select, 0);
                    if (key && IsStorableText(*key) && values_.find(*key) == values_.end()) {
                        salvage->lostKeys.emplace_back(*key);
                    }
                }
            }
            sqlite3_finalize(select);
        }
        return SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) {
        Log::Warning("settings: skipped " + std::to_string(skipped) + " unreadable entries in " +
                     file_.string());
    }
    return SQLITE_OK;
}

void SettingsStore::Touch(std::string_view key) {
    if (db_ && dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

int SettingsStore::WriteRow(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end() || !IsStorable(key, it->second)) {
        // Deleted, or a value the file would not load back: else the previous value
        // would come back next run.
        const int rc = BindText(erase_, 1, key);
        return rc == SQLITE_OK ? StepOnce(erase_) : rc;
    }
    const Value& value = it->second;
    int rc = BindText(upsert_, 1, key);
    if (rc == SQLITE_OK) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            rc = sqlite3_bind_int(upsert_, 2, kKindInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(upsert_, 2, kKindFloat);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert_, 3, *f);
        } else {
            rc = sqlite3_bind_int(upsert_, 2, kKindString);
            if (rc == SQLITE_OK) rc = BindText(upsert_, 3, std::get<std::string>(value));
        }
    }
    return rc == SQLITE_OK ? StepOnce(upsert_) : rc;
}

void SettingsStore::Sync(bool wait) {
    if (!db_ || transactionDepth_ > 0 || !HasPendingWrites()) return;
    // IMMEDIATE takes the write lock first, waiting up to the busy timeout for it. Once a
    // write has waited in vain, the writes after it only try, so a file that stays busy
    // costs the game one wait per Flush rather than one per value.
    sqlite3_busy_timeout(db_, wait || !busy_ ? kBusyTimeoutMs : 0);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && deleteAllPending_) {
        rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    }
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        rc = WriteRow(*it);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        dirty_.clear();
        deleteAllPending_ = false;
        busy_ = false;
        return;
    }
    const std::string reason = "write: " + Describe(db_, rc);
    sqlite3_reset(upsert_);
    sqlite3_reset(erase_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsBusy(rc)) {
        // Everything stays owed and goes with the next write or Flush.
        if (!busy_) {
            busy_ = true;
            Log::Debug("settings: " + file_.string() + " is busy (" + reason +
                       "); keeping the values and retrying with the next write");
        }
        return;
    }
    if (IsDamage(rc) && !replacing_) {
        Replace(reason, /*fromFile=*/false);
        return;
    }
    FailWith(reason);
}

void SettingsStore::Fail(const char* what, int code) {
    FailWith(std::string(what) + ": " + Describe(db_, code));
}

void SettingsStore::FailWith(const std::string& reason) {
    Close();
    dirty_.clear();
    deleteAllPending_ = false;
    if (warnedMemoryOnly_) return;
    warnedMemoryOnly_ = true;
    Log::Warning("settings: cannot write " + file_.string() + " (" + reason +
                 "); keeping settings in memory for this run");
}

void SettingsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SettingsStore::ExecRaw(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

bool SettingsStore::HoldWriteLock(const std::filesystem::path& file, int readyFd, int releaseFd) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        char byte = 'L';
        if (::write(readyFd, &byte, 1) != 1) rc = SQLITE_ERROR;
        while (::read(releaseFd, &byte, 1) < 0 && errno == EINTR) {
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    Touch(key);
    Sync();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    Touch(key);
    Sync();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Touch(key);
    Sync();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    Touch(key);
    Sync();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (db_) {
        dirty_.clear();
        deleteAllPending_ = true;
    }
    Sync();
}

void SettingsStore::Flush() {
    if (transactionDepth_ > 0) {
        flushAtCommit_ = true;
        return;
    }
    Sync(/*wait=*/true);
    if (!db_) return;
    const std::string wal = file_.string() + "-wal";
    const auto syncWal = [&] {
        const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    };
    if (HasPendingWrites()) {
        // Still busy: what was committed before is in the WAL; make that durable.
        syncWal();
        return;
    }
    // A FULL checkpoint syncs the WAL, copies it into the database file and syncs that.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (IsBusy(rc)) {
        // Another process is reading the file, so the copy cannot finish; the commits are
        // in the WAL, so syncing that is enough for them to be on the disk.
        syncWal();
    } else if (rc != SQLITE_OK) {
        Fail("flush", rc);
    }
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) {
    ++store_.transactionDepth_;
}

SettingsStore::Transaction::~Transaction() {
    if (--store_.transactionDepth_ > 0) return;
    store_.Sync();
    if (store_.flushAtCommit_) {
        store_.flushAtCommit_ = false;
        store_.Flush();
    }
}

// ---- Prefs ------------------------------------------------------------------------------

namespace {

SettingsStore*& InstalledStore() {
    static SettingsStore* store = nullptr;
    return store;
}

}  // namespace

void Prefs::Install(SettingsStore* store) {
    InstalledStore() = store;
}

SettingsStore& Prefs::Store() {
    static SettingsStore memoryOnly;
    SettingsStore* installed = InstalledStore();
    return installed ? *installed : memoryOnly;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Flush() {
    Store().Flush();
}

}  // namespace tl
