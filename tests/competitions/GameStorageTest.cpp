// The competition save and load of the settings holder against real files in a data folder
// and a settings store on disk: what a save leaves behind, what a load brings back, the
// damaged-file path (moved aside, one log line, a fresh competition) and the staged commit
// that keeps tables and counters together across a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "SaveTestSupport.h"
#include "competitions/GameStorage.h"
#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"
#include "economy/GameConstants.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using GC = GameConstants;

// The records depend only on the count and the prefix, so a test can build the expected list again
// with the same call instead of keeping a copy.
std::vector<tournamentTeam> Teams(int count, const std::string& prefix) {
    std::vector<tournamentTeam> teams;
    for (int i = 0; i < count; ++i) {
        // The different remainders give neighbouring records different values, so swapped fields
        // or records are likely to show. Record 4, for example, gets 4, 4, false, 1, 0, 0 and true
        // after its two names.
        teams.emplace_back(prefix + std::to_string(i), "P" + std::to_string(i), i % 5, i, i == 0,
                           i % 3, i % 2, i % 4, i % 3 == 1);
    }
    return teams;
}

// Built by the same idea as the tournament teams. The value 9 - i stays at zero or above up to ten
// teams, the largest table used here; team 6 gets 12, 6, false, 6, 3, 0 and true.
std::vector<leaguaeTeam> LeagueTeams(int count) {
    std::vector<leaguaeTeam> teams;
    for (int i = 0; i < count; ++i) {
        teams.emplace_back("League " + std::to_string(i), i * 2, i, i == 0, i, 9 - i, i % 2, i > 4);
    }
    return teams;
}

// The lines a player would see: the capture holds the debug lines too.
int ReportedLines(const std::string& log) {
    // An empty log gives 0. A final newline does not add a line, because start then equals the
    // size and the loop ends: "a\ndebug: b\n" counts as 1.
    int lines = 0;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = log.find('\n', start);
        if (log.compare(start, 6, "debug:") != 0) ++lines;
        // The last line may lack a newline. Leaving here also matters because npos + 1 wraps round
        // to 0 and the loop would start over.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Each test works in its own temporary directory. The settings store lies beside the data folder,
// not in it, so a listing of the folder holds nothing but what saves and loads put there.
class GameStorageTest : public ::testing::Test {
protected:
    // The folder and the store must both be in place before a test saves. Memory is emptied too,
    // since the competition state is static and may still hold another test's teams.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        DataDir::Use(dir_.path() / "data");
        OpenStore();
        Forget();
    }
    // Prefs holds a plain pointer to the store, so it is taken back before the fixture's members
    // are destroyed.
    void TearDown() override {
        Prefs::Install(nullptr);
        Forget();
        DataDir::Use({});
    }
    // A program restart: the store is opened again from its file, memory starts empty.
    void OpenStore() {
        Prefs::Install(nullptr);
        // The old store is destroyed before the new one is built, since a plain assignment would
        // open the file a second time while the first store still had it open.
        store_.reset();
        store_ = std::make_unique<SettingsStore>(dir_.path() / "settings.db");
        Prefs::Install(store_.get());
    }
    // Only memory is emptied. Files and stored settings stay, so what a later load brings back
    // must come from disk.
    static void Forget() {
        GC::wcPlayingTeams.clear();
        GC::wcKOTeams.clear();
        GC::wcSFTeams.clear();
        GC::wcFinalTeams.clear();
        GC::leaguaePlayingTeams.clear();
        GC::wcMatchNumber = GC::wcknockoutMatch = GC::wctournamentSave = 0;
        GC::leaguaeSave = GC::leaguaeMatchNumber = 0;
        GC::winningTeamName.clear();
    }
    // Gives the tests a known save: lists of 16, 4 and 2 teams, match counters 3 and 2, and a
    // winner. Many checks below rely on these numbers.
    void SaveAWorldCup() {
        GC::wcPlayingTeams = Teams(16, "Group ");
        GC::wcSFTeams = Teams(4, "Semi ");
        GC::wcFinalTeams = Teams(2, "Final ");
        GC::wcMatchNumber = 3;
        GC::wcknockoutMatch = 2;
        GC::winningTeamName = "Semi 1";
        GC::wcSavetournamentStaticVariablesValue();
    }
    fs::path File(std::string_view name) const { return DataDir::File(name); }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataDir::Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order. The sort goes by character code, which puts
        // capitals first: "wcSF...", "wcTeam...", then "wcfinal...".
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the store declared after the directory is gone
    // before the directory is.
    test::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_F(GameStorageTest, AWorldCupComesBackAfterARestart) {
    SaveAWorldCup();
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"wcSFTeamInfo.dat", "wcTeamInfo.dat",
                                                         "wcfinalTeamInfo.dat"}));
    EXPECT_EQ(Prefs::GetInt("wcSave"), 1);
    EXPECT_EQ(Prefs::GetInt("wcMatchNumber"), 3);
    EXPECT_EQ(Prefs::GetInt("wcKOMatchNumber"), 2);
    EXPECT_EQ(Prefs::GetString("WinningTeam"), "Semi 1");
    // The key lists files still to be moved into place, so its absence shows that the save was
    // carried through to the end.
    EXPECT_FALSE(Prefs::HasKey(GC::kWcSavePendingKey));
    // The files are the serializer's own layout, library name and all.
    EXPECT_EQ(test::ReadBytes(File("wcTeamInfo.dat")),
              EncodeSaveList(SaveList::Of(Teams(16, "Group "))));

    // Reopening the store as well as emptying memory proves that the counters reached the disk,
    // not just the open store.
    OpenStore();
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wctournamentSave, 1);
    EXPECT_EQ(GC::wcPlayingTeams, Teams(16, "Group "));
    EXPECT_EQ(GC::wcSFTeams, Teams(4, "Semi "));
    EXPECT_EQ(GC::wcFinalTeams, Teams(2, "Final "));
    EXPECT_EQ(GC::wcMatchNumber, 3);
    EXPECT_EQ(GC::wcknockoutMatch, 2);
    EXPECT_EQ(GC::winningTeamName, "Semi 1");
}

TEST_F(GameStorageTest, AMasterListOfOneRecordOrNoneIsNeverSaved) {
    // A refused save must leave no trace at all: the saved flag stays 0 and no file is created,
    // even though a match number is set.
    for (int count : {0, 1}) {
        GC::wcPlayingTeams = Teams(count, "Group ");
        GC::wcMatchNumber = 1;
        GC::wcSavetournamentStaticVariablesValue();
        EXPECT_EQ(Prefs::GetInt("wcSave"), 0);
        EXPECT_TRUE(FolderEntries().empty());
    }
    GC::leaguaePlayingTeams = LeagueTeams(1);
    GC::SaveleaguaeStaticVariablesValue();
    EXPECT_EQ(Prefs::GetInt("leaguaeSave"), 0);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(GameStorageTest, AfterAResetTheOldFilesStayAndAreIgnored) {
    SaveAWorldCup();
    Prefs::SetInt("WorldCupUnlock", 1);
    GC::wcQuitAndResetStaticVariables();
    EXPECT_TRUE(GC::wcPlayingTeams.empty() && GC::wcSFTeams.empty() && GC::wcFinalTeams.empty());
    EXPECT_EQ(Prefs::GetInt("WorldCupUnlock"), 0);
    // The reset clears memory and settings but deletes no file.
    EXPECT_EQ(FolderEntries().size(), 3u);

    // With all three files still on disk, the load has to go by the settings to know that there is
    // nothing to bring back.
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wctournamentSave, 0);
    EXPECT_TRUE(GC::wcPlayingTeams.empty());
    EXPECT_EQ(GC::wcMatchNumber, 0);

    // The next save overwrites all three.
    GC::wcPlayingTeams = Teams(16, "New ");
    // The semi-final list is empty at this point, and it is written out as an empty list. If it
    // were skipped, the four old teams would come back with the new World Cup.
    GC::wcSavetournamentStaticVariablesValue();
    EXPECT_EQ(test::ReadBytes(File("wcSFTeamInfo.dat")), EncodeSaveList(SaveList{}));
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wcPlayingTeams, Teams(16, "New "));
}

TEST_F(GameStorageTest, AMissingFileLeavesItsListAsItWas) {
    SaveAWorldCup();
    fs::remove(File("wcSFTeamInfo.dat"));
    fs::remove(File("wcTeamInfo.dat"));
    Forget();
    // Both lists get recognisable contents after the emptying, so that a list left alone can be
    // told from one that was cleared.
    GC::wcSFTeams = Teams(1, "Kept ");
    GC::wcPlayingTeams = Teams(16, "Dropped ");
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_TRUE(GC::wcPlayingTeams.empty());  // emptied, then no file to fill it
    EXPECT_EQ(GC::wcSFTeams, Teams(1, "Kept "));
    // The lists and counters that can still be read are loaded as usual; a missing file, unlike a
    // damaged one, does not discard the World Cup.
    EXPECT_EQ(GC::wcFinalTeams, Teams(2, "Final "));
    EXPECT_EQ(GC::wcMatchNumber, 3);
}

TEST_F(GameStorageTest, ALeagueComesBackAndItsResetKeepsTheNumberUntilTheNextLoad) {
    GC::leaguaePlayingTeams = LeagueTeams(10);
    GC::leaguaeMatchNumber = 4;
    GC::SaveleaguaeStaticVariablesValue();
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"saveleaguage.dat"});
    EXPECT_EQ(Prefs::GetInt("leaguaeSave"), 1);

    OpenStore();
    Forget();
    GC::LoadleaguaeStaticVariablesValue();
    EXPECT_EQ(GC::leaguaeSave, 1);
    EXPECT_EQ(GC::leaguaeMatchNumber, 4);
    EXPECT_EQ(GC::leaguaePlayingTeams, LeagueTeams(10));

    GC::leaguaeQuitAndResetStaticVariables();
    EXPECT_TRUE(GC::leaguaePlayingTeams.empty());
    // The reset leaves the match number in memory at 4. The load that follows finds no saved
    // league and brings it to 0.
    EXPECT_EQ(GC::leaguaeMatchNumber, 4);
    GC::LoadleaguaeStaticVariablesValue();
    EXPECT_EQ(GC::leaguaeMatchNumber, 0);
    EXPECT_TRUE(GC::leaguaePlayingTeams.empty());
}

// Files the game cannot use as the World Cup master list: every hostile stream, and
// well-formed lists that are not a table of World Cup records.
std::vector<test::HostileStream> UnusableMasterFiles() {
    // Each entry carries a name for the trace, the bytes of the file and a piece of text that the
    // log line must contain.
    std::vector<test::HostileStream> files = test::HostileStreams();
    // This file is a readable list, but of league records, so the type check has to reject it and
    // not the parser.
    files.push_back({"a league table",
                     test::ReadBytes(test::SaveFixtureDir() / "league10_unicode_sharedref.dat"),
                     "slot 0 is not a tournamentTeam record"});
    SaveList withNull;
    // Two slots are declared and only slot 0 gets an entry, which leaves slot 1 as null in the
    // encoded list.
    withNull.count = 2;
    withNull.entries = {{0, Teams(1, "A")[0]}};
    files.push_back({"a null slot", EncodeSaveList(withNull), "slot 1 is null"});
    return files;
}

TEST_F(GameStorageTest, AnUnusableFileIsMovedAsideWithOneLogLineAndTheWorldCupStartsAfresh) {
    for (const test::HostileStream& file : UnusableMasterFiles()) {
        SCOPED_TRACE(file.what);
        // Files moved aside in the round before would otherwise remain and upset the count of
        // three entries below.
        for (const auto& entry : fs::directory_iterator(DataDir::Path())) fs::remove(entry.path());
        SaveAWorldCup();
        Prefs::SetInt("WorldCupUnlock", 1);
        // The damage comes after a complete save, so the settings still announce a World Cup and
        // the load really opens the file.
        test::WriteBytes(File("wcTeamInfo.dat"), file.bytes);
        Forget();
        // These teams stand for what was in memory before the load. They must be gone too, or they
        // would mix with a fresh competition.
        GC::wcSFTeams = Teams(3, "Before ");

        Log::StartCapture();
        GC::wcLoadtournamentStaticVariablesValue();
        const std::string log = Log::StopCapture();

        EXPECT_TRUE(GC::wcPlayingTeams.empty());
        EXPECT_TRUE(GC::wcSFTeams.empty()) << "never half a World Cup";
        EXPECT_TRUE(GC::wcFinalTeams.empty());
        EXPECT_EQ(GC::wcMatchNumber, 0);
        EXPECT_EQ(GC::wcknockoutMatch, 0);
        EXPECT_EQ(GC::wctournamentSave, 0);
        EXPECT_EQ(Prefs::GetInt("wcSave"), 0);
        EXPECT_EQ(Prefs::GetInt("wcMatchNumber"), 0);
        EXPECT_EQ(Prefs::GetInt("WorldCupUnlock"), 1) << "the paid entry fee is kept";

        EXPECT_EQ(ReportedLines(log), 1) << log;
        EXPECT_NE(log.find("wcTeamInfo.dat"), std::string::npos) << log;
        EXPECT_NE(log.find(file.reason), std::string::npos) << log;
        const std::vector<std::string> entries = FolderEntries();
        // The three are the two undamaged files and the one moved aside.
        ASSERT_EQ(entries.size(), 3u);
        const auto aside = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
            // Searching backwards from position 0 can match only at the start of the name. The
            // rest of the name is left open.
            return e.rfind("wcTeamInfo.dat.corrupt-", 0) == 0;
        });
        ASSERT_NE(aside, entries.end());
        // The damaged bytes are kept exactly as they were, under the new name.
        EXPECT_EQ(test::ReadBytes(DataDir::File(*aside)), file.bytes);
        EXPECT_FALSE(fs::exists(File("wcTeamInfo.dat")));

        // The next load has no World Cup to bring back and says nothing.
        Log::StartCapture();
        GC::wcLoadtournamentStaticVariablesValue();
        // The capture includes debug lines, so an empty one means that the load logged nothing
        // whatever.
        EXPECT_EQ(Log::StopCapture(), "");
    }
}

TEST_F(GameStorageTest, ADamagedKnockoutFileDiscardsTheWholeWorldCup) {
    SaveAWorldCup();
    // The file of the last round is damaged while the master list stays readable. A load that kept
    // the good parts would show the 16 group teams here.
    std::string bytes = test::ReadBytes(File("wcfinalTeamInfo.dat"));
    bytes.pop_back();  // no end marker
    test::WriteBytes(File("wcfinalTeamInfo.dat"), bytes);
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_TRUE(GC::wcPlayingTeams.empty());
    EXPECT_EQ(GC::wcMatchNumber, 0);
    EXPECT_EQ(Prefs::GetInt("wcSave"), 0);
    // The readable master file stays where it is, though its contents are not used.
    EXPECT_TRUE(fs::exists(File("wcTeamInfo.dat")));
}

TEST_F(GameStorageTest, ADamagedLeagueFileOrCountersOutOfRangeStartAFreshLeague) {
    // The damage runs after a good save and before the load, on either the file or the stored
    // counter.
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::string league = "saveleaguage.dat";
    for (const Case& c : std::vector<Case>{
             {"the end marker overwritten",
              [&] {
                  std::string bytes = test::ReadBytes(File(league));
                  // The length stays the same and only the last byte differs, unlike a file that
                  // is cut short.
                  bytes.back() = 0x2A;
                  test::WriteBytes(File(league), bytes);
              }},
             {"a World Cup file in its place",
              [&] {
                  // The file itself is well formed, but its records are of the World Cup's type.
                  test::WriteBytes(File(league),
                                   test::ReadBytes(test::SaveFixtureDir() / "wc_group16.dat"));
              }},
             {"a match number of 12", [] { Prefs::SetInt("leaguaeMatchNumber", 12); }},
             {"a negative match number", [] { Prefs::SetInt("leaguaeMatchNumber", -1); }},
         }) {
        SCOPED_TRACE(c.what);
        // The league is saved anew in each round, because the load in the round before discarded
        // it.
        GC::leaguaePlayingTeams = LeagueTeams(10);
        GC::leaguaeMatchNumber = 5;
        GC::SaveleaguaeStaticVariablesValue();
        c.damage();
        Forget();
        Log::StartCapture();
        GC::LoadleaguaeStaticVariablesValue();
        const std::string log = Log::StopCapture();
        // Whether the file or a counter is at fault, the player gets one line and the same fresh
        // start.
        EXPECT_EQ(ReportedLines(log), 1) << log;
        EXPECT_TRUE(GC::leaguaePlayingTeams.empty());
        EXPECT_EQ(GC::leaguaeSave, 0);
        EXPECT_EQ(GC::leaguaeMatchNumber, 0);
        EXPECT_EQ(Prefs::GetInt("leaguaeSave"), 0);
        EXPECT_EQ(Prefs::GetInt("leaguaeMatchNumber"), 0);
    }
}

TEST_F(GameStorageTest, WorldCupCountersOutOfRangeStartAFreshWorldCup) {
    for (const char* key : {"wcMatchNumber", "wcKOMatchNumber"}) {
        // The values lie below the range, just above it and at the far end of the type. For the
        // match number the saved 3 loads and 4 does not, so 4 tests the very edge.
        for (int value : {-1, 4, INT32_MAX}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(value));
            // The save is repeated for each value and sets both counters to valid numbers, so only
            // the one changed next can cause the fresh start.
            SaveAWorldCup();
            Prefs::SetInt(key, value);
            Forget();
            GC::wcLoadtournamentStaticVariablesValue();
            EXPECT_TRUE(GC::wcPlayingTeams.empty());
            EXPECT_EQ(GC::wcMatchNumber, 0);
            EXPECT_EQ(GC::wcknockoutMatch, 0);
            EXPECT_EQ(Prefs::GetInt("wcSave"), 0);
        }
    }
}

TEST_F(GameStorageTest, AFileThatCannotBeWrittenKeepsTheWholeOldSave) {
    SaveAWorldCup();
    const std::string oldMaster = test::ReadBytes(File("wcTeamInfo.dat"));
    // The second file cannot be staged: a folder stands where it would go.
    fs::create_directory(DataDir::File("wcSFTeamInfo.dat.pending"));
    // The entry inside keeps the folder from being deleted by a simple remove, which works on a
    // folder only when it is empty.
    fs::create_directory(DataDir::File("wcSFTeamInfo.dat.pending") / "x");

    GC::wcPlayingTeams = Teams(16, "Newer ");
    GC::wcMatchNumber = 1;
    Log::StartCapture();
    GC::wcSavetournamentStaticVariablesValue();
    const std::string log = Log::StopCapture();
    EXPECT_EQ(ReportedLines(log), 1) << log;
    EXPECT_NE(log.find("wcSFTeamInfo.dat"), std::string::npos) << log;

    EXPECT_EQ(test::ReadBytes(File("wcTeamInfo.dat")), oldMaster);
    // The master list had a staged file of its own to clear away; leaving it would mix a failed
    // save with a later one.
    EXPECT_FALSE(fs::exists(DataDir::File("wcTeamInfo.dat.pending")));
    // The counter is still 3 and not the new 1. Tables and counters belong together, so neither
    // may change when one file fails.
    EXPECT_EQ(Prefs::GetInt("wcMatchNumber"), 3);
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wcPlayingTeams, Teams(16, "Group "));
    EXPECT_EQ(GC::wcMatchNumber, 3);
}

TEST_F(GameStorageTest, AnUnwritableDataFolderLogsOnceAndSavesNothing) {
    test::WriteBytes(dir_.path() / "plain-file", "x");
    // A folder cannot be created below a plain file, so no save file can be written here.
    DataDir::Use(dir_.path() / "plain-file" / "data");
    GC::leaguaePlayingTeams = LeagueTeams(10);
    Log::StartCapture();
    GC::SaveleaguaeStaticVariablesValue();
    const std::string log = Log::StopCapture();
    EXPECT_EQ(ReportedLines(log), 1) << log;
    EXPECT_NE(log.find("saveleaguage.dat"), std::string::npos) << log;
    // The saved flag must stay 0, or the next load would look for a league that was not written.
    EXPECT_EQ(Prefs::GetInt("leaguaeSave"), 0);
    GC::LoadleaguaeStaticVariablesValue();  // nothing saved, nothing to read
    EXPECT_EQ(GC::leaguaeSave, 0);
}

// A kill can stop a save at any step; these are the states it can leave on disk.
TEST_F(GameStorageTest, AKillBeforeTheCommitLeavesTheOldSave) {
    // This good save is what must survive. The staged files added next have no list in the store
    // naming them.
    SaveAWorldCup();
    // Staged files of a save that never reached its store commit.
    test::WriteBytes(DataDir::File("wcTeamInfo.dat.pending"),
                     EncodeSaveList(SaveList::Of(Teams(16, "Unfinished "))));
    // These bytes are no readable list, but that does no harm: staged files without a commit are
    // dropped, not loaded.
    test::WriteBytes(DataDir::File("wcSFTeamInfo.dat.pending"), "half");
    OpenStore();
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wcPlayingTeams, Teams(16, "Group "));
    EXPECT_EQ(GC::wcSFTeams, Teams(4, "Semi "));
    EXPECT_EQ(FolderEntries().size(), 3u) << "the staged files are cleared away";
}

TEST_F(GameStorageTest, AKillAfterTheCommitIsFinishedByTheNextLoad) {
    SaveAWorldCup();
    // The commit happened (store values and the list of staged files) and only the
    // master file was moved into place before the kill.
    test::WriteBytes(File("wcTeamInfo.dat"), EncodeSaveList(SaveList::Of(Teams(16, "New "))));
    // The master list has no staged file any more because it was already moved. Finishing the job
    // must take that as done and go on with the other two.
    test::WriteBytes(DataDir::File("wcSFTeamInfo.dat.pending"),
                     EncodeSaveList(SaveList::Of(Teams(4, "New semi "))));
    // An empty list counts as a staged table like the others and has to replace the two old
    // finalists.
    test::WriteBytes(DataDir::File("wcfinalTeamInfo.dat.pending"), EncodeSaveList(SaveList{}));
    Prefs::SetInt("wcKOMatchNumber", 1);
    // The names are separated by newlines. The last one leads out of the data folder to the
    // settings store itself, and must be passed over.
    Prefs::SetString(GC::kWcSavePendingKey,
                     "wcTeamInfo.dat\nwcSFTeamInfo.dat\nwcfinalTeamInfo.dat\n../settings.db");
    // The list of staged files is read back from disk here, as it would be after a real kill.
    OpenStore();
    Forget();
    GC::wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(GC::wcPlayingTeams, Teams(16, "New "));
    EXPECT_EQ(GC::wcSFTeams, Teams(4, "New semi "));
    EXPECT_TRUE(GC::wcFinalTeams.empty());
    EXPECT_EQ(GC::wcknockoutMatch, 1);
    // Once the moves are done the list is removed, so that a later load does not try to finish the
    // same save again.
    EXPECT_FALSE(Prefs::HasKey(GC::kWcSavePendingKey));
    EXPECT_EQ(FolderEntries().size(), 3u);
    EXPECT_TRUE(fs::exists(dir_.path() / "settings.db")) << "only save-file names are moved";
}

}  // namespace
}  // namespace tl
