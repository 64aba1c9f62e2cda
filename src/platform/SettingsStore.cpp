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
    Close();
}

void SettingsStore::Open() {
    if (file_.empty()) {
        FailWith("no file name");
        return;
    }
    std::string reason;
    OpenResult result = TryOpen(&reason);
    if (result == OpenResult::Unusable) {
        std::string error;
        if (!MoveAside(&error)) {
            FailWith("the file is damaged (" + reason + ") and cannot be moved aside: " + error);
            return;
        }
        Log::Warning("settings: " + file_.string() + " is not a usable settings database (" +
                     reason + "); moved it to " + movedAside_.string() +
                     " and started from defaults");
        result = TryOpen(&reason);
    }
    if (result == OpenResult::Unusable) {
        FailWith(reason);  // a fresh file that is damaged at once: leave the disk alone
    } else if (result == OpenResult::Unwritable) {
        // The player's values may still be readable (a read-only folder, say); show them.
        if (PathExists(file_.string())) LoadReadOnly();
        FailWith(reason);
    }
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
    // exactly what was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const std::optional<std::string_view> verdict = ColumnText(check, 0);
            if (!verdict || *verdict != "ok") {
                *reason = "integrity check: " + std::string(verdict.value_or("failed"));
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
    if ((rc = LoadAll(db_))) return failed("load", rc, true);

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

void SettingsStore::LoadReadOnly() {
    // First as an ordinary reader (sees a WAL left by a crash); then as an immutable file,
    // which works in a folder where SQLite cannot create its shared-memory file.
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? ImmutableUri(file_.string()) : file_.string();
        const int flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            Harden(db);
            rc = LoadAll(db);
        }
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return;
        values_.clear();
    }
}

int SettingsStore::LoadAll(sqlite3* db) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::optional<std::pair<std::string, Value>> row = ReadRow(select);
        if (!row) {
            ++skipped;
            continue;
        }
        values_.insert_or_assign(std::move(row->first), std::move(row->second));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) {
        Log::Warning("settings: skipped " + std::to_string(skipped) + " unreadable entries in " +
                     file_.string());
    }
    return SQLITE_OK;
}

void SettingsStore::Write(std::string_view key, const Value& value) {
    if (!db_) return;
    if (!IsStorable(key, value)) {
        Erase(key);  // else the previous value would come back next run
        return;
    }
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
    if (rc == SQLITE_OK) rc = StepOnce(upsert_);
    if (rc != SQLITE_OK) Fail("write", rc);
}

void SettingsStore::Erase(std::string_view key) {
    if (!db_) return;
    int rc = BindText(erase_, 1, key);
    if (rc == SQLITE_OK) rc = StepOnce(erase_);
    if (rc != SQLITE_OK) Fail("delete", rc);
}

void SettingsStore::Fail(const char* what, int code) {
    FailWith(std::string(what) + ": " + Describe(db_, code));
}

void SettingsStore::FailWith(const std::string& reason) {
    Close();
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
    Write(key, values_.insert_or_assign(std::string(key), value).first->second);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, values_.insert_or_assign(std::string(key), value).first->second);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, values_.insert_or_assign(std::string(key), std::string(value)).first->second);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    Erase(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    if (const int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) {
        Fail("delete all", rc);
    }
}

void SettingsStore::Flush() {
    if (!db_) return;
    // A FULL checkpoint syncs the WAL, copies it into the database file and syncs that.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if ((rc & 0xFF) == SQLITE_BUSY) {
        // Another process is reading the file, so the copy cannot finish; the commits are
        // in the WAL, so syncing that is enough for them to be on the disk.
        const int fd = ::open((file_.string() + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    } else if (rc != SQLITE_OK) {
        Fail("flush", rc);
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
