// Restarts in the real match scene: corner or goal kick by the end and the last touch (keepers
// counting for their side, the tutorial always a goal kick), the corner shapes swapped in
// the second period, the user's set pieces waiting for the pass control and the opponents'
// taken after 2.1 s (corner) and 2 s (throw-in), and the goal kick played by the keeper.
#include "MatchScene.h"
#include "content/PitchGeometry.h"
#include "match/MatchFormations.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/InputScript.h"
#include "platform/Log.h"

namespace tl::test {
namespace {

using G = PitchGeometry;
using Span = InputScript::Span;

class MatchRestarts : public MatchScene {
protected:
    // The ball rolls over a goal line (the -z one the user attacks, or the user's own at +z)
    // beside the goal, last touched by `toucher`; returns once the 2 s freeze is over and the
    // controller has left CORNER.
    void OutOverGoalLine(bool attackedEnd, GameObject* toucher, float x = 12.0f) {
        core->SetState(static_cast<int>(InGameState::PLAYING));
        core->timeToChangeState = 0.0f;
        if (attackedEnd) {
            PutBall(Vec3(x, 0.11f, G::kGoalLineMinZ + 0.4f), Vec3(0, 0, -8));
        } else {
            PutBall(Vec3(x, 0.11f, G::kGoalLineMaxZ - 0.4f), Vec3(0, 0, 8));
        }
        core->lastTouched = toucher;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER; }, 1.0f), 0.0);
        ASSERT_GE(RunUntil([&] { return core->state != InGameState::CORNER; }, 2.5f), 0.0);
    }
    void OutOverTouchLine(GameObject* toucher, float z = 10.0f) {
        core->SetState(static_cast<int>(InGameState::PLAYING));
        core->timeToChangeState = 0.0f;
        PutBall(Vec3(G::kTouchLineMaxX - 0.4f, 0.11f, z), Vec3(8, 0, 0));
        core->lastTouched = toucher;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::THROW_IN; }, 1.0f), 0.0);
        ASSERT_GE(RunUntil([&] { return core->state != InGameState::THROW_IN; }, 2.5f), 0.0);
    }
    void PressPass() { input.script().HoldKey(Key::Z, input.script().FromNow(3)); }
    bool BallKinematic() const { return body->isKinematic(); }
};

TEST_F(MatchRestarts, GoalLineGivesAGoalKickOrACornerByEndAndLastTouch) {
    struct Case {
        const char* name;
        bool attackedEnd;  // the -z goal line, tagged "Corner_opponent"
        enum { OWN, OPPONENT, OWN_KEEPER, OPPONENT_KEEPER } toucher;
        bool tutorial;
        bool goalKick;
        const char* takerTag;  // the corner taker's side (corners only)
    };
    const Case cases[] = {
        {"user plays it over the attacked line", true, Case::OWN, false, true, nullptr},
        {"opponent over the attacked line", true, Case::OPPONENT, false, false, "PlayerTeam1"},
        {"opponent keeper over the attacked line", true, Case::OPPONENT_KEEPER, false, false,
         "PlayerTeam1"},
        {"opponent over the user's line", false, Case::OPPONENT, false, true, nullptr},
        {"user over his own line", false, Case::OWN, false, false, "OponentTeam"},
        {"own keeper over his own line", false, Case::OWN_KEEPER, false, false, "OponentTeam"},
        {"tutorial: opponent over the attacked line", true, Case::OPPONENT, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.tutorial ? 0 : 1);
        ASSERT_EQ(GameConstants::TutorialOnHai, c.tutorial);
        if (!c.tutorial) StartPlay();
        GameObject* toucher = nullptr;
        switch (c.toucher) {
            case Case::OWN:
                toucher = OwnPlayer(4)->gameObject();
                break;
            case Case::OPPONENT:
                toucher = OpponentPlayer(4)->gameObject();
                break;
            case Case::OWN_KEEPER:
                toucher = core->goalKeeperOwn;
                break;
            case Case::OPPONENT_KEEPER:
                toucher = core->goalKeeperOpponent;
                break;
        }
        OutOverGoalLine(c.attackedEnd, toucher);

        if (c.goalKick) {
            // GOAL_KICK runs on the next step: the keeper of that end takes it.
            ASSERT_EQ(core->state, InGameState::GOAL_KICK);
            ASSERT_GE(RunUntil([&] { return core->state != InGameState::GOAL_KICK; }, 0.5f), 0.0);
            GameObject* keeper = c.attackedEnd ? core->goalKeeperOpponent : core->goalKeeperOwn;
            EXPECT_EQ(core->goalKeeper, keeper);
            EXPECT_EQ(ball->owner, keeper);
            EXPECT_EQ(keeper->GetComponent<GoalKeeper>()->state,
                      GoalKeeper::GoalKeeper_State::GOAL_KICK);
            EXPECT_TRUE(core->RandomShoot == 1 || core->RandomShoot == 2);
            continue;
        }
        ASSERT_EQ(core->state, InGameState::CORNER_CHASING);
        ASSERT_NE(core->candidateToThrowIn, nullptr);
        EXPECT_EQ(core->candidateToThrowIn->tag(), c.takerTag);
        // A keeper's touch is the first footballer of his side.
        if (c.toucher == Case::OWN_KEEPER) {
            EXPECT_EQ(core->whoLastTouched, core->players[0]);
        }
        if (c.toucher == Case::OPPONENT_KEEPER) {
            EXPECT_EQ(core->whoLastTouched, core->opponents[0]);
        }
        const Vec3 spot = core->cornerSource->position();
        const Vec3 at = core->candidateToThrowIn->transform().position();
        EXPECT_NEAR(at.x, spot.x, 1e-3f);
        EXPECT_NEAR(at.z, spot.z, 1e-3f);
        EXPECT_EQ(core->candidateToThrowIn->GetComponent<Player>()->state,
                  Player_State::CORNER_KICK);
        EXPECT_TRUE(BallKinematic());
    }
}

TEST_F(MatchRestarts, UsersCornerWaitsForPassTheOpponentsTakeTheirsAfterTwoPointOneSeconds) {
    // The user's corner: nothing happens until pass, however long.
    Load();
    StartPlay();
    Log::StartCapture();  // a corner is play: nothing for the terminal at info level
    OutOverGoalLine(true, OpponentPlayer(4)->gameObject());
    ASSERT_EQ(core->state, InGameState::CORNER_CHASING);
    t.Seconds(8.0f);
    EXPECT_EQ(core->state, InGameState::CORNER_CHASING);
    EXPECT_TRUE(BallKinematic());
    EXPECT_NEAR(ball->transform().position().y, 0.18f, 0.02f);  // the taker's carry pulls at it
    EXPECT_FALSE(core->joystick && core->joystick->activeSelf());
    PressPass();
    ASSERT_GE(RunUntil([&] { return core->state != InGameState::CORNER_CHASING; }, 0.5f), 0.0);
    EXPECT_EQ(core->state, InGameState::CORNER_DOING);
    // 0.1 s from the press to the kick, then the ball is played and play goes on.
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER_DOING_2; }, 0.3f), 0.0);
    EXPECT_TRUE(core->candidateToThrowIn->GetComponent<Player>()->animator->GetBool("action"));
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 3.0f), 0.0);
    EXPECT_FALSE(BallKinematic());
    EXPECT_EQ(Log::CountOf("info: "), 0) << Log::StopCapture();
    Log::StopCapture();

    // The opponents' corners: 2.1 s from the set-up each time (the wait starts over).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OutOverGoalLine(false, OwnPlayer(4)->gameObject(), round == 0 ? 12.0f : -12.0f);
        ASSERT_EQ(core->state, InGameState::CORNER_CHASING);
        EXPECT_EQ(core->candidateToThrowIn->tag(), "OponentTeam");
        const double waited =
            RunUntil([&] { return core->state != InGameState::CORNER_CHASING; }, 3.0f);
        EXPECT_NEAR(waited, 2.1, 0.04);
        EXPECT_EQ(core->state, InGameState::CORNER_DOING);
        EXPECT_FLOAT_EQ(core->timeToSaqueopponentCorner, 2.1f);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 3.0f), 0.0);
    }
}

TEST_F(MatchRestarts, ThrowInsUsersWaitsForPassTheOpponentsAfterTwoSeconds) {
    Load();
    StartPlay();
    // Off an opponent: the user's throw, which waits.
    OutOverTouchLine(OpponentPlayer(4)->gameObject());
    ASSERT_EQ(core->state, InGameState::THROW_IN_CHASING);
    Player* thrower = core->candidateToThrowIn->GetComponent<Player>();
    EXPECT_TRUE(thrower->IsTeam1());
    EXPECT_TRUE(thrower->ballInHand);
    t.Seconds(6.0f);
    EXPECT_EQ(core->state, InGameState::THROW_IN_CHASING);
    EXPECT_EQ(thrower->state, Player_State::THROW_IN);
    EXPECT_NEAR(thrower->transform().position().x, core->positionSide.x, 1e-3f);
    EXPECT_NEAR(thrower->transform().position().z, core->positionSide.z, 1e-3f);
    EXPECT_FALSE(thrower->capsuleCollider->enabled());
    EXPECT_TRUE(BallKinematic());
    PressPass();
    ASSERT_GE(RunUntil([&] { return core->state != InGameState::THROW_IN_CHASING; }, 0.5f), 0.0);
    EXPECT_EQ(core->state, InGameState::THROW_IN_DOING);
    EXPECT_FALSE(core->sideTrigger);  // the touch-line throw, blend 2
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 3.0f), 0.0);
    EXPECT_EQ(thrower->state, Player_State::MOVE_AUTOMATIC);

    // Off the user's team (the keeper counts as the user's): 2 s for the opponents, every time.
    // (Away from the last thrower, who still stands on the line.)
    const std::pair<GameObject*, float> touches[] = {{OwnPlayer(3)->gameObject(), -8.0f},
                                                     {core->goalKeeperOwn, 20.0f}};
    for (auto [toucher, z] : touches) {
        SCOPED_TRACE(toucher->name());
        OutOverTouchLine(toucher, z);
        ASSERT_EQ(core->state, InGameState::THROW_IN_CHASING);
        EXPECT_EQ(core->candidateToThrowIn->tag(), "OponentTeam");
        const double waited =
            RunUntil([&] { return core->state != InGameState::THROW_IN_CHASING; }, 3.0f);
        EXPECT_NEAR(waited, 2.0, 0.04);
        EXPECT_FLOAT_EQ(core->timeToSaqueopponent, 2.0f);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 3.0f), 0.0);
    }
}

TEST_F(MatchRestarts, TutorialThrowInsAreAlwaysTheUsers) {
    Load(/*matchesPlayed=*/0);
    ASSERT_TRUE(GameConstants::TutorialOnHai);
    OutOverTouchLine(OwnPlayer(3)->gameObject());
    ASSERT_EQ(core->state, InGameState::THROW_IN_CHASING);
    EXPECT_EQ(core->whoLastTouched, core->passed_opponent->gameObject());
    EXPECT_EQ(core->candidateToThrowIn->tag(), "PlayerTeam1");
    t.Seconds(3.0f);
    EXPECT_EQ(core->state, InGameState::THROW_IN_CHASING) << "waits for the user's pass";
}

TEST_F(MatchRestarts, SecondPeriodCornersSwapTheTwoShapes) {
    struct Case {
        int marker;
        const char* ownShape;
        const char* otherShape;
    };
    const Case cases[] = {
        {0, MatchFormations::kCornerKickPositionPlayers,
         MatchFormations::kCornerKickPositionOpponents},
        {2, MatchFormations::kCornerKickPositionOpponents,
         MatchFormations::kCornerKickPositionPlayers},
        {4, MatchFormations::kCornerKickPositionPlayers,
         MatchFormations::kCornerKickPositionOpponents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        Load();
        StartPlay();
        core->bFirstHalf = c.marker;
        OutOverGoalLine(true, OpponentPlayer(4)->gameObject());
        ASSERT_EQ(core->state, InGameState::CORNER_CHASING);
        const MatchFormations::Slot* own = MatchFormations::Slots(c.ownShape);
        const MatchFormations::Slot* other = MatchFormations::Slots(c.otherShape);
        for (size_t i = 0; i < 10; ++i) {
            for (auto [p, slot] : {std::pair{OwnPlayer(i), own}, {OpponentPlayer(i), other}}) {
                if (p->gameObject() == core->candidateToThrowIn) continue;  // on the spot
                const Vec3 at = p->transform().position();
                EXPECT_NEAR(at.x, slot[i].position.x, 1e-3f) << p->gameObject()->name();
                EXPECT_NEAR(at.z, slot[i].position.z, 1e-3f) << p->gameObject()->name();
            }
        }
        EXPECT_EQ(GameObject::FindWithTag("CornerKickPositionPlayers"), nullptr);
    }
}

TEST_F(MatchRestarts, GoalKickIsTakenByTheKeeperFromHisSpot) {
    Load();
    StartPlay();
    OutOverGoalLine(false, OpponentPlayer(4)->gameObject());
    ASSERT_EQ(core->state, InGameState::GOAL_KICK);
    t.Frames(3);  // GOAL_KICK, then GOAL_KICK_RUNNING: the keeper steps back
    EXPECT_EQ(core->goal_kick, core->goal_kick_own);
    const Vec3 spot = core->goal_kick_own->position();
    EXPECT_NEAR(ball->transform().position().z, spot.z, 1e-3f);
    for (Player* p : core->playerComponents) EXPECT_EQ(p->state, Player_State::GO_ORIGIN);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 5.0f), 0.0);
    EXPECT_FALSE(BallKinematic());
    EXPECT_EQ(ball->owner, nullptr);
    t.Frames(10);
    EXPECT_GT(glm::length(body->velocity()), 3.0f) << "kicked";
}

TEST_F(MatchRestarts, FreeKickIsTheUsersFromTheSpotOfTheHalf) {
    for (bool secondHalf : {false, true}) {
        SCOPED_TRACE(secondHalf);
        Load();
        StartPlay();
        core->isHalfTime = secondHalf;
        core->AwardFreeKick();
        t.Frames(2);
        ASSERT_EQ(core->state, InGameState::CORNER_CHASING);
        Transform* spot = secondHalf ? core->freekickPosition2 : core->freekickPosition1;
        EXPECT_EQ(core->freekickSource, spot);
        EXPECT_TRUE(GameConstants::FreeKickInfo);
        ASSERT_NE(core->candidateToThrowIn, nullptr);
        EXPECT_EQ(core->candidateToThrowIn->tag(), "PlayerTeam1");
        EXPECT_NEAR(ball->transform().position().x, spot->position().x, 1e-3f);
        EXPECT_NEAR(ball->transform().position().z, spot->position().z, 1e-3f);
        t.Seconds(4.0f);
        EXPECT_EQ(core->state, InGameState::CORNER_CHASING);  // the user's: waits for pass
        PressPass();
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER_DOING_2; }, 0.5f), 0.0);
        EXPECT_FALSE(GameConstants::FreeKickInfo);
        GameConstants::FreeKickInfo = false;
    }
}

}  // namespace
}  // namespace tl::test
