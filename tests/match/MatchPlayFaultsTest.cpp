// Faults met in real play, each tried in the real match scene: a power run cut short, the
// stored upgrades reaching the footballers, the keepers' shot flag, a goal after a break's
// whistle.
#include <cmath>

#include "MatchScene.h"
#include "content/PitchGeometry.h"
#include "footballers/FootballerFactory.h"
#include "platform/Collider.h"
#include "platform/InputScript.h"

namespace tl::test {
namespace {

using Span = InputScript::Span;

class MatchPlay : public MatchScene {
protected:
    // The user's footballer `i` on the ball, in play, chosen as the controlled one.
    Player* OnTheBall(size_t i, const Vec3& at, float yaw) {
        Player* p = OwnPlayer(i);
        p->transform().setPosition(at);
        p->transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        ball->owner = p->gameObject();
        ball->inputPlayer = ball->lastCandidatePlayer = p->gameObject();
        ball->timeToSelectAgain = 0.0f;
        ball->transform().setPosition(at + p->transform().forward() * 1.4f +
                                      Vec3(0.0f, 0.11f, 0.0f));
        p->SetState(Player_State::CONTROLLING);
        return p;
    }
    Collider* BallCollider() { return ball->GetComponent<Collider>(); }
};

// ---- the power run -------------------------------------------------------------------------

TEST_F(MatchPlay, APowerRunCutShortGivesTheBallItsColliderBack) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"stick moved",
         [this] {
             input.Play(InputScript().HoldKey(Key::Right, Span::Seconds(0.0, 0.4)));
             t.Seconds(0.2f);
         }},
        {"ball lost",
         [this] {
             ball->owner = OpponentPlayer(0)->gameObject();
             t.Frames(3);
         }},
        {"a restart",
         [this] {
             core->SetState(static_cast<int>(InGameState::THROW_IN));
             t.Frames(3);
         }},
        {"a break",
         [this] {
             core->SetState(static_cast<int>(InGameState::BREAK_TIME));
             t.Frames(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        StartPlay();
        GameConstants::setPowerKickRemaining(3);
        // 35 m from the goal the user attacks, stick idle: the power run starts.
        const Vec3 goal = OwnPlayer(0)->goalPosition->transform().position();
        OnTheBall(0, Vec3(0.0f, 0.0f, goal.z + 35.0f * (goal.z < 0 ? 1.0f : -1.0f)),
                              goal.z < 0 ? 180.0f : 0.0f);
        input.Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
        ASSERT_GE(RunUntil([&] { return !BallCollider()->enabled(); }, 1.0f), 0.0)
            << "the power run never started";
        c.interrupt();
        EXPECT_TRUE(BallCollider()->enabled());
    }
}

TEST_F(MatchPlay, AShotAfterAnInterruptedPowerRunLeavesTheFoot) {
    Load();
    StartPlay();
    GameConstants::setPowerKickRemaining(3);
    const Vec3 goal = OwnPlayer(0)->goalPosition->transform().position();
    const float towards = goal.z < 0 ? -1.0f : 1.0f;
    Player* p = OnTheBall(0, Vec3(0.0f, 0.0f, goal.z - 35.0f * towards), towards < 0 ? 180.0f : 0.0f);
    input.Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
    ASSERT_GE(RunUntil([&] { return !BallCollider()->enabled(); }, 1.0f), 0.0);
    // Steer away, then shoot while still steering.
    input.Play(InputScript()
                   .HoldKey(Key::Left, Span::Seconds(0.0, 1.0))
                   .HoldKey(Key::X, Span::Seconds(0.3, 0.4)));
    ASSERT_GE(RunUntil([&] { return p->state == Player_State::SHOOTING; }, 2.0f), 0.0);
    const Vec3 from = ball->transform().position();
    t.Seconds(1.5f);
    EXPECT_TRUE(BallCollider()->enabled());
    EXPECT_GT(glm::distance(ball->transform().position(), from), 5.0f) << "the ball froze";
}

// ---- the stored upgrades and the opponents' pace -----------------------------------------

TEST_F(MatchPlay, StoredUpgradesReachTheFootballersAndKeepers) {
    struct Case {
        float stamina, strength;
        float speed, running;
    };
    const Case cases[] = {{30.0f, 30.0f, 4.65f, 3.9f}, {90.0f, 90.0f, 6.75f, 5.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        t.store().SetFloat(GameConstants::kSpeedKey, c.stamina);
        t.store().SetFloat(GameConstants::kAttackKey, c.strength);
        Load();
        for (Player* p : core->playerComponents) {
            EXPECT_NEAR(p->Speed, c.speed, 1e-4f);
            EXPECT_NEAR(p->playerRunningSpeed, c.running, 1e-4f);
        }
    }
    // With the stored defence the user's keeper starts in front of his line.
    EXPECT_LT(core->goalKeeperOwn->transform().position().z, PitchGeometry::kGoalLineMaxZ);
}

TEST_F(MatchPlay, AnOpponentChasingACarrierRunsFasterThanHisPlainRun) {
    Load();
    StartPlay();
    for (Player* p : core->opponentComponents) {
        EXPECT_GT(p->playerRunningSpeed, 0.0f) << "the opponents have an attack speed of their own";
    }
    // The user's footballer stands on the ball in midfield, one opponent 15 m off.
    OnTheBall(5, Vec3(0.0f, 0.0f, 0.0f), 0.0f);
    for (size_t i = 0; i < core->opponentComponents.size(); ++i) {
        OpponentPlayer(i)->transform().setPosition(Vec3(25.0f, 0.0f, 30.0f));
    }
    Player* chaser = OpponentPlayer(0);
    chaser->transform().setPosition(Vec3(0.0f, 0.0f, 28.0f));
    ASSERT_GE(RunUntil([&] { return chaser->state == Player_State::STOLE_BALL; }, 3.0f), 0.0);
    t.Seconds(1.5f);  // up to speed
    const Vec3 from = chaser->transform().position();
    t.Seconds(0.5f);
    ASSERT_EQ(chaser->state, Player_State::STOLE_BALL);
    const float pace = glm::distance(chaser->transform().position(), from) / 0.5f;
    EXPECT_GT(pace, chaser->Speed + 0.5f) << "the chase has no extra pace";
}

// ---- the keepers' shot flag ---------------------------------------------------------------

TEST_F(MatchPlay, TheShotFlagEndsWhenAnyoneHasTheBallAndAtRestarts) {
    Load();
    StartPlay();
    core->hasShooted = true;  // a slow shot nobody dived at
    ball->owner = OpponentPlayer(3)->gameObject();
    t.Frames(2);
    EXPECT_FALSE(core->hasShooted) << "someone has the ball";

    ball->owner = nullptr;
    core->hasShooted = true;
    core->positionSide = Vec3(-34.0f, 0.11f, 0.0f);
    core->SetState(static_cast<int>(InGameState::THROW_IN));
    core->timeToChangeState = 0.0f;
    t.Frames(2);
    EXPECT_FALSE(core->hasShooted) << "a restart";
}

TEST_F(MatchPlay, NoKeeperDivesAtAFastBallLongAfterASlowShot) {
    Load();
    StartPlay();
    core->hasShooted = true;  // a slow shot nobody dived at...
    ball->owner = OwnPlayer(4)->gameObject();  // ...then play went on
    t.Frames(2);
    ball->owner = nullptr;
    // A long clearance towards a keeper from 45 m away.
    GoalKeeper* keeper = core->goalKeeperOwnScript;
    const Vec3 k = keeper->transform().position();
    PutBall(k + Vec3(0.0f, 0.5f, k.z > 0 ? -45.0f : 45.0f),
            Vec3(0.0f, 4.0f, k.z > 0 ? 25.0f : -25.0f));
    bool dived = false;
    RunUntil([&] {
        dived = dived || keeper->state == GoalKeeper::GoalKeeper_State::JUMP ||
                keeper->state == GoalKeeper::GoalKeeper_State::STRAIGHT;
        return false;
    }, 0.5f);
    EXPECT_FALSE(dived);
}

// ---- goals only in play -------------------------------------------------------------------

TEST_F(MatchPlay, ABallRollingInAfterTheBreaksWhistleIsNoGoal) {
    Load();
    StartPlay();
    core->SetState(static_cast<int>(InGameState::BREAK_TIME));
    const Vec3 g = core->goalTrigger2->transform().position();
    const float in = g.z < 0 ? -1.0f : 1.0f;
    // Wide of the keeper, into the side netting's corner.
    PutBall(Vec3(g.x + 2.5f, 0.6f, g.z - in * 8.0f), Vec3(0.0f, 0.0f, in * 20.0f));
    t.Seconds(2.0f);
    ASSERT_GT(ball->transform().position().z * in, g.z * in - 1.0f) << "the ball never got there";
    EXPECT_EQ(core->score_local + core->score_visiting, 0);
    EXPECT_FALSE(core->isGoalScored);
    for (Player* p : core->playerComponents) EXPECT_NE(p->state, Player_State::VICTORY_RUN);
}

// ---- fouls ----------------------------------------------------------------------------------

TEST_F(MatchPlay, ASlideIntoTheCarrierIsAFoulAndAFreeKickWhereItHappened) {
    struct Case {
        const char* name;
        bool userFouls;
        Vec3 at;            // where the carrier is brought down
        float expectedZ;    // where the free kick is taken
    };
    // The opponents attack +z in the first half, the user's team -z.
    const float areaEdgeOwn =
        PitchGeometry::kGoalLineMaxZ - PitchGeometry::kPenaltyAreaDepth - CoreGame::kFreeKickOutsideArea;
    const Case cases[] = {
        {"user fouls in midfield", true, Vec3(6.0f, 0.0f, 10.0f), 10.0f},
        {"user fouls in his own area", true, Vec3(4.0f, 0.0f, 40.0f), areaEdgeOwn},
        {"user brought down in midfield", false, Vec3(-6.0f, 0.0f, -5.0f), -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        StartPlay();
        Player* carrier = c.userFouls ? OpponentPlayer(4) : OwnPlayer(4);
        Player* slider = c.userFouls ? OwnPlayer(6) : OpponentPlayer(6);
        carrier->transform().setPosition(c.at);
        ball->owner = carrier->gameObject();
        carrier->SetState(c.userFouls ? Player_State::OPONENT_ATTACK : Player_State::MOVE_AUTOMATIC);
        // The slide arrives at his legs, not at the ball 1.4 m ahead of him.
        slider->transform().setPosition(c.at + Vec3(0.4f, 0.0f, 0.0f));
        slider->playAnimation("action", 3.0f);
        slider->SetState(Player_State::TACKLE);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::FREE_KICK ||
                                        core->state == InGameState::CORNER_CHASING; },
                           1.0f),
                  0.0)
            << "no foul given";
        EXPECT_EQ(core->tally.fouls[c.userFouls ? MatchTally::kLocal : MatchTally::kVisiting], 1);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER_CHASING; }, 1.0f), 0.0);
        EXPECT_NEAR(ball->transform().position().z, c.expectedZ, 0.05f);
        Player* taker = core->candidateToThrowIn->GetComponent<Player>();
        EXPECT_EQ(taker->IsTeam1(), !c.userFouls) << "the fouled side takes it";
        // The kick is taken: play goes on.
        if (!c.userFouls) input.Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 3)));
        EXPECT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 5.0f), 0.0);
    }
}

// ---- open play never stalls ------------------------------------------------------------------

TEST_F(MatchPlay, ALooseBallIsGoneForBySomeoneOfEachSide) {
    Load();
    StartPlay();
    // A ball left lying wide in midfield, nobody near it.
    const Vec3 spot(22.0f, 0.11f, 12.0f);
    for (auto* team : {&core->playerComponents, &core->opponentComponents}) {
        for (Player* p : *team) {
            const Vec3 at = p->transform().position();
            if (glm::distance(at, spot) < 10.0f) p->transform().setPosition(at - Vec3(12.0f, 0, 0));
        }
    }
    PutBall(spot);
    auto nearest = [&](const std::vector<Player*>& team) {
        float best = 1e9f;
        for (Player* p : team) best = std::min(best, glm::distance(p->transform().position(), spot));
        return best;
    };
    const float own = nearest(core->playerComponents);
    const float theirs = nearest(core->opponentComponents);
    t.Seconds(1.5f);
    if (ball->owner) return;  // already taken: nothing stalled
    EXPECT_LT(nearest(core->playerComponents), own - 2.0f) << "the user's side leaves it";
    EXPECT_LT(nearest(core->opponentComponents), theirs - 2.0f) << "the opponents leave it";
}

}  // namespace
}  // namespace tl::test
