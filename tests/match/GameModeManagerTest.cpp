// The knockout-tournament bookkeeping: stage titles, shown skill and the opponent draw.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tl {
namespace {

using GMM = GameModeManager;

// Exercises the tournament state that GameModeManager keeps in statics: the list of drawn teams,
// the match number and the number of matches to fill. The draw adds to whatever the list already
// holds, so a fresh draw needs a reset first, and it reads the user's team from
// ControllerScript::team1Name. Random results are checked by range and by set membership under
// fixed seeds.
class GameModeManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        GMM::tournamentQuitAndResetStaticVariables();
        // One test raises this to 9, and later draws would then ask for nine teams.
        GMM::tournamentTotalMatches = 4;
        ControllerScript::team1Name.clear();
    }
};

// A mode inserted or moved in the enum shifts the numbers after it, and the values pinned here
// would then fail.
TEST_F(GameModeManagerTest, ModeNumbersAreFixed) {
    using M = GMM::GameMode;
    EXPECT_EQ(static_cast<int>(M::NONE), 0);
    EXPECT_EQ(static_cast<int>(M::WORLDMAP), 2);
    EXPECT_EQ(static_cast<int>(M::TOURNAMENT), 5);
    EXPECT_EQ(static_cast<int>(M::QUARTERFINAL), 9);
    EXPECT_EQ(static_cast<int>(M::TRAINING), 11);
    EXPECT_EQ(static_cast<int>(M::PENALTY), 14);
}

TEST_F(GameModeManagerTest, StageTitles) {
    EXPECT_EQ(GMM::tournamentMatchTitle(0), "Qualifying");
    EXPECT_EQ(GMM::tournamentMatchTitle(1), "First Round");
    EXPECT_EQ(GMM::tournamentMatchTitle(2), "Semi Final");
    EXPECT_EQ(GMM::tournamentMatchTitle(3), "Final");
    // -1 and 4 lie just outside the four stages and give an empty title instead of an invalid
    // read.
    EXPECT_EQ(GMM::tournamentMatchTitle(-1), "");
    EXPECT_EQ(GMM::tournamentMatchTitle(4), "");
}

TEST_F(GameModeManagerTest, ShownSkillStaysWithinItsStageBand) {
    Random::InitState(3);
    for (int stage = 0; stage < 4; ++stage) {
        // Stage 2, for example, starts at 80, so its texts run from "80%" to "88%".
        const int base = 60 + 10 * stage;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            const std::string text = GMM::tournamentTeamsSkillLevelPercentage(stage);
            ASSERT_GE(text.size(), 3u);
            ASSERT_EQ(text.back(), '%') << text;
            const std::string digits = text.substr(0, text.size() - 1);
            // Checked before std::stoi, which throws when it finds no number and silently ignores
            // trailing characters.
            ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << text;
            const int value = std::stoi(digits);
            ASSERT_GE(value, base) << text;
            ASSERT_LE(value, base + 8) << text;  // the draw excludes 9
            seen.insert(value);
        }
        // With nine possible values and 300 draws, missing one by chance is practically
        // impossible, so a smaller count means the range is too narrow.
        EXPECT_EQ(seen.size(), 9u) << "stage " << stage << " never shows its whole band";
    }
    EXPECT_EQ(GMM::tournamentTeamsSkillLevelPercentage(4), "");
}

// An ASSERT in here only leaves this helper; the calling test carries on.
void expectValidDraw(const std::string& userTeam) {
    const auto& top = ControllerScript::getArrayOfTopInternationalTeams;
    const auto& drawn = GMM::tornamentPlayingTeams;
    ASSERT_EQ(drawn.size(), static_cast<size_t>(GMM::tournamentTotalMatches));
    // The set drops repeated names, so equal sizes mean that no team occurs twice.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size())
        << "a team was drawn twice";
    for (const auto& name : drawn) {
        EXPECT_NE(name, userTeam);
        // Only the first nine entries may be drawn. std::find returns the end of that range,
        // begin() + 9, when the name is absent.
        EXPECT_NE(std::find(top.begin(), top.begin() + 9, name), top.begin() + 9)
            << name << " is not among the first nine teams";
    }
}

TEST_F(GameModeManagerTest, DrawGivesDistinctOpponentsOtherThanTheUser) {
    for (const char* userTeam : {"Pakistan", "Sweden", "Brazil"}) {
        ControllerScript::team1Name = userTeam;
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            Random::InitState(seed);
            // Without this the list would still be full from the previous seed, and the draw would
            // have nothing to add.
            GMM::tournamentQuitAndResetStaticVariables();
            GMM::tournamentRandomTeamSelection();
            expectValidDraw(userTeam);
        }
    }
}

// Four teams are needed and two are given, so the draw adds two and leaves the given ones in their
// places.
TEST_F(GameModeManagerTest, DrawTopsUpAPartListAndResetEmptiesIt) {
    ControllerScript::team1Name = "Pakistan";
    GMM::tornamentPlayingTeams = {"India", "Belgium"};
    GMM::tournamentRandomTeamSelection();
    expectValidDraw("Pakistan");
    EXPECT_EQ(GMM::tornamentPlayingTeams[0], "India");
    EXPECT_EQ(GMM::tornamentPlayingTeams[1], "Belgium");

    // A non-zero match number makes the reset visible.
    GMM::tournamentMatchNumber = 2;
    GMM::tournamentQuitAndResetStaticVariables();
    EXPECT_TRUE(GMM::tornamentPlayingTeams.empty());
    EXPECT_EQ(GMM::tournamentMatchNumber, 0);
}

// Nine candidates less the user's own team leave eight, one short of the nine requested. The draw
// must keep those eight, log once and return.
TEST_F(GameModeManagerTest, DrawStopsWhenThePoolRunsOut) {
    ControllerScript::team1Name = "Pakistan";  // one of the nine
    GMM::tournamentTotalMatches = 9;
    Log::StartCapture();
    GMM::tournamentRandomTeamSelection();  // must not spin for ever
    EXPECT_EQ(Log::CountOf("not enough teams"), 1);
    Log::StopCapture();
    EXPECT_EQ(GMM::tornamentPlayingTeams.size(), 8u);
}

}  // namespace
}  // namespace tl
