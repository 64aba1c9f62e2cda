// The touchline executable's command line: good runs exit 0, bad options exit 2.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace {

using tl::test::ProcessResult;

// Runs the built program through the shell and judges it by exit code, output and the files it
// leaves. The arguments are pasted into the command line as they are, so callers must quote paths
// themselves. The tests tell three outcomes apart: 0 for a finished run, 2 for options that are
// refused and 1 for a windowed start without a display. Tests that need a data folder place it in
// a temporary directory of their own.
ProcessResult RunTouchline(const std::string& args) {
    return tl::test::RunShell(std::string(TOUCHLINE_BINARY) + " " + args);
}

TEST(CommandLine, HeadlessRunCreatesTheDataFolderAndExitsCleanly) {
    tl::test::TempDir dir;
    // Neither of the two levels exists yet, so the program has to create the parent folder as
    // well.
    const auto data = dir.path() / "nested" / "touchline";
    const ProcessResult r = RunTouchline("--headless --frames 600 --seed 7 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db")) << r.output;
}

TEST(CommandLine, BadOptionsExitWithCode2AndSayWhy) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--frames", "--frames"},
        {"--frames ten", "--frames"},
        {"--frames -5", "--frames"},
        {"--seed -1", "--seed"},
        {"--seed 99999999999999999999", "--seed"},
        {"--scene NoSuchScene --headless", "NoSuchScene"},
        {"--report out.json", "--autoplay"},
        {"--autoplay --scene Preview", "--scene"},
        {"--autoplay bogus", "--autoplay"},
        {"--audio-out /nonexistent-dir/sound.wav", "--audio-out"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunTouchline(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The autopilot plays a whole quick match headless and exits 0 with its report in the file
// and on stdout; a report folder that does not exist is refused before the match.
TEST(CommandLine, AutoplayWritesItsReport) {
    tl::test::TempDir dir;
    const auto report = dir.path() / "report.json";
    const ProcessResult r = RunTouchline("--headless --autoplay --seed 9 --data-dir '" +
                                         (dir.path() / "data").string() + "' --report '" +
                                         report.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::optional<std::string> text = tl::ReadWholeFile(report, 1 << 20);
    ASSERT_TRUE(text.has_value());
    const nlohmann::json j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["seed"], 9);
    EXPECT_EQ(j["clock"], "60:00");
    EXPECT_TRUE(j["winner"] == "PLAYER" || j["winner"] == "AI" || j["winner"] == "DRAW");
    EXPECT_EQ(j["goals"].size(), j["score"][0].get<size_t>() + j["score"][1].get<size_t>());
    EXPECT_NE(r.output.find("\"wall_seconds\""), std::string::npos);  // also on stdout
    // Every report names the achievements and the level; on a fresh install each unlocked
    // achievement is one level.
    ASSERT_TRUE(j["achievements"].is_array());
    EXPECT_EQ(j["player_level"], 1 + j["achievements"].size());
    // The walk through the menus went home again, and the run's events were kept locally.
    // A first run opens on the gym's team choice, whose way on is the welcome screen.
    ASSERT_GE(j["screens"].size(), 2u);
    EXPECT_EQ(j["screens"][0], "gymMenu");
    EXPECT_EQ(j["screens"][1], "welcomeMenu");
    EXPECT_EQ(j["screens"].back(), "mainMenu");
    EXPECT_EQ(j["matches_played"], 1);
    const std::optional<std::string> events =
        tl::ReadWholeFile(dir.path() / "data" / "analytics.jsonl", 1 << 20);
    ASSERT_TRUE(events.has_value());
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t end; (end = events->find('\n', start)) != std::string::npos; start = end + 1) {
        const nlohmann::json e = nlohmann::json::parse(events->substr(start, end - start));
        EXPECT_TRUE(e["time"].is_string() && e["params"].is_object()) << e.dump();
        names.push_back(e["event"].get<std::string>() + " " + e["params"].value("event", ""));
    }
    EXPECT_EQ(start, events->size());  // whole lines only
    EXPECT_NE(std::find(names.begin(), names.end(), "QuickMatches Started"), names.end())
        << *events;
    // Through the start-up as a player: the splash, the menus, the walk-out, the match.
    EXPECT_EQ(j["splash_seen"], true);
    EXPECT_EQ(j["walk_outs"], 1);
    // The same seed plays the same run.
    const auto again = dir.path() / "again.json";
    const ProcessResult r2 = RunTouchline("--headless --autoplay --seed 9 --data-dir '" +
                                          (dir.path() / "data2").string() + "' --report '" +
                                          again.string() + "'");
    ASSERT_EQ(r2.exitCode, 0) << r2.output;
    nlohmann::json j2 = nlohmann::json::parse(*tl::ReadWholeFile(again, 1 << 20));
    nlohmann::json j1 = j;
    j1.erase("wall_seconds");
    j2.erase("wall_seconds");
    EXPECT_EQ(j1, j2);

    const ProcessResult bad = RunTouchline("--headless --autoplay --seed 9 --data-dir '" +
                                           (dir.path() / "data").string() +
                                           "' --report /nonexistent-dir/report.json");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--report"), std::string::npos) << bad.output;
}

// `--autoplay penalty` plays a whole shootout instead, with its own report.
TEST(CommandLine, AutoplayPenaltyPlaysAShootout) {
    tl::test::TempDir dir;
    const auto report = dir.path() / "penalty.json";
    const ProcessResult r = RunTouchline("--headless --autoplay penalty --seed 4 --data-dir '" +
                                         (dir.path() / "data").string() + "' --report '" +
                                         report.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::optional<std::string> text = tl::ReadWholeFile(report, 1 << 20);
    ASSERT_TRUE(text.has_value());
    const nlohmann::json j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["seed"], 4);
    EXPECT_EQ(j["mode"], "PENALTY");
    EXPECT_EQ(j["kicks"].size(), 10u);
    EXPECT_TRUE(j["winner"] == "PLAYER" || j["winner"] == "AI" || j["winner"] == "DRAW");
    EXPECT_EQ(j["coins_after"].get<int>() - j["coins_before"].get<int>(),
              j["winner"] == "PLAYER" ? 40 : 0);
    ASSERT_TRUE(j["achievements"].is_array());
    EXPECT_EQ(j["player_level"], 1 + j["achievements"].size());
}

// `--autoplay daily` plays the main menu's daily challenge and comes home to its countdown;
// a second run the same day finds the button locked (the store kept the use), and the
// progress screen then shows both runs' figures.
// One autoplay run of `mode` on the data folder in `dir`: its exit code and its report.
struct AutoplayRun {
    int exitCode = -1;
    nlohmann::json report;
    std::string output;
};
AutoplayRun Autoplay(const tl::test::TempDir& dir, const std::string& mode) {
    const auto file = dir.path() / (mode + ".json");
    const ProcessResult r = RunTouchline("--headless --autoplay " + mode + " --seed 6 --report '" +
                                         file.string() + "' --data-dir '" +
                                         (dir.path() / "data").string() + "'");
    const std::optional<std::string> text = tl::ReadWholeFile(file, 1 << 20);
    return {r.exitCode, text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(),
            r.output};
}

TEST(CommandLine, AutoplayDailyPlaysTheChallengeOnceADay) {
    tl::test::TempDir dir;
    const AutoplayRun first = Autoplay(dir, "daily");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json& j = first.report;
    EXPECT_EQ(j["mode"], "DAILY_CHALLENGE");
    EXPECT_EQ(j["clock"], "60:00");
    const auto& screens = j["screens"];
    // A first run opens on the gym's team choice, whose way on is the welcome screen.
    ASSERT_GE(screens.size(), 5u);
    EXPECT_EQ(screens[0], "gymMenu");
    EXPECT_EQ(screens[1], "welcomeMenu");
    EXPECT_EQ(screens[2], "mainMenu");
    EXPECT_EQ(screens[3], "versusMenu");
    EXPECT_EQ(screens.back(), "mainMenu");
    EXPECT_NE(std::find(screens.begin(), screens.end(), "matchendQuick"), screens.end());
    const bool won = j["winner"] == "PLAYER";
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "CollectCoins") != screens.end(), won);
    EXPECT_EQ(j["coins_after"].get<int>() - j["coins_before"].get<int>(), won ? 40 : 0);
    const auto& daily = j["daily"];
    EXPECT_EQ(daily["challenges_played"], 1);
    EXPECT_EQ(daily["challenges_won"], won ? 1 : 0);
    EXPECT_EQ(daily["play_date"].get<std::string>().size(), 20u) << daily;  // ISO-8601 UTC
    EXPECT_EQ(daily["button_text"].get<std::string>().rfind("Time : 23 : 5", 0), 0u) << daily;
    ASSERT_TRUE(j["achievements"].is_array());
    EXPECT_EQ(j["player_level"], 1 + j["achievements"].size());

    const AutoplayRun again = Autoplay(dir, "daily");
    EXPECT_EQ(again.exitCode, 1) << again.output;
    EXPECT_EQ(again.report["stuck_on"], "mainMenu");
    EXPECT_EQ(again.report["daily"]["challenges_played"], 1);
    EXPECT_EQ(again.report["daily"]["play_date"], daily["play_date"]);

    const AutoplayRun progress = Autoplay(dir, "progress");
    ASSERT_EQ(progress.exitCode, 0) << progress.output;
    const nlohmann::json& q = progress.report;
    EXPECT_EQ(q["mode"], "PROGRESS");
    EXPECT_EQ(q["progress"]["challengesLabel"], std::string(won ? "1" : "0") + "/1");
    EXPECT_EQ(q["progress"]["Level"], std::to_string(q["player_level"].get<int>()));
    EXPECT_EQ(q["progress"]["totalMatchesWonLabel"], won ? "1" : "0");
}

// A sudden-death series played from the main menu until it ends (a defeat, or the eighth
// win), then home; each match won is one opponent knocked out.
TEST(CommandLine, AutoplaySuddenDeathPlaysTheSeriesToItsEnd) {
    tl::test::TempDir dir;
    const auto report = dir.path() / "sd.json";
    const ProcessResult r = RunTouchline("--headless --autoplay suddendeath --matches 8 --seed 5 "
                                         "--data-dir '" + (dir.path() / "data").string() +
                                         "' --report '" + report.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json j = nlohmann::json::parse(*tl::ReadWholeFile(report, 1 << 20));
    EXPECT_EQ(j["mode"], "SUDDEN_DEATH");
    const nlohmann::json& sd = j["suddendeath"];
    EXPECT_TRUE(sd["finished"].get<bool>());
    const int knocked = sd["knocked_out"].get<int>();
    const bool allWon = sd["last_won"].get<bool>();
    EXPECT_EQ(j["matches_played"].get<int>(), allWon ? 8 : knocked + 1);
    EXPECT_EQ(j["coins_after"].get<int>() - j["coins_before"].get<int>(),
              20 * knocked + (allWon ? 100 : 0));
    EXPECT_EQ(j["screens"].back(), "mainMenu");
}

// `--goal-replays on` stores the setting: the match's goals are replayed, watched or
// skipped, and the match still ends at 60:00 with its score.
TEST(CommandLine, GoalReplaysOnReplaysEveryGoal) {
    tl::test::TempDir dir;
    const auto report = dir.path() / "replays.json";
    const ProcessResult r = RunTouchline("--headless --autoplay --goal-replays on --seed 3 "
                                         "--data-dir '" + (dir.path() / "data").string() +
                                         "' --report '" + report.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::optional<std::string> text = tl::ReadWholeFile(report, 1 << 20);
    ASSERT_TRUE(text.has_value());
    const nlohmann::json j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["clock"], "60:00");
    const int goals = static_cast<int>(j["goals"].size());
    EXPECT_EQ(j["score"][0].get<int>() + j["score"][1].get<int>(), goals);
    EXPECT_EQ(j["replays"]["played"].get<int>() + j["replays"]["skipped"].get<int>(), goals);
}

TEST(CommandLine, HelpAndVersion) {
    const ProcessResult help = RunTouchline("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--scene", "--seed", "--data-dir", "--autoplay", "--report"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const ProcessResult version = RunTouchline("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The trailing space means that something, such as a number, has to follow the name.
    EXPECT_NE(version.output.find("touchline "), std::string::npos);
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSo) {
    tl::test::TempDir dir;
    // Whatever display this machine has, the game is started without one.
    const ProcessResult r = tl::test::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                               std::string(TOUCHLINE_BINARY) +
                                               " --frames 1 --data-dir '" +
                                               (dir.path() / "data").string() + "'");
    // The options are valid and only the surroundings are unsuitable, so the code differs from the
    // 2 for bad options. The message must name the option that works without a display.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
