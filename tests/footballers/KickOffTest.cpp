// The kick-off taker in a real match: the user's taker waits for pass or shoot, the
// opponents' taker for 3 s or the user's buttons; either one sets KICK_OFF and play
// resumes.
#include "FootballerScene.h"

namespace tl::test {
namespace {

class KickOff : public FootballerScene {
protected:
    // Two footballers a side; the controller arranges the kick-off every step.
    void BuildKickOff(bool opponentsKickOff) {
        Build({{Vec3(-5.0f, 0.0f, 10.0f), 180.0f}, {Vec3(5.0f, 0.0f, 10.0f), 180.0f}},
              {{Vec3(-5.0f, 0.0f, -10.0f), 0.0f}, {Vec3(5.0f, 0.0f, -10.0f), 0.0f}},
              InGameState::PREPARE_TO_KICK_OFF);
        core->scoredbyvisiting = !opponentsKickOff;
        core->scoredbylocal = opponentsKickOff;
        taker = opponentsKickOff ? core->passer_opponent : core->passer;
        receiver = opponentsKickOff ? core->passed_opponent : core->passed;
        ASSERT_NE(taker, nullptr);
        ASSERT_TRUE(RunUntil([&] { return taker->state == Player_State::KICK_OFFER; }, 0.5f));
        EXPECT_EQ(ball->owner, taker->gameObject());
    }

    Player* taker = nullptr;
    Player* receiver = nullptr;
};

TEST_F(KickOff, UsersTakerPlaysTheBallOnPassOrShootAndPlayResumes) {
    for (Key key : {Key::Z, Key::X}) {
        SCOPED_TRACE(key == Key::Z ? "pass" : "shoot");
        BuildKickOff(false);
        // Nothing happens without the user.
        t.Seconds(4.0f);
        EXPECT_EQ(taker->state, Player_State::KICK_OFFER);
        EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);

        Play(InputScript().HoldKey(key, Span::Frames(0, 2)));
        ASSERT_TRUE(RunUntil([&] { return taker->state == Player_State::PASSING; }, 0.5f));
        EXPECT_TRUE(taker->animator->GetBool("action"));
        EXPECT_EQ(taker->animator->GetFloat("BlendAction"), 0.0f);  // a pass, even on shoot
        ASSERT_TRUE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 0.2f));
        for (Player* p : mine) {
            if (p != taker) {
                EXPECT_NE(p->state, Player_State::RESTING);
            }
        }
        for (Player* p : theirs) EXPECT_NE(p->state, Player_State::RESTING);

        // The pass goes to the receiver, who takes it.
        ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 1.5f));
        EXPECT_EQ(receiver->state, Player_State::WAITING_FOR_PASS);
        ASSERT_TRUE(RunUntil([&] { return ball->owner == receiver->gameObject(); }, 3.0f));
        TearDownScene();
    }
}

TEST_F(KickOff, OpponentsTakerKicksOffThreeSecondsAfterItStartsWaiting) {
    BuildKickOff(true);
    const double start = Time::time();
    ASSERT_TRUE(RunUntil([&] { return core->state != InGameState::PREPARE_TO_KICK_OFF; }, 4.0f));
    EXPECT_NEAR(Time::time() - start, 3.0, 0.1);
    EXPECT_EQ(taker->state, Player_State::PASSING);
    EXPECT_FALSE(taker->isWaitFor3SecondsComplete);
    ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 1.5f));
    EXPECT_EQ(receiver->state, Player_State::WAITING_FOR_PASS);
}

TEST_F(KickOff, UsersButtonsStartTheOpponentsKickOffAtOnceAndTheNextOneStillWaits) {
    BuildKickOff(true);
    t.Seconds(1.0f);
    Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 1)));
    ASSERT_TRUE(RunUntil([&] { return core->state != InGameState::PREPARE_TO_KICK_OFF; }, 0.2f));
    EXPECT_EQ(taker->state, Player_State::PASSING);

    // Later, the opponents kick off again: a fresh 3 s wait, nothing left over from this one.
    t.Seconds(1.0f);
    core->state = InGameState::PREPARE_TO_KICK_OFF;
    core->scoredbylocal = true;
    ASSERT_TRUE(RunUntil([&] { return taker->state == Player_State::KICK_OFFER; }, 0.5f));
    const double start = Time::time();
    ASSERT_TRUE(RunUntil([&] { return core->state != InGameState::PREPARE_TO_KICK_OFF; }, 4.0f));
    EXPECT_NEAR(Time::time() - start, 3.0, 0.1);
}

}  // namespace
}  // namespace tl::test
