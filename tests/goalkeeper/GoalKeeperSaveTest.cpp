// Saves: a shot at the keeper meets his gloves, a parry goes out to the wing the ball
// struck or round the post for a corner, and a keeper holding the ball never crosses his
// own line with it.
#include "KeeperMatch.h"
#include "content/PitchGeometry.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

// Fired at the keeper from 16 m, in play, until the ball is held, out or in (or `limit`
// seconds have passed).
class KeeperSave : public KeeperMatch {
protected:
    enum class End { HELD_OR_IN_PLAY, GOAL, CORNER };

    End ShootAt(GoalKeeper* k, const Vec3& aim, float speed, float limit = 1.5f) {
        core->state = InGameState::PLAYING;
        core->timeToChangeState = 0.0f;
        const int before = core->score_local + core->score_visiting;
        Shoot(k, Vec3(aim.x * 0.5f, 0.3f, 16.0f), aim, speed);
        End end = End::HELD_OR_IN_PLAY;
        RunUntil([&] {
            if (core->score_local + core->score_visiting != before) end = End::GOAL;
            if (core->state == InGameState::CORNER) end = End::CORNER;
            return end != End::HELD_OR_IN_PLAY || k->GetState() == KS::GET_BALL;
        }, limit);
        return end;
    }
};

TEST_F(KeeperSave, AShotAtTheKeeperMeetsHisGloves) {
    // Points on his line, in his frame: at his body, at the edge of the body's reach, and
    // half a metre out at the height of his hands.
    const Vec3 aims[] = {{0.0f, 1.0f, 0.0f}, {0.48f, 1.0f, 0.0f}, {-0.5f, 1.2f, 0.0f},
                         {0.5f, 0.4f, 0.0f}};
    Load();
    for (const Vec3& aim : aims) {
        SCOPED_TRACE(testing::Message() << aim.x << ", " << aim.y);
        Park();
        EXPECT_NE(ShootAt(opponent, aim, 18.0f), End::GOAL);
    }
}

TEST_F(KeeperSave, SomeParriesGoRoundThePostForACornerAndNoneIntoTheGoal) {
    // Shots from half a metre to two metres wide of a keeper a metre and a half off his
    // line, low and at hip height (points on his line, his frame), to both sides, each from
    // a kick-off stance: he dives and gets to every one, none goes in, and parries off his
    // legs and boots are turned out over the goal line for corners now and then.
    const float wide[] = {0.5f, 0.6f, 0.7f, 0.8f, 1.0f, 1.5f, 2.0f};
    Load();
    int corners = 0;
    for (float x : wide) {
        for (float y : {0.8f, 1.3f}) {
            for (float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << side * x << ", " << y);
                Park();
                own->transform().setPosition(own->initial_Position +
                                             own->transform().forward() * 1.5f);
                // Long enough for a parry to run out over the goal line.
                const End end = ShootAt(own, Vec3(side * x, y, 0.0f), 20.0f, 4.0f);
                EXPECT_EQ(core->lastTouched, own->gameObject()) << "he never reached it";
                EXPECT_NE(end, End::GOAL);
                if (end == End::CORNER) ++corners;
            }
        }
    }
    EXPECT_GE(corners, 2);
}

TEST_F(KeeperSave, AKeeperHoldingTheBallNeverTakesItOverHisLine) {
    Load();
    core->state = InGameState::PLAYING;
    GoalKeeper* k = own;
    // He gathered it on his line and is carried back by the clip.
    const float line = k->initial_Position.z > G::kCentreZ ? G::kGoalLineMaxZ : G::kGoalLineMinZ;
    const float outward = line > G::kCentreZ ? 1.0f : -1.0f;
    k->transform().setPosition(Vec3(0.0f, 0.0f, line + outward * 0.6f));
    ball->owner = k->gameObject();
    body->setIsKinematic(true);
    k->state = KS::GET_BALL;
    const int before = core->score_local + core->score_visiting;
    for (int i = 0; i < 120; ++i) {
        t.Frames(1);
        if (ball->owner != k->gameObject()) break;
        ASSERT_LT((k->transform().position().z - line) * outward, 0.0f);
    }
    EXPECT_EQ(core->score_local + core->score_visiting, before);
}

TEST_F(KeeperSave, ALowShotJustInsideTheSideDiveLineIsStopped) {
    Load();
    // Low and just inside the side-dive line: the central save, made where the ball crosses.
    for (float x : {-0.38f, 0.38f, -0.3f}) {
        SCOPED_TRACE(x);
        Park();
        EXPECT_NE(ShootAt(opponent, Vec3(x, 0.15f, 0.0f), 17.0f), End::GOAL);
    }
}

TEST_F(KeeperSave, ABallTakenOffTheKeeperBeforeHisThrowIsInPlayAgain) {
    Load();
    core->state = InGameState::PLAYING;
    GoalKeeper* k = own;
    ball->owner = k->gameObject();
    body->setIsKinematic(true);
    k->state = KS::GET_BALL;
    t.Frames(2);
    // A footballer took it from his hands and then lost it on the way out.
    ball->owner = nullptr;
    t.Frames(3);
    EXPECT_NE(k->state, KS::GET_BALL);
    EXPECT_FALSE(body->isKinematic()) << "the ball would hang in the air for good";
}

TEST_F(KeeperSave, AForwardCarryingTheBallIntoTheKeepersReachLosesIt) {
    Load();
    core->state = InGameState::PLAYING;
    core->timeToChangeState = 100.0f;
    // An opponent dribbles at the user's keeper, who has come out for him.
    Player* forward = core->opponentComponents.front();
    const Vec3 k = own->transform().position();
    const Vec3 ahead = own->transform().forward();
    forward->transform().setPosition(k + ahead * 3.0f);
    forward->transform().setForward(-ahead);
    ball->owner = forward->gameObject();
    PutBall(k + ahead * 1.6f + Vec3(0.0f, 0.11f, 0.0f));
    ball->owner = forward->gameObject();
    own->state = KS::STOLE_BALL;
    EXPECT_GE(RunUntil([&] { return ball->owner == own->gameObject(); }, 1.0f), 0.0);
}

}  // namespace
}  // namespace tl::test
