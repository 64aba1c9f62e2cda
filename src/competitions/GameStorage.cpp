// GameStorage: see the header. Plain POSIX calls for the renames and folder syncs so each
// step and its failure is visible.
#include "competitions/GameStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"
#include "economy/GameConstants.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Staged files lie in the same folder as the ones they replace, so moving one in is a plain rename
// within that folder.
constexpr std::string_view kPendingSuffix = ".pending";

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

// The four names FinishCommit will move into place. A file staged under another name would be
// skipped there, so a new save file has to be added here too.
bool IsSaveFileName(std::string_view name) {
    return name == GameStorage::kWcTeamInfoFile || name == GameStorage::kWcSFTeamInfoFile ||
           name == GameStorage::kWcFinalTeamInfoFile || name == GameStorage::kSaveLeaguaeFile;
}

// Without a data folder (a test that set none) the files would land in the working
// folder: then nothing is read or written.
bool HaveDataFolder() {
    if (!DataDir::Path().empty()) return true;
    Log::WarningOnce("save-files-no-folder",
                     "save: no data folder is set; competitions are not saved to files");
    return false;
}

fs::path PendingPath(std::string_view name) {
    return DataDir::File(std::string(name) + std::string(kPendingSuffix));
}

// Syncing the folder itself is what makes renames in it last through a power loss; syncing a
// file's contents does not cover its name.
void SyncDataFolder() {
    const int fd = ::open(DataDir::Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the renames are done either way
    ::close(fd);
}

// "<name>.corrupt-<unix time>", with "-n" added when that name is taken.
std::string MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string to = base;
    std::error_code ec;
    // rename would silently replace an existing file, so a free name is looked for first: a second
    // bad copy within the same second gets "-1", the next "-2". symlink_status also counts a
    // dangling link as taken.
    for (int n = 1; fs::exists(fs::symlink_status(to, ec)); ++n)
        to = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), to.c_str()) != 0) {
        return "; it could not be moved aside (" + ErrnoText(errno) + ")";
    }
    return "; moved aside as " + fs::path(to).filename().string();
}

// The file's list, or why it cannot be used.
template <typename Record, typename Table>
GameStorage::LoadResult ReadTable(std::string_view name, std::vector<Record>* out, Table tableOf) {
    if (!HaveDataFolder()) return GameStorage::LoadResult::Missing;
    const fs::path file = DataDir::File(name);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, because a missing file may set ec as well. A first run without saves must
    // come out as Missing, not as a corrupt file to move aside.
    if (status.type() == fs::file_type::not_found) return GameStorage::LoadResult::Missing;

    std::string why;
    std::optional<std::vector<Record>> table;
    if (ec) {
        why = ec.message();
    } else if (status.type() != fs::file_type::regular) {
        why = "not a regular file";
    } else if (fs::file_size(file, ec) > kMaxSaveFileBytes && !ec) {
        // On failure file_size returns the largest possible value, which would pass for an
        // oversized file; the !ec test sends that case on to the read instead.
        why = "larger than 1 MiB";
    } else if (const auto bytes = ReadWholeFile(file, kMaxSaveFileBytes); !bytes) {
        why = "cannot be read";
    } else if (const auto list = DecodeSaveList(*bytes, &why); list) {
        // A list that decodes can still fail to convert into teams; table then stays empty, why
        // has been handed over for the reason, and the file is rejected like an undecodable one.
        table = tableOf(*list, &why);
    }
    if (table) {
        *out = std::move(*table);
        return GameStorage::LoadResult::Loaded;
    }
    // Moving the bad file away keeps its bytes from being overwritten by the next save, and the
    // next load reports Missing instead of rejecting it again.
    Log::Warning("save file " + file.string() + " is unusable (" + why + ")" + MoveAside(file));
    return GameStorage::LoadResult::Rejected;
}

template <typename Record>
bool SaveOne(std::string_view name, const std::vector<Record>& teams) {
    // Encoding and its check come before the file is touched, so a list that does not survive the
    // round trip leaves the previous save in place.
    const std::optional<std::string> bytes = GameStorage::Encode(SaveList::Of(teams), name);
    if (!bytes || !HaveDataFolder()) return false;
    std::string error;
    if (WriteFileAtomic(DataDir::File(name), *bytes, &error)) return true;
    Log::Warning("save: cannot write " + DataDir::File(name).string() + " (" + error +
                 "); the previous file is kept");
    return false;
}

template <typename Record>
GameStorage::LoadResult LoadInto(std::string_view name, std::vector<Record>* list) {
    // Read into a local list first: the caller's list changes only on Loaded, and keeps its teams
    // on Missing or Rejected.
    std::vector<Record> teams;
    GameStorage::LoadResult result;
    // Chosen at compile time, since each reader accepts only its own record type and the other
    // branch would not compile.
    if constexpr (std::is_same_v<Record, tournamentTeam>) {
        result = GameStorage::ReadWorldCupFile(name, &teams);
    } else {
        result = GameStorage::ReadLeagueFile(name, &teams);
    }
    if (result == GameStorage::LoadResult::Loaded) *list = std::move(teams);
    return result;
}

}  // namespace

bool GameStorage::wcSave(const std::vector<tournamentTeam>& wcTeams) {
    return SaveOne(kWcTeamInfoFile, wcTeams);
}
bool GameStorage::wcS4Save(const std::vector<tournamentTeam>& wcSFTeams) {
    return SaveOne(kWcSFTeamInfoFile, wcSFTeams);
}
bool GameStorage::wcFinalSave(const std::vector<tournamentTeam>& wcFinalTeams) {
    return SaveOne(kWcFinalTeamInfoFile, wcFinalTeams);
}
bool GameStorage::SaveLeaguae(const std::vector<leaguaeTeam>& leaguaeTeams) {
    return SaveOne(kSaveLeaguaeFile, leaguaeTeams);
}

// The four loaders fill the live lists in GameConstants. The result has to be looked at, because
// an unchanged list looks the same as a loaded one.
GameStorage::LoadResult GameStorage::wcLoad() {
    return LoadInto(kWcTeamInfoFile, &GameConstants::wcPlayingTeams);
}
GameStorage::LoadResult GameStorage::wcSFLoad() {
    return LoadInto(kWcSFTeamInfoFile, &GameConstants::wcSFTeams);
}
GameStorage::LoadResult GameStorage::wcFinalLoad() {
    return LoadInto(kWcFinalTeamInfoFile, &GameConstants::wcFinalTeams);
}
GameStorage::LoadResult GameStorage::LoadLeaguae() {
    return LoadInto(kSaveLeaguaeFile, &GameConstants::leaguaePlayingTeams);
}

// Leaves the live lists alone and fills the caller's vector. Reading is not free of side effects:
// an unusable file is moved aside here too.
GameStorage::LoadResult GameStorage::ReadWorldCupFile(std::string_view name,
                                                      std::vector<tournamentTeam>* teams) {
    return ReadTable(name, teams, [](const SaveList& list, std::string* why) {
        return WorldCupTeamsOf(list, why);
    });
}

GameStorage::LoadResult GameStorage::ReadLeagueFile(std::string_view name,
                                                    std::vector<leaguaeTeam>* teams) {
    return ReadTable(name, teams, [](const SaveList& list, std::string* why) {
        return LeagueTeamsOf(list, why);
    });
}

// Decodes its own output and compares it with the input, so bytes that could not be loaded again
// are never handed out for writing.
std::optional<std::string> GameStorage::Encode(const SaveList& list, std::string_view name) {
    std::string bytes = EncodeSaveList(list);
    // Stands for the case where decoding succeeds but the lists differ; the decoder gets the same
    // string for its own reason.
    std::string why = "it reads back as a different list";
    const std::optional<SaveList> check = DecodeSaveList(bytes, &why);
    if (check && *check == list) return bytes;
    Log::Error("save: " + std::string(name) + " was not written: " + why);
    return std::nullopt;
}

// Saves several files and store values as one step: stage the files, commit the store with their
// names, then rename. A stop before the commit leaves the key empty and the old save current; a
// stop after it leaves the names in the key for the next FinishCommit. On false, storeWrites has
// not run.
bool GameStorage::CommitFiles(std::string_view pendingKey, std::span<const StagedFile> files,
                              const std::function<void()>& storeWrites) {
    if (!HaveDataFolder()) return false;
    std::vector<std::string_view> names;
    for (const StagedFile& file : files) names.push_back(file.name);
    FinishCommit(pendingKey, names);  // an earlier save first, so its files are not lost

    // The new files beside the old ones; any failure leaves everything as it was.
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        if (!WriteFileAtomic(PendingPath(files[i].name), files[i].bytes, &error)) {
            Log::Warning("save: cannot write " + DataDir::File(files[i].name).string() + " (" +
                         error + "); the previous save is kept");
            // Only the files staged before the failing one: if the third fails, the first two are
            // removed. The key is still unset, so the old save stays current.
            for (size_t k = 0; k < i; ++k) ::unlink(PendingPath(files[k].name).c_str());
            return false;
        }
    }

    // The commit: the store values with the list of files that now belong to them.
    std::string staged;
    for (const std::string_view name : names) {
        // One name per line, without a trailing newline. With no files the string is empty, which
        // FinishCommit reads as nothing committed.
        if (!staged.empty()) staged += '\n';
        staged += name;
    }
    {
        // The inner scope ends the transaction before FinishCommit reads the key back and deletes
        // it.
        Prefs::Transaction transaction;
        storeWrites();
        Prefs::SetString(pendingKey, staged);
        Prefs::Flush();
    }
    FinishCommit(pendingKey, names);
    return true;
}

// Completes or discards what an earlier save staged, depending on the key. Once committed, the
// stored list decides what is moved; names serves only to clear leftovers. It can be repeated
// after an interruption, as files already moved have no staged copy and are skipped.
void GameStorage::FinishCommit(std::string_view pendingKey,
                               std::span<const std::string_view> names) {
    if (!HaveDataFolder()) return;
    const std::string committed = Prefs::GetString(pendingKey, "");
    if (committed.empty()) {
        // Staged by a save that stopped before its commit: not part of any save.
        for (const std::string_view name : names) ::unlink(PendingPath(name).c_str());
        return;
    }
    std::string_view rest = committed;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view name = rest.substr(0, end);
        // For "a\nb" the first round takes "a" and drops two characters, the second takes "b" and
        // empties rest. The npos case needs its own branch: npos + 1 wraps to 0, and the loop
        // would never end.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The store is read back from disk too: only our own file names are acted on.
        if (!IsSaveFileName(name)) continue;
        const fs::path pending = PendingPath(name);
        if (::access(pending.c_str(), F_OK) != 0) continue;  // moved in before a kill
        // rename replaces the old file in one step, so a reader finds either the old contents or
        // the new, never a mixture.
        if (std::rename(pending.c_str(), DataDir::File(name).c_str()) != 0) {
            Log::Warning("save: cannot move " + pending.string() + " into place (" +
                         ErrnoText(errno) + ")");
        }
    }
    // The sync has to precede deleting the key. Were the key gone while a power loss undid the
    // renames, the staged files would count as uncommitted and be deleted.
    SyncDataFolder();
    Prefs::DeleteKey(pendingKey);
}

}  // namespace tl
