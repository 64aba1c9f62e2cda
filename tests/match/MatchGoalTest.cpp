// Goals: the user's goal and its celebration, the opponents' restart, an own goal, a second
// goal while one is pending, a ball that went out beside the goal first, the tutorial.
#include <string>

#include "MatchScene.h"
#include "content/PitchGeometry.h"
#include "match/CameraShake.h"
#include "match/GoalHud.h"
#include "platform/CapsuleCollider.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

class MatchGoal : public MatchScene {
protected:
    // A shot that is over the line of the -z goal (the one the user attacks) within a step.
    void ShootIntoAttackedGoal() {
        PutBall(Vec3(2.0f, 0.8f, G::kGoalLineMinZ + 0.4f), Vec3(0.0f, 0.0f, -12.0f));
    }
    // The same into the user's own goal at +z.
    void ShootIntoOwnGoal() {
        PutBall(Vec3(-2.0f, 0.8f, G::kGoalLineMaxZ - 0.4f), Vec3(0.0f, 0.0f, 12.0f));
    }
    static bool Celebrating(const Player* p) {
        return p->state == Player_State::VICTORY_RUN ||
               p->state == Player_State::CELEBRATION_WAITING ||
               p->state == Player_State::CELEBRATION;
    }
    // The ball's last owner: a footballer who had it for a frame.
    void Touch(Player* p) {
        ball->owner = p->gameObject();
        t.Frames(2);  // at least one physics step sees the owner
        ball->owner = nullptr;
    }
};

TEST_F(MatchGoal, UsersGoalScoresCelebratesAndTheOpponentsKickOff) {
    Load();
    ControllerScript::team1Name = "Spain";
    StartPlay();
    Touch(OwnPlayer(3));
    ShootIntoAttackedGoal();
    ASSERT_GE(RunUntil([&] { return core->score_local == 1; }, 1.0f), 0.0);
    EXPECT_EQ(core->score_visiting, 0);
    EXPECT_TRUE(core->scoredbylocal);
    EXPECT_FALSE(core->scoredbyvisiting);
    EXPECT_TRUE(core->isGoalScored);
    EXPECT_LE(core->timeToChangeState, 0.0f);
    EXPECT_EQ(GameStatsScript::ownTempTeamGoals, 1);
    EXPECT_EQ(GoalHud::teamName, "Spain");
    EXPECT_EQ(GoalHud::flag, "Spain");
    EXPECT_EQ(GoalHud::totalGoals, "1");
    EXPECT_TRUE(core->goalHud->activeSelf());
    EXPECT_FALSE(core->gameplayHud->activeSelf());
    auto* keeperBody = core->goalKeeperOpponent->GetComponent<CapsuleCollider>();
    EXPECT_FALSE(keeperBody->enabled());
    EXPECT_EQ(core->state, InGameState::PLAYING);

    // Half a second later the celebration begins: scorers run, the others hang their heads.
    const double toGoal = RunUntil([&] { return core->state == InGameState::GOAL; }, 1.0f);
    EXPECT_NEAR(toGoal, 0.5, 0.05);
    // (A scorer already near the centre spot is celebrating by then.)
    for (Player* p : core->playerComponents) EXPECT_TRUE(Celebrating(p)) << p->Name;
    for (Player* p : core->opponentComponents) EXPECT_EQ(p->state, Player_State::SAD);

    // The banner's dial has filled and its celebration set off the effects and a shake.
    t.Seconds(0.5f);
    auto* banner = core->goalHud->GetComponent<GoalHud>();
    EXPECT_FLOAT_EQ(banner->ball->fillAmount, 1.0f);
    EXPECT_TRUE(banner->confetti->activeSelf());
    ASSERT_NE(CameraShake::myCameraShake, nullptr);
    EXPECT_FLOAT_EQ(CameraShake::myCameraShake->shakeAmount, 0.3f);

    // About 6.7 s of celebration, then the side that conceded kicks off.
    const double celebration =
        RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 10.0f);
    EXPECT_NEAR(celebration, 4.0 / 0.6 - 0.5, 0.05);
    EXPECT_TRUE(keeperBody->enabled());  // back 2.1 s after the goal
    t.Frames(3);
    EXPECT_FALSE(core->isGoalScored);
    EXPECT_FALSE(core->goalHud->activeSelf());
    EXPECT_TRUE(core->gameplayHud->activeSelf());
    EXPECT_FALSE(banner->confetti->activeSelf());
    EXPECT_EQ(banner->ball->fillAmount, 0.0f);
    EXPECT_EQ(core->passer_opponent->state, Player_State::KICK_OFFER);
    EXPECT_EQ(ball->owner, core->passer_opponent->gameObject());
    EXPECT_EQ(core->passer->state, Player_State::RESTING);
    EXPECT_EQ(core->score_local, 1);
}

TEST_F(MatchGoal, OwnGoalCreditsTheOpponentsAndLeavesThemAsTheyWere) {
    Load();
    ControllerScript::team2Name = "Japan";
    StartPlay();
    Touch(OwnPlayer(6));
    ShootIntoOwnGoal();
    ASSERT_GE(RunUntil([&] { return core->score_visiting == 1; }, 1.0f), 0.0);
    EXPECT_EQ(core->score_local, 0);
    EXPECT_EQ(core->ai_kick, 1);
    EXPECT_TRUE(core->scoredbyvisiting);
    EXPECT_EQ(GameStatsScript::otherTempTeamGoals, 1);
    EXPECT_EQ(GoalHud::teamName, "Japan");
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::GOAL; }, 1.0f), 0.0);
    for (Player* p : core->playerComponents) EXPECT_EQ(p->state, Player_State::SAD);
    for (Player* p : core->opponentComponents) {
        EXPECT_FALSE(Celebrating(p)) << p->Name;
        EXPECT_NE(p->state, Player_State::SAD);
    }
}

TEST_F(MatchGoal, OpponentsGoalSendsThemOnAVictoryRun) {
    Load();
    StartPlay();
    Touch(OpponentPlayer(0));
    ShootIntoOwnGoal();
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::GOAL; }, 1.5f), 0.0);
    EXPECT_EQ(core->score_visiting, 1);
    for (Player* p : core->opponentComponents) EXPECT_TRUE(Celebrating(p)) << p->Name;
    // After the celebration the user's side kicks off.
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 8.0f), 0.0);
    t.Frames(3);
    EXPECT_EQ(core->passer->state, Player_State::KICK_OFFER);
    EXPECT_EQ(ball->owner, core->passer->gameObject());
}

TEST_F(MatchGoal, SecondGoalWhileOneIsPendingIsIgnored) {
    struct Case {
        const char* when;
        InGameState waitFor;  // the state the second shot is taken in
        bool ownGoal;         // the second shot goes into the other goal
    };
    for (const Case& c : {Case{"before the celebration, same goal", InGameState::PLAYING, false},
                          Case{"before the celebration, other goal", InGameState::PLAYING, true},
                          Case{"during the celebration", InGameState::GOAL, false}}) {
        SCOPED_TRACE(c.when);
        Load();
        StartPlay();
        ShootIntoAttackedGoal();
        ASSERT_GE(RunUntil([&] { return core->isGoalScored; }, 1.0f), 0.0);
        if (c.waitFor == InGameState::GOAL) {
            RunUntil([&] { return core->state == InGameState::GOAL; }, 1.0f);
        } else {
            t.Frames(10);
        }
        ASSERT_EQ(core->state, c.waitFor);
        c.ownGoal ? ShootIntoOwnGoal() : ShootIntoAttackedGoal();
        t.Seconds(0.6f);
        EXPECT_EQ(core->score_local, 1);
        EXPECT_EQ(core->score_visiting, 0);
        EXPECT_TRUE(core->scoredbylocal);
    }
}

TEST_F(MatchGoal, BallOverTheGoalLineBesideTheGoalCannotScoreAfterwards) {
    Load();
    StartPlay();
    PutBall(Vec3(6.0f, 0.5f, G::kGoalLineMinZ + 0.3f), Vec3(0.0f, 0.0f, -10.0f));
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER; }, 1.0f), 0.0);
    ShootIntoAttackedGoal();
    t.Seconds(0.5f);
    EXPECT_EQ(core->score_local, 0);
    EXPECT_FALSE(core->isGoalScored);
}

TEST_F(MatchGoal, TutorialShotsGoBackToTheCentreMark) {
    Load(/*matchesPlayed=*/0);
    ASSERT_TRUE(GameConstants::TutorialOnHai);
    core->SetState(static_cast<int>(InGameState::PLAYING));
    t.Frames(2);
    ShootIntoAttackedGoal();
    t.Seconds(0.3f);
    EXPECT_EQ(core->score_local, 0);
    EXPECT_FALSE(core->isGoalScored);
    const Vec3 b = ball->transform().position();
    EXPECT_NEAR(b.x, core->center->position().x, 0.3f);
    EXPECT_NEAR(b.z, core->center->position().z, 0.3f);
}

}  // namespace
}  // namespace tl::test
