// The World Cup played end to end by the game itself (`touchline --headless --autoplay
// worldcup`) in a data folder of its own: a whole World Cup in one run, the same World Cup
// one match day a run carrying on from its save (and replayed by its seed), the tables
// after every run, the save files read back by the reference peer, and a wallet too short
// for the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "competitions/GameStorage.h"
#include "competitions/NrbfReader.h"
#include "competitions/SaveListJson.h"
#include "economy/GameConstants.h"
#include "menus/MainMenuListener.h"
#include "platform/SettingsStore.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSeed = 11;
constexpr int kEntry = MainMenuListener::kWorldCupLockPrice + GameConstants::wcTournamentEntryFees;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The store the game opens in `folder`, with the keys a test starts from.
void SeedStore(const fs::path& folder, int coins, bool lockOpen = false) {
    fs::create_directories(folder);
    SettingsStore store(folder / "settings.db");
    store.SetInt(GameConstants::kCoinsKey, coins);
    if (lockOpen) store.SetInt(GameConstants::kWorldCupKey, 1);
    store.Flush();
}

struct AutoplayRun {
    test::ProcessResult process;
    json report;
};

AutoplayRun Autoplay(const fs::path& folder, int matches) {
    const fs::path report = folder / "report.json";
    fs::remove(report);
    AutoplayRun run;
    run.process = test::RunShell(std::string(TOUCHLINE_BINARY) +
                                 " --headless --autoplay worldcup --matches " +
                                 std::to_string(matches) + " --seed " + std::to_string(kSeed) +
                                 " --data-dir " + Quoted(folder) + " --report " + Quoted(report));
    std::ifstream in(report);
    run.report = json::parse(in, nullptr, false);
    return run;
}

bool Over(const json& wc) {
    return wc["stage"] == "won" || wc["stage"] == "out";
}

// What every set of tables must show after `days` group match days.
void ExpectTables(const json& wc) {
    const int days = wc["match_number"];
    ASSERT_EQ(wc["groups"].size(), 4u);
    for (size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE("group " + std::string(1, static_cast<char>('A' + g)));
        const json& table = wc["groups"][g];
        ASSERT_EQ(table.size(), 4u);
        int wins = 0, losses = 0, points = 1 << 20;
        for (const json& t : table) {
            SCOPED_TRACE(t.dump());
            EXPECT_EQ(t["win"].get<int>() + t["draw"].get<int>() + t["lose"].get<int>(), days);
            EXPECT_EQ(t["pointss"].get<int>(), 2 * t["win"].get<int>() + t["draw"].get<int>());
            EXPECT_LE(t["pointss"].get<int>(), points);  // table order
            points = t["pointss"];
            wins += t["win"].get<int>();
            losses += t["lose"].get<int>();
        }
        EXPECT_EQ(wins, losses);
    }
}

// Every World Cup file the run left is read by the reference peer as our reader reads it.
void ExpectPeerReads(const fs::path& folder) {
    std::string whyNot;
    const auto peer = test::NrbfPeerCommand(&whyNot);
    if (!peer) {
        GTEST_SKIP() << whyNot;
    }
    for (std::string_view name : {GameStorage::kWcTeamInfoFile, GameStorage::kWcSFTeamInfoFile,
                                  GameStorage::kWcFinalTeamInfoFile}) {
        const fs::path file = folder / name;
        ASSERT_TRUE(fs::exists(file)) << file;
        const auto ours = DecodeSaveList(test::ReadBytes(file));
        ASSERT_TRUE(ours) << file;
        const test::ProcessResult read =
            test::RunShell("{ " + *peer + " read " + Quoted(file) + " 2>/dev/null; }");
        ASSERT_EQ(read.exitCode, 0) << file << ": " << read.output;
        EXPECT_EQ(read.output, JsonLines(*ours)) << file;
    }
    const auto master = DecodeSaveList(test::ReadBytes(folder / GameStorage::kWcTeamInfoFile));
    EXPECT_EQ(master->count, 16);
}

TEST(WorldCupAutoplay, AWholeWorldCupInOneRun) {
    test::TempDir dir;
    const fs::path folder = dir / "data";
    SeedStore(folder, 1000);
    const AutoplayRun run = Autoplay(folder, 6);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
    ASSERT_TRUE(run.report.is_object()) << run.process.output;
    const json& wc = run.report["worldcup"];
    EXPECT_TRUE(Over(wc)) << wc.dump();
    EXPECT_EQ(run.report["mode"], "WORLDCUP");
    EXPECT_EQ(wc["match_number"], 3);
    // Three group matches, then one a knockout round the user reached.
    const int played = run.report["matches_played"];
    EXPECT_EQ(played, 3 + wc["knockout_match"].get<int>());
    EXPECT_EQ(run.report["screens"].back(), "mainMenu");
    ExpectTables(wc);
    if (wc["knockout_match"] == 3) {
        // The final was played: the victory scene showed its dialog and paid its prize.
        const std::vector<std::string> screens = run.report["screens"];
        EXPECT_NE(std::find(screens.begin(), screens.end(), "wcFinalDialog"), screens.end());
        EXPECT_EQ(wc["final"].size(), 2u);
        EXPECT_EQ(wc["semifinal"].size(), 4u);
    }
    ExpectPeerReads(folder);
}

TEST(WorldCupAutoplay, MatchDayRunsCarryOnFromTheSaveAndASeedReplaysThem) {
    test::TempDir dir;
    std::vector<json> first;
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const fs::path folder = dir / name;
        SeedStore(folder, 1000);
        std::vector<json> reports;
        int done = 0;  // match days finished so far
        for (int day = 1; day <= 6; ++day) {
            SCOPED_TRACE("run " + std::to_string(day));
            const AutoplayRun run = Autoplay(folder, 1);
            ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
            const json& wc = run.report["worldcup"];
            EXPECT_EQ(run.report["matches_played"], 1);
            const int now = wc["match_number"].get<int>() + wc["knockout_match"].get<int>();
            EXPECT_EQ(now, done + 1) << "each run plays the next match day of the save";
            done = now;
            ExpectTables(wc);
            ExpectPeerReads(folder);
            json same = run.report;
            same.erase("wall_seconds");
            reports.push_back(same);
            if (Over(wc)) break;
        }
        ASSERT_TRUE(Over(reports.back()["worldcup"]));
        if (first.empty()) {
            first = reports;
        } else {
            ASSERT_EQ(reports.size(), first.size());
            for (size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i], first[i]) << i;
        }
    }
}

TEST(WorldCupAutoplay, AWalletShortOfTheEntryExitsOneSayingSo) {
    struct Case {
        int coins;
        bool lockOpen;
        int cost;  // the lock while it is shut, and the entry fee
    };
    const Case cases[] = {
        {kEntry - 1, false, kEntry},
        {GameConstants::wcTournamentEntryFees - 1, true, GameConstants::wcTournamentEntryFees},
        {0, true, GameConstants::wcTournamentEntryFees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        test::TempDir dir;
        const fs::path folder = dir / "data";
        SeedStore(folder, c.coins, c.lockOpen);
        const AutoplayRun run = Autoplay(folder, 1);
        EXPECT_EQ(run.process.exitCode, 1);
        const std::string says = "entering the World Cup costs " + std::to_string(c.cost) +
                                 " coins and the wallet holds " + std::to_string(c.coins);
        EXPECT_NE(run.process.output.find(says), std::string::npos) << run.process.output;
        EXPECT_EQ(run.report["coins_after"], c.coins);  // nothing was taken
        EXPECT_EQ(run.report["matches_played"], 0);
        EXPECT_FALSE(fs::exists(folder / GameStorage::kWcTeamInfoFile));
    }
}

}  // namespace
}  // namespace tl
