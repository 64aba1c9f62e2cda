// The league and the gym as `touchline --headless --autoplay` plays them through the real
// screens, on one data folder as a player's phone keeps it: nine runs of one match each
// carry one league on, and after every match the reference peer reads the saved table; a
// whole league in one run of nine matches; the gym buying what the coins allow, cheapest
// first; and stored values that no screen could have written starting sane.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "platform/SettingsStore.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Starts the game binary as a separate headless process and judges it from outside, by exit code,
// JSON report and the files left in its data folder. A test may first write settings or a league
// file, then Autoplay runs the binary and reads back its report. Table checks work on that report
// and, where the peer can run, on the saved file too. State passes from run to run through the
// folder alone, so runs sharing one continue each other and a fresh folder starts clean.
struct AutoplayRun {
    int exitCode = -1;
    json report;
    std::string output;
};

// The report stays null when the run writes none and becomes a discarded value when the text is
// not JSON, so callers assert the exit code before they look into it.
AutoplayRun Autoplay(const fs::path& folder, const std::string& mode, int seed, int matches = 1) {
    const fs::path report = folder / "report.json";
    // Runs share a folder, so without this a run that wrote nothing would be judged by the
    // previous run's report.
    fs::remove(report);
    const ProcessResult r =
        RunShell(std::string(TOUCHLINE_BINARY) + " --headless --data-dir '" + folder.string() +
                 "' --autoplay " + mode + " --matches " + std::to_string(matches) + " --seed " +
                 std::to_string(seed) + " --report '" + report.string() + "' 2>&1");
    AutoplayRun run;
    run.exitCode = r.exitCode;
    run.output = r.output;
    std::ifstream in(report);
    if (in) run.report = json::parse(in, nullptr, false);
    return run;
}

// Every row of a table after `k` matches: k games each, two points a match, five matches a
// match day (the user's and four simulated).
void ExpectTableAfter(const json& table, int k) {
    // A failed ASSERT here leaves this helper only; the calling test carries on.
    ASSERT_TRUE(table.is_array());
    ASSERT_EQ(table.size(), 10u);
    int points = 0;
    int wins = 0;
    int losses = 0;
    for (const json& row : table) {
        EXPECT_EQ(row["win"].get<int>() + row["draw"].get<int>() + row["lose"].get<int>(), k)
            << row.dump();
        points += row["pointss"].get<int>();
        wins += row["win"].get<int>();
        losses += row["lose"].get<int>();
    }
    // Ten teams make five matches a match day, two points each: after k = 3 the table must hold 30
    // points.
    EXPECT_EQ(points, 10 * k);
    // A decided match adds one win and one loss, a draw neither, so the sums stay equal.
    EXPECT_EQ(wins, losses);
    // Rows run from fewest points to most, so the leader is the last row; equal neighbours are
    // allowed.
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_LE(table[i - 1]["pointss"].get<int>(), table[i]["pointss"].get<int>());
    }
}

// The saved table as the reference peer reads it, in the report's row form.
json PeerTable(const std::string& peer, const fs::path& file) {
    const ProcessResult r = RunShell(peer + " read '" + file.string() + "' 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    json rows = json::array();
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line, nullptr, false);
        // Lines that are not JSON objects, or are records of another kind, are skipped.
        if (!record.is_object() || record.value("kind", "") != "league") continue;
        // Rows keep the file's order and the report's five keys, so comparing the two arrays
        // checks order as well as values.
        rows.push_back({{"name", record["name"]},
                        {"win", record["win"]},
                        {"draw", record["draw"]},
                        {"lose", record["lose"]},
                        {"pointss", record["pointss"]}});
    }
    return rows;
}

// Opens the store anew on each call, so the value comes from what the finished run left on disk.
int StoredInt(const fs::path& folder, const char* key, int otherwise) {
    SettingsStore store(folder / "settings.db");
    return store.GetInt(key, otherwise);
}

class LeagueAutopilot : public ::testing::Test {
protected:
    // Without a peer the tests still run and skip just the comparisons with it.
    void SetUp() override {
        std::string whyNot;
        if (auto p = NrbfPeerCommand(&whyNot)) peer_ = *p;
    }
    std::string peer_;  // empty when the peer cannot run here
    TempDir dir_;
};

TEST_F(LeagueAutopilot, NineRunsCarryOneLeagueOnAndThePeerReadsTheTableAfterEveryMatch) {
    const fs::path folder = dir_.path();
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("match " + std::to_string(k));
        // Each match gets its own seed, 101 to 109, while the folder stays the same.
        const AutoplayRun run = Autoplay(folder, "league", 100 + k);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const json& league = run.report["league"];
        EXPECT_EQ(run.report["matches_played"], 1);
        EXPECT_EQ(league["match_number"], k);
        ExpectTableAfter(league["table"], k);
        if (!peer_.empty()) {
            EXPECT_EQ(PeerTable(peer_, folder / "saveleaguage.dat"), league["table"]);
        }

        const std::string winner = run.report["winner"];
        const int earned = winner == "PLAYER" ? 15 : winner == "DRAW" ? 5 : 0;
        // Coins carry over between runs, so the pay is checked as a difference, not as a balance.
        const int paid =
            run.report["coins_after"].get<int>() - run.report["coins_before"].get<int>();
        if (k < 9) {
            EXPECT_FALSE(league.contains("champion"));
            EXPECT_EQ(paid, earned);
            continue;
        }
        // The title: the user's team on the most points (shared or not) is the champion.
        ASSERT_TRUE(league.contains("champion"));
        int most = 0;
        // Starts below any possible total, so a team name missing from the table cannot pass as
        // top.
        int userPoints = -1;
        for (const json& row : league["table"]) {
            most = std::max(most, row["pointss"].get<int>());
            if (row["name"] == run.report["team1"]) userPoints = row["pointss"];
        }
        const bool title = userPoints == most;
        EXPECT_EQ(league["champion"] == run.report["team1"], title);
        // A win in the ninth match that also brings the title pays 15 + 200 = 215.
        EXPECT_EQ(paid, earned + (title ? 200 : 0));
        EXPECT_EQ(StoredInt(folder, "WINLEAGUAE", 0), title ? 1 : 0);
        // The fallback of -1 makes a missing key fail, so the 0 must really have been stored.
        EXPECT_EQ(StoredInt(folder, "leaguaeSave", -1), 0);
    }
    // Over: the next run starts a new league.
    const AutoplayRun next = Autoplay(folder, "league", 200);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.report["league"]["match_number"], 1);
    ExpectTableAfter(next.report["league"]["table"], 1);
}

// Here the league advances inside one process, without the restart between matches that the test
// above relies on.
TEST_F(LeagueAutopilot, AWholeLeagueInOneRunOfNineMatches) {
    const AutoplayRun run = Autoplay(dir_.path(), "league", 11, 9);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["matches_played"], 9);
    EXPECT_EQ(run.report["mode"], "LEAGUE");
    const json& league = run.report["league"];
    EXPECT_EQ(league["match_number"], 9);
    EXPECT_TRUE(league.contains("champion"));
    ExpectTableAfter(league["table"], 9);
    if (!peer_.empty()) {
        EXPECT_EQ(PeerTable(peer_, dir_.path() / "saveleaguage.dat"), league["table"]);
    }
    EXPECT_EQ(run.report["screens"].back(), "mainMenu");
}

TEST_F(LeagueAutopilot, TheGymBuysWhatTheCoinsAllowCheapestFirst) {
    struct Purse {
        int coins;
        json after;
        int left;
    };
    // All abilities start at 30 and a first step to 40 costs 30. So 50 coins buy one step and
    // leave 20, 110 buy three and leave 20, and 1800 exactly cover raising all three to 90.
    const Purse purses[] = {
        {50, {{"stamina", 40}, {"strength", 30}, {"kick", 30}}, 20},
        {110, {{"stamina", 40}, {"strength", 40}, {"kick", 40}}, 20},
        {1800, {{"stamina", 90}, {"strength", 90}, {"kick", 90}}, 0},
    };
    for (const Purse& p : purses) {
        SCOPED_TRACE(std::to_string(p.coins) + " coins");
        // A folder per purse keeps one purse's purchases out of the next.
        TempDir folder;
        {
            // The block closes the store before the game process opens the same file.
            SettingsStore store(folder.path() / "settings.db");
            store.SetInt("COINS_KEY", p.coins);
            store.Flush();
        }
        const AutoplayRun run = Autoplay(folder.path(), "gym", 5);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.report["mode"], "GYM");
        EXPECT_EQ(run.report["before"], (json{{"stamina", 30}, {"strength", 30}, {"kick", 30}}));
        EXPECT_EQ(run.report["after"], p.after);
        EXPECT_EQ(run.report["coins_before"], p.coins);
        EXPECT_EQ(run.report["coins_after"], p.left);
        // Equal prices in a row pass; only a drop fails.
        int last = 0;
        for (const json& step : run.report["bought"]) {
            EXPECT_GE(step["price"].get<int>(), last) << "cheapest first";
            last = step["price"];
        }
        SettingsStore store(folder.path() / "settings.db");
        EXPECT_EQ(store.GetFloat("Speed", 0.0f), p.after["stamina"].get<float>());
    }
}

TEST_F(LeagueAutopilot, StoredValuesNoScreenWritesStartSaneAndNeverCrash) {
    const fs::path folder = dir_.path();
    {
        SettingsStore store(folder / "settings.db");
        // Too high, too low and between steps: the gym must start from 90, 30 and 50.
        store.SetFloat("Speed", 1e9f);
        store.SetFloat("Attack", -3.0f);
        store.SetFloat("Kick", 55.0f);
        store.SetInt("leaguaeSave", 1);
        store.SetInt("leaguaeMatchNumber", 5);
        store.SetInt("COINS_KEY", 100);
        store.Flush();
    }
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 noise(3);
    std::string bytes(2048, '\0');
    for (char& b : bytes) b = static_cast<char>(noise() & 0xFF);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // game starts.
    std::ofstream(folder / "saveleaguage.dat", std::ios::binary) << bytes;

    const AutoplayRun gym = Autoplay(folder, "gym", 1);
    ASSERT_EQ(gym.exitCode, 0) << gym.output;
    EXPECT_EQ(gym.report["before"], (json{{"stamina", 90}, {"strength", 30}, {"kick", 50}}));

    const AutoplayRun league = Autoplay(folder, "league", 2);
    ASSERT_EQ(league.exitCode, 0) << league.output;
    // The unreadable table also voids the stored match number 5: play restarts at 1 instead of
    // going on to 6.
    EXPECT_EQ(league.report["league"]["match_number"], 1);
    ExpectTableAfter(league.report["league"]["table"], 1);
}

}  // namespace
}  // namespace tl::test
