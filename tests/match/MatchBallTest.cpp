// The ball: choosing the user's footballer (every 0.5 s, ties to the earlier one),
// challenging a still carrier, the pick-up volume, carrying, and high balls.
#include <algorithm>
#include <initializer_list>

#include "MatchScene.h"
#include "match/BallTrigger.h"
#include "platform/CapsuleCollider.h"
#include "platform/InputScript.h"

namespace tl::test {
namespace {

class MatchBall : public MatchScene {
protected:
    // A corner of the pitch that nobody's formation place is near.
    const Vec3 kQuiet{-24.0f, 0.11f, -36.0f};

    // Play on with the ball loose at `at`; every user footballer but `keep` far away and
    // resting, and the opponents out of the chase.
    void Quiet(const Vec3& at, std::initializer_list<size_t> keep) {
        StartPlay();
        PutBall(at);
        for (size_t i = 0; i < core->playerComponents.size(); ++i) {
            Player* p = OwnPlayer(i);
            p->SetState(Player_State::RESTING);
            if (std::find(keep.begin(), keep.end(), i) == keep.end()) {
                p->transform().setPosition(
                    Vec3(-20.0f + 4.0f * static_cast<float>(i), 0.0f, 38.0f));
            }
        }
        for (Player* p : core->opponentComponents) {
            p->temporallyUnselectable = true;
            p->timeToBeSelectable = 1e6f;
        }
    }
    void Place(Player* p, const Vec3& at) { p->transform().setPosition(at); }
};

TEST_F(MatchBall, UsersFootballerIsReChosenEveryHalfSecondEarlierOnATie) {
    Load();
    const Vec3 b = kQuiet;
    Quiet(b, {2, 4});
    Place(OwnPlayer(2), b + Vec3(-3.0f, -0.11f, 0.0f));
    Place(OwnPlayer(4), b + Vec3(3.0f, -0.11f, 0.0f));
    ASSERT_GE(RunUntil([&] { return ball->inputPlayer == OwnPlayer(2)->gameObject(); }, 0.6f), 0.0)
        << "the earlier footballer in the list wins a tie";
    EXPECT_EQ(OwnPlayer(2)->state, Player_State::CONTROLLING);

    // Right after a re-selection the other one comes nearer: it takes over at the next
    // re-selection, not before.
    RunUntil([&] { return ball->timeToSelectAgain == 0.0f; }, 0.6f);
    Place(OwnPlayer(4), b + Vec3(1.5f, -0.11f, 0.0f));
    const double took =
        RunUntil([&] { return ball->inputPlayer == OwnPlayer(4)->gameObject(); }, 1.0f);
    EXPECT_NEAR(took, 0.5, 1.5 / 60.0);
    EXPECT_EQ(ball->lastCandidatePlayer, OwnPlayer(4)->gameObject());
    EXPECT_EQ(ball->timeToSelectAgain, 0.0f);
}

TEST_F(MatchBall, PowerModeStopsTheReSelection) {
    Load();
    const Vec3 b = kQuiet;
    Quiet(b, {2, 4});
    Place(OwnPlayer(2), b + Vec3(-1.5f, -0.11f, 0.0f));
    Place(OwnPlayer(4), b + Vec3(3.0f, -0.11f, 0.0f));
    RunUntil([&] { return ball->inputPlayer == OwnPlayer(2)->gameObject(); }, 0.6f);
    ControllerScript::powerEnabled = true;
    Place(OwnPlayer(4), b + Vec3(1.0f, -0.11f, 0.0f));
    t.Seconds(1.0f);
    EXPECT_EQ(ball->inputPlayer, OwnPlayer(2)->gameObject());
}

TEST_F(MatchBall, StillCarrierIsChallengedOneAndAHalfSecondsAfterTheStickLastMoved) {
    Load();
    StartPlay();
    Player* carrier = OwnPlayer(0);
    Player* marker = OpponentPlayer(3);
    Place(carrier, Vec3(0.0f, 0.0f, 20.0f));
    Place(marker, Vec3(0.0f, 0.0f, 13.0f));
    PutBall(Vec3(0.0f, 0.11f, 18.8f));
    ball->owner = carrier->gameObject();

    input.script().SetAxis(InputAxis::Horizontal, 0.4f, input.script().FromNow(4));
    t.Frames(2);
    EXPECT_EQ(marker->state, Player_State::STOLE_BALL);  // a moving stick sends it at once
    EXPECT_FLOAT_EQ(marker->timeToWaitStole, 3.0f);
    t.Frames(2);
    ASSERT_NE(ball->fHorizontal, 0.0f);
    t.Frames(1);
    ASSERT_EQ(ball->fHorizontal, 0.0f);  // the stick is back in the middle from here
    ASSERT_EQ(ball->owner, carrier->gameObject());
    EXPECT_EQ(marker->state, Player_State::WAITING_TO_STOLE_BALL);
    const double took = RunUntil([&] { return marker->state == Player_State::STOLE_BALL; }, 3.0f);
    EXPECT_NEAR(took, 1.5, 1.5 / 60.0);
}

TEST_F(MatchBall, PickUpVolumeTakesOnlyASlowLooseBallForTheUsersSide) {
    struct Case {
        const char* what;
        bool user;
        float speed;
        bool taken;
    };
    for (const Case& c :
         {Case{"slow ball, user", true, 1.5f, true}, Case{"fast ball, user", true, 5.0f, false},
          Case{"slow ball, opponent", false, 1.5f, false}}) {
        SCOPED_TRACE(c.what);
        Load();
        Quiet(kQuiet, {});
        Player* p = c.user ? OwnPlayer(3) : OpponentPlayer(3);
        // Beside the ball's path: inside the pick-up volume's reach, no body contact.
        Place(p, kQuiet + Vec3(0.65f, -0.11f, 0.0f));
        if (!c.user) p->SetState(Player_State::RESTING);
        PutBall(kQuiet + Vec3(0.0f, 0.0f, -0.9f), Vec3(0.0f, 0.0f, c.speed));
        t.Seconds(1.5f);
        EXPECT_EQ(ball->owner == p->gameObject(), c.taken);
    }
}

TEST_F(MatchBall, CarriedBallSitsAheadOfItsOwner) {
    Load();
    Quiet(kQuiet, {3});
    Player* p = OwnPlayer(3);
    Place(p, kQuiet + Vec3(0.0f, -0.11f, 2.0f));
    p->transform().setForward(Vec3(1.0f, 0.0f, 0.0f));
    ball->owner = p->gameObject();
    t.Seconds(1.0f);
    // 1.4 m ahead of a footballer who is not running, on the grass.
    const Vec3 expected = p->transform().position() + p->transform().forward() * 1.4f;
    const Vec3 at = ball->transform().position();
    EXPECT_NEAR(at.x, expected.x, 0.1f);
    EXPECT_NEAR(at.z, expected.z, 0.1f);
    EXPECT_NEAR(at.y, 0.11f, 0.02f);
    EXPECT_EQ(ball->lastBallOwner, p->gameObject());
}

TEST_F(MatchBall, HighBallPassesThroughAFootballer) {
    Load();
    Quiet(kQuiet, {5});
    Player* p = OwnPlayer(5);
    Place(p, kQuiet + Vec3(0.0f, -0.11f, 6.0f));
    auto* capsule = p->GetComponent<CapsuleCollider>();
    PutBall(kQuiet + Vec3(0.0f, 1.3f, 5.0f), Vec3(0.0f, 0.0f, 10.0f));
    ASSERT_GE(RunUntil([&] { return !capsule->enabled(); }, 0.5f), 0.0);
    const double back = RunUntil([&] { return capsule->enabled(); }, 2.0f);
    EXPECT_NEAR(back, 1.0, 0.05);
}

}  // namespace
}  // namespace tl::test
