// Steering while the match camera turns, in the real match scene: the arrows are read
// against the camera as it stood when the stick left centre, so a held direction keeps the
// footballer's run straight while the camera swings after him; letting go and pressing
// again, or a restart, takes the camera afresh.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../goalkeeper/KeeperMatch.h"
#include "camera/InGameCameraScript.h"
#include "controls/SteeringFrame.h"
#include "platform/Camera.h"
#include "platform/InputScript.h"

namespace tl::test {
namespace {

// Compass bearing on the ground, degrees, 0 along +z, 90 along +x.
float Bearing(Vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

float AngleBetween(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

class CameraSteering : public KeeperMatch {
protected:
    // Open play with the user's footballer `me` alone on the pitch beside a loose ball, the
    // camera still where the kick-off left it (looking down the pitch).
    void LoadAlone(const Vec3& at) {
        Load();
        if (HasFatalFailure()) return;
        rig = core->GetComponent<InGameCameraScript>();
        ASSERT_NE(rig, nullptr);
        me = OwnPlayer(0);
        for (Player* p : core->playerComponents)
            if (p != me) p->gameObject()->SetActive(false);
        for (Player* p : core->opponentComponents) p->gameObject()->SetActive(false);
        me->transform().setPosition(at);
        PutBall(at + Vec3(0.0f, 0.11f, -0.8f));
        core->state = InGameState::KICK_OFF;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 1.0f), 0.0);
        core->timeToChangeState = 100.0f;  // nothing restarts meanwhile
        ASSERT_GE(RunUntil([&] { return ball->inputPlayer == me->gameObject(); }, 1.0f), 0.0);
    }

    void HoldDown(float seconds) {
        input.script().HoldKey(Key::Down, input.script().FromNow(Frames(seconds)));
    }
    static long Frames(float seconds) { return std::lround(seconds * 60.0f); }

    float CameraBearing() const {
        Vec3 f, r;
        SteeringFrame::CameraAxes(core->transform(), &f, &r);
        return Bearing(f);
    }
    float Heading() const { return Bearing(me->transform().forward()); }

    // Runs `seconds` and returns the footballer's headings and the camera's bearings.
    void Watch(float seconds, std::vector<float>* headings, std::vector<float>* cameras) {
        for (long f = 0; f < Frames(seconds); ++f) {
            t.Frames(1);
            headings->push_back(Heading());
            cameras->push_back(CameraBearing());
        }
    }

    static float Spread(const std::vector<float>& angles, size_t from = 0) {
        float worst = 0.0f;
        for (size_t i = from; i < angles.size(); ++i)
            worst = std::max(worst, AngleBetween(angles[i], angles[from]));
        return worst;
    }

    InGameCameraScript* rig = nullptr;
    Player* me = nullptr;
};

// The camera swings from down the pitch to across it (the kick-off view giving way to the
// TV view), or the view button turns it a quarter round mid-run: the run stays on course.
class CameraSteeringTurn : public CameraSteering, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraSteeringTurn, HoldingDownKeepsTheRunStraightWhileTheCameraTurns) {
    LoadAlone(Vec3(-8.0f, 0.0f, 16.0f));
    const float cameraAtPress = CameraBearing();
    HoldDown(4.0f);
    if (GetParam()) {
        input.script().HoldKey(Key::C, InputScript::Span::Frames(input.script().frame() + 60));
    }
    std::vector<float> headings, cameras;
    Watch(4.0f, &headings, &cameras);
    EXPECT_EQ(me->state, Player_State::CONTROLLING);
    // The camera really turned...
    EXPECT_GT(Spread(cameras), 25.0f);
    // ... and the footballer ran the way Down pointed when it was pressed, all along.
    EXPECT_LT(AngleBetween(headings[5], cameraAtPress + 180.0f), 3.0f);
    EXPECT_LT(Spread(headings, 5), 3.0f);
    EXPECT_TRUE(ball->steering.latched());
    t.Frames(3);
    EXPECT_EQ(ball->fVertical, 0.0f);
    EXPECT_FALSE(ball->steering.latched());
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraSteeringTurn, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ViewButtonMidRun" : "FollowingThePlay";
                         });

TEST_F(CameraSteering, TurningTheHeldStickKeepsTheFrame) {
    LoadAlone(Vec3(-8.0f, 0.0f, 16.0f));
    const float cameraAtPress = CameraBearing();
    // Down, then Left pressed before Down is let go: the stick never passes through centre.
    HoldDown(1.5f);
    input.script().HoldKey(Key::Left,
                           InputScript::Span::Frames(input.script().frame() + 60, Frames(2.0f)));
    std::vector<float> headings, cameras;
    Watch(3.0f, &headings, &cameras);
    ASSERT_GT(Spread(cameras), 25.0f);
    EXPECT_TRUE(ball->steering.latched());
    // Left of the screen as it was at the first press.
    EXPECT_LT(AngleBetween(headings.back(), cameraAtPress - 90.0f), 3.0f);
    EXPECT_LT(Spread(headings, static_cast<size_t>(Frames(1.6f))), 3.0f);
}

TEST_F(CameraSteering, ANewPressTakesTheCameraAfresh) {
    LoadAlone(Vec3(-8.0f, 0.0f, 16.0f));
    HoldDown(2.5f);
    std::vector<float> headings, cameras;
    Watch(2.5f, &headings, &cameras);
    const float first = headings.back();
    ASSERT_GT(Spread(cameras), 25.0f);
    // Let go, then Down again: the run follows the camera as it stands now.
    t.Frames(4);
    EXPECT_FALSE(ball->steering.latched());
    const float cameraNow = CameraBearing();
    HoldDown(1.0f);
    headings.clear();
    cameras.clear();
    Watch(1.0f, &headings, &cameras);
    EXPECT_LT(AngleBetween(headings[3], cameraNow + 180.0f), 3.0f);
    EXPECT_GT(AngleBetween(headings[3], first), 20.0f);
    EXPECT_LT(Spread(headings, 3), 3.0f);
}

TEST_F(CameraSteering, ARestartTakesTheCameraAfreshWhileTheStickIsHeld) {
    LoadAlone(Vec3(-8.0f, 0.0f, 16.0f));
    HoldDown(4.0f);
    t.Seconds(2.0f);
    ASSERT_TRUE(ball->steering.latched());
    const float held = Bearing(ball->steering.forward());
    ASSERT_GT(AngleBetween(held, CameraBearing()), 20.0f);
    // Play restarts (a kick-off here) with Down still held.
    core->state = InGameState::KICK_OFF;
    t.Frames(2);
    EXPECT_TRUE(ball->steering.latched());
    EXPECT_LT(AngleBetween(Bearing(ball->steering.forward()), CameraBearing()), 3.0f);
}

}  // namespace
}  // namespace tl::test
