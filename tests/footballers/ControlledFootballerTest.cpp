// The user's footballer in a real match scene, driven by scripted input: the power bar,
// running speeds, shots, passes to a waiting team-mate, slide tackles and the actions'
// end by the animation's normalised time.
#include <algorithm>
#include <cmath>

#include "FootballerScene.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace tl::test {
namespace {

class ControlledFootballer : public FootballerScene {
protected:
    // One user footballer on the ball in midfield facing the opponents' goal, a team-mate
    // ahead, one opponent far away.
    void BuildWithBall(Vec3 mateAt = Vec3(0.0f, 0.0f, -10.0f)) {
        Build({{Vec3(0.0f), 180.0f}, {mateAt, 0.0f}}, {{Vec3(35.0f, 0.0f, 40.0f), 0.0f}});
        GiveBall(mine[0]);
        // The ball picks its user footballer every half second.
        ASSERT_TRUE(RunUntil([&] { return mine[0]->state == Player_State::CONTROLLING; }, 1.0f));
    }
};

// ---- power bar ---------------------------------------------------------------------------

TEST_F(ControlledFootballer, HoldingKickFillsTheBarToExactlyOneHundredAndNoFurther) {
    struct Case {
        float hold;
        float minBar, maxBar;
    };
    const Case cases[] = {{0.39f, 45.0f, 52.0f}, {0.78f, 100.0f, 100.0f}, {2.0f, 100.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        BuildWithBall();
        // Hold the kick key; the bar is read every frame until the shot has gone.
        Play(InputScript().HoldKey(Key::X, Span::Seconds(0.0, c.hold)));
        float highest = 0.0f;
        RunUntil(
            [&] {
                highest = std::max(highest, mine[0]->barPosition);
                return ball->owner == nullptr;
            },
            c.hold + 2.0f);
        EXPECT_GE(highest, c.minBar);
        EXPECT_LE(highest, c.maxBar);
        EXPECT_EQ(highest, std::trunc(highest));  // whole units
        TearDownScene();
    }
}

// ---- running -----------------------------------------------------------------------------

TEST_F(ControlledFootballer, RunsWithTheStickAtTheUpgradeSpeeds) {
    struct Case {
        float attackValue;  // strength upgrade
        bool withBall, sprint;
        float factor;  // of playerRunningSpeed
        float blend;   // movement animation
    };
    const Case cases[] = {
        {30.0f, false, false, 2.0f, 1.0f}, {30.0f, false, true, 2.0f, 2.0f},
        {30.0f, true, false, 2.0f, 1.0f},  {30.0f, true, true, 2.5f, 2.0f},
        {90.0f, true, true, 2.5f, 2.0f},   {90.0f, false, false, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attackValue << (c.withBall ? " ball" : "")
                                        << (c.sprint ? " sprint" : ""));
        t.store().SetFloat(GameConstants::kAttackKey, c.attackValue);  // as the gym stores it
        Build({{Vec3(0.0f), 180.0f}}, {});
        Player* p = mine[0];
        const float running = ((c.attackValue / 15.0f - 2.0f) * 3.5f + 40.0f) / 10.0f - 0.1f;
        EXPECT_NEAR(p->playerRunningSpeed, running, 1e-5f);
        if (c.withBall) {
            GiveBall(p);
        } else {
            ball->transform().setPosition(Vec3(0.0f, BallPhysics::kRadius, 6.0f));  // behind
        }
        hud->sprintCounter = 0.0f;  // a full sprint meter
        InputScript script;
        script.SetAxis(InputAxis::Vertical, 1.0f, Span::Seconds(0.0, 4.0));
        if (c.sprint) script.HoldButton(VirtualButton::Sprint, Span::Seconds(1.0, 3.0));
        Play(std::move(script));
        t.Seconds(2.0f);
        ASSERT_EQ(p->state, Player_State::CONTROLLING);

        const Vec3 from = p->transform().position();
        t.Frames(30, Time::kFixedDeltaTime);  // 30 steps, 0.6 s
        const Vec3 moved = p->transform().position() - from;
        // At full pace the factor settles a step's gain above 1.
        const float pace =
            c.factor * running * (1.0f + p->accelerationValue * Time::kFixedDeltaTime);
        EXPECT_NEAR(Horizontal(moved) / 0.6f, pace, 0.02f);
        EXPECT_LT(moved.z, 0.0f);  // up the stick is down the pitch, towards -z
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
        EXPECT_EQ(p->animator->GetFloat("BlendVal"), c.blend);
        EXPECT_TRUE(p->animator->GetBool("moving"));
        TearDownScene();
    }
}

// ---- shots -------------------------------------------------------------------------------

TEST_F(ControlledFootballer, ShotLeavesAtTheSpeedOfTheBarAlongTheFacingAndTellsTheKeepers) {
    struct Case {
        float hold;
    };
    for (const Case c : {Case{0.05f}, Case{0.5f}, Case{1.2f}}) {
        SCOPED_TRACE(c.hold);
        BuildWithBall();
        Play(InputScript().HoldKey(Key::X, Span::Seconds(0.0, c.hold)));
        float bar = 0.0f;
        Vec3 facing(0.0f);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (ball->owner) {
                    bar = mine[0]->barPosition;
                    return false;
                }
                facing = mine[0]->transform().forward();
                return true;
            },
            c.hold + 2.0f));
        EXPECT_EQ(mine[0]->state, Player_State::SHOOTING);
        const float a = std::clamp(bar * 7.0f / 20.0f, 15.0f, 35.0f);
        const Vec3 v = BallVelocity();
        EXPECT_NEAR(Horizontal(v), a / 1.1f, 1e-3f);
        EXPECT_NEAR(v.x, facing.x * a / 1.1f, 1e-3f);
        EXPECT_NEAR(v.z, facing.z * a / 1.1f, 1e-3f);
        EXPECT_GE(v.y, 2.0f);
        EXPECT_LE(v.y, a / 5.0f + 1e-4f);
        EXPECT_TRUE(core->hasShooted);
        EXPECT_EQ(core->ballvelocity, v);
        EXPECT_TRUE(ball->hasShoot);
        EXPECT_EQ(mine[0]->barPosition, 0.0f);
        TearDownScene();
    }
}

TEST_F(ControlledFootballer, EverySecondShotWithoutGoalsIsAimedStraightAtTheGoal) {
    BuildWithBall(Vec3(5.0f, 0.0f, 8.0f));
    mine[0]->transform().setEulerAngles(Vec3(0.0f, 150.0f, 0.0f));  // well off the goal
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        GiveBall(mine[0]);
        MakeControlled(mine[0]);
        const float yawBefore = mine[0]->transform().eulerAngles().y;
        Play(InputScript().HoldKey(Key::X, Span::Frames(0, 3)));
        ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 3.0f));
        const Vec3 v = BallVelocity();
        const Vec3 toGoal = goalTrigger->transform().position() - mine[0]->transform().position();
        const float toGoalYaw = glm::degrees(std::atan2(toGoal.x, toGoal.z));
        const float shotYaw = glm::degrees(std::atan2(v.x, v.z));
        if (shot == 1) {
            EXPECT_EQ(core->goalAttempts, 1);
            EXPECT_LE(std::abs(shotYaw - yawBefore), 5.01f);  // a small random turn only
        } else {
            EXPECT_EQ(core->goalAttempts, 0);
            EXPECT_NEAR(shotYaw, toGoalYaw, 0.05f);
        }
        // Let the action finish before the next shot.
        ASSERT_TRUE(RunUntil([&] { return !mine[0]->animator->GetBool("action"); }, 3.0f));
        t.Seconds(0.2f);
    }
}

// ---- passes ------------------------------------------------------------------------------

TEST_F(ControlledFootballer, PassReachesTheTeamMateWaitingForItWhoTakesTheBall) {
    BuildWithBall(Vec3(1.0f, 0.0f, -12.0f));
    Player* passer = mine[0];
    Player* mate = mine[1];
    Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));

    ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f));
    EXPECT_EQ(passer->state, Player_State::PASSING);
    EXPECT_EQ(mate->state, Player_State::WAITING_FOR_PASS);
    EXPECT_TRUE(ball->isPassing);
    EXPECT_EQ(ball->passingDest, &mate->transform());
    EXPECT_EQ(ball->inputPlayer, mate->gameObject());
    EXPECT_EQ(passer->activePlayer, mate);
    EXPECT_TRUE(passer->shouldGetPass);
    EXPECT_EQ(GameStatsScript::ownTeamPasses, 1);

    // Velocity from the receiver's offset: c = clamp(3 |d|, 14, 40), world axes.
    const Vec3 d = mate->transform().position() - ball->transform().position();
    const float c = std::clamp(3.0f * glm::length(d), 14.0f, 40.0f);
    const Vec3 n = glm::normalize(d);
    const Vec3 v = BallVelocity();
    EXPECT_NEAR(v.x, n.x * c * 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, c / 22.0f, 1e-3f);
    EXPECT_NEAR(v.z, n.z * c / 1.5f, 1e-3f);

    ASSERT_TRUE(RunUntil([&] { return ball->owner == mate->gameObject(); }, 4.0f));
    EXPECT_FALSE(ball->isPassing);
    EXPECT_NE(mate->state, Player_State::WAITING_FOR_PASS);
}

TEST_F(ControlledFootballer, PassSpeedIsClampedForNearAndFarTeamMates) {
    struct Case {
        float distance;
        float c;
    };
    for (const Case k : {Case{2.5f, 14.0f}, Case{20.0f, 40.0f}}) {  // from the ball
        SCOPED_TRACE(k.distance);
        BuildWithBall(Vec3(0.0f, 0.0f, -k.distance - 1.0f));
        Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));
        ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f));
        EXPECT_NEAR(BallVelocity().y, k.c / 22.0f, 1e-3f);
        TearDownScene();
    }
}

TEST_F(ControlledFootballer, PassWithNobodyToReceiveItGoesStraightAhead) {
    // The only team-mate is 60 m behind the passer: too far back to be chosen.
    Build({{Vec3(0.0f), 180.0f}, {Vec3(0.0f, 0.0f, 60.0f), 0.0f}}, {});
    GiveBall(mine[0]);
    ASSERT_TRUE(RunUntil([&] { return mine[0]->state == Player_State::CONTROLLING; }, 1.0f));
    Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));
    ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f));
    const Vec3 f = mine[0]->transform().forward();
    const Vec3 v = BallVelocity();
    EXPECT_NEAR(v.x, f.x * 10.0f, 1e-3f);
    EXPECT_NEAR(v.y, 3.0f, 1e-3f);
    EXPECT_NEAR(v.z, f.z * 10.0f, 1e-3f);
    EXPECT_FALSE(ball->isPassing);
    EXPECT_NE(mine[1]->state, Player_State::WAITING_FOR_PASS);
}

// ---- actions end by the animation's normalised time --------------------------------------

TEST_F(ControlledFootballer, PassingAndShootingLastUntilTheActionIsEightTenthsThrough) {
    for (Key key : {Key::Z, Key::X}) {
        SCOPED_TRACE(key == Key::Z ? "pass" : "shot");
        BuildWithBall();
        Player* p = mine[0];
        const Player_State acting = key == Key::Z ? Player_State::PASSING : Player_State::SHOOTING;
        Play(InputScript().HoldKey(key, Span::Frames(0, 3)));
        ASSERT_TRUE(RunUntil([&] { return p->state == acting; }, 1.0f));

        float lastTimeWhileActing = 0.0f;
        bool sawAction = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const AnimatorStateInfo info = p->animator->GetCurrentAnimatorStateInfo();
                if (p->state == acting) {
                    if (info.IsName("Action")) {
                        sawAction = true;
                        lastTimeWhileActing = info.normalizedTime;
                    }
                    return false;
                }
                return true;
            },
            3.0f));
        EXPECT_TRUE(sawAction);
        // The hook ends the action just past 0.8; the state follows at the next step.
        EXPECT_GT(lastTimeWhileActing, 0.7f);
        EXPECT_LT(lastTimeWhileActing, 0.9f);
        EXPECT_FALSE(p->animator->GetBool("action"));
        // Back to automatic, and at once the user's again (the ball re-selects every frame).
        EXPECT_EQ(p->prevState, Player_State::MOVE_AUTOMATIC);
        EXPECT_EQ(ball->timeShootButtonPressed, 0.0f);
        TearDownScene();
    }
}

// ---- tackles -----------------------------------------------------------------------------

TEST_F(ControlledFootballer, PassButtonWithoutTheBallSlideTacklesAndWinsIt) {
    // An opponent stands on the ball; the user's footballer is right behind it, facing it.
    // The opponent faces the slider, so its ball lies between the two.
    Build({{Vec3(0.0f, 0.0f, 2.7f), 180.0f}}, {{Vec3(0.0f, 0.0f, 0.5f), 0.0f}});
    Player* slider = mine[0];
    Player* opponent = theirs[0];
    GiveBall(opponent);
    opponent->SetState(Player_State::RESTING);
    MakeControlled(slider);
    Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));
    ASSERT_TRUE(RunUntil([&] { return slider->state == Player_State::TACKLE; }, 1.0f));
    EXPECT_TRUE(slider->animator->GetBool("action"));
    EXPECT_EQ(slider->animator->GetFloat("BlendAction"), 3.0f);
    // A slide keeps the body collider on: it takes the ball by contact.
    t.Seconds(0.2f);
    EXPECT_TRUE(slider->capsuleCollider->enabled());
    EXPECT_GT(slider->tackleTime, 0.0f);

    ASSERT_TRUE(RunUntil([&] { return ball->owner == slider->gameObject(); }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return slider->state != Player_State::TACKLE; }, 3.0f));
    EXPECT_EQ(slider->tackleTime, 0.0f);
}

TEST_F(ControlledFootballer, PassButtonWhileATeamMateHasTheBallOnlyStepsAside) {
    Build({{Vec3(0.0f, 0.0f, 3.0f), 180.0f}, {Vec3(0.0f, 0.0f, 0.0f), 0.0f}}, {});
    // The team-mate behind has the ball; the user's footballer was chosen a moment ago and
    // stays the user's for the next half second.
    GiveBall(mine[1]);
    MakeControlled(mine[0]);
    Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 1)));
    // It drops out of control; the ball takes it back in the same frame.
    ASSERT_TRUE(RunUntil([&] { return mine[0]->prevState == Player_State::MOVE_AUTOMATIC; }, 0.3f));
    EXPECT_EQ(mine[0]->state, Player_State::CONTROLLING);
    t.Seconds(0.3f);
    EXPECT_FALSE(mine[0]->animator->GetBool("action"));
    EXPECT_EQ(ball->owner, mine[1]->gameObject());
}

}  // namespace
}  // namespace tl::test
