// GameStorage: the competition save files in the data folder (DataDir). Each file holds one
// table as a list of team records (NrbfWriter / NrbfReader). Files are written whole and
// atomically; a file that fails to read is never half-applied: it counts as missing, is
// moved aside as "<name>.corrupt-<time>" and says so in one log line.
//
// Files that must change together with settings-store values (a competition's tables and
// its counters) go through CommitFiles: the new files are staged as "<name>.pending", the
// store values and the list of staged files are committed in one store transaction, and
// only then are the files moved into place. A kill before the commit leaves the old save,
// a kill after it is finished by the next FinishCommit, so a save is never a mix.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/SaveList.h"

namespace tl {

class GameStorage {
public:
    GameStorage() = delete;

    static constexpr std::string_view kWcTeamInfoFile = "wcTeamInfo.dat";      // wcPlayingTeams
    static constexpr std::string_view kWcSFTeamInfoFile = "wcSFTeamInfo.dat";  // wcSFTeams
    static constexpr std::string_view kWcFinalTeamInfoFile = "wcfinalTeamInfo.dat";  // wcFinalTeams
    static constexpr std::string_view kSaveLeaguaeFile = "saveleaguage.dat";  // leaguaePlayingTeams

    enum class LoadResult {
        Loaded,    // the file was read whole
        Missing,   // no such file
        Rejected,  // damaged or not our list: moved aside, one log line
    };

    // One file each, on its own (atomic, but not tied to any store value). False, with one
    // log line, when it could not be written; the previous file is then kept.
    static bool wcSave(const std::vector<tournamentTeam>& wcTeams);
    static bool wcS4Save(const std::vector<tournamentTeam>& wcSFTeams);
    static bool wcFinalSave(const std::vector<tournamentTeam>& wcFinalTeams);
    static bool SaveLeaguae(const std::vector<leaguaeTeam>& leaguaeTeams);

    // One file into its list of GameConstants. Loaded replaces the list; otherwise the
    // list is left as it was.
    static LoadResult wcLoad();
    static LoadResult wcSFLoad();
    static LoadResult wcFinalLoad();
    static LoadResult LoadLeaguae();

    // ---- Pieces for the competition save and load of GameConstants ---------------------

    // Reads the data-folder file `name` as a table of one record type.
    static LoadResult ReadWorldCupFile(std::string_view name, std::vector<tournamentTeam>* teams);
    static LoadResult ReadLeagueFile(std::string_view name, std::vector<leaguaeTeam>* teams);

    // The file bytes for `list`, read back once as a check. nullopt (logged) if they do
    // not read back as the same list, which would be a fault of ours; nothing is written.
    static std::optional<std::string> Encode(const SaveList& list, std::string_view name);

    struct StagedFile {
        std::string_view name;  // one of the four file names above
        std::string bytes;
    };
    // Replaces `files` and makes `storeWrites` (settings-store writes) in one step, see the
    // top of this file. `pendingKey` is the store key that names the staged files between
    // the commit and the move. False, with one log line, when a file could not be staged:
    // then neither the files nor the store values change.
    static bool CommitFiles(std::string_view pendingKey, std::span<const StagedFile> files,
                            const std::function<void()>& storeWrites);
    // Moves into place the files of a commit that a kill interrupted, and removes files
    // staged by a save that never reached its commit. `names`: the files of that save.
    static void FinishCommit(std::string_view pendingKey, std::span<const std::string_view> names);
};

}  // namespace tl
