// What the autopilot's report measures of the match camera's picture, in the real match
// scene: frames in play only, the ball in or out of the picture at the screen's aspect,
// and the ball drawn under the on-screen joystick or an action button.
#include <glm/gtc/matrix_inverse.hpp>

#include "../goalkeeper/KeeperMatch.h"
#include "camera/InGameCameraScript.h"
#include "controls/MatchView.h"
#include "platform/Camera.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"

namespace tl::test {
namespace {

class MatchViewMeter : public KeeperMatch {
protected:
    MatchViewMeter() { t.runtime().AddService(&ui); }
    ~MatchViewMeter() override { t.runtime().RemoveService(&ui); }

    void LoadInPlay() {
        Load();
        if (HasFatalFailure()) return;
        camera = core->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        for (Player* p : core->playerComponents) p->gameObject()->SetActive(false);
        for (Player* p : core->opponentComponents) p->gameObject()->SetActive(false);
        core->state = InGameState::KICK_OFF;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 1.0f), 0.0);
        core->timeToChangeState = 100.0f;
    }

    void Sample(int frames) {
        for (int i = 0; i < frames; ++i) {
            t.Frames(1);
            meter.Sample(*core, *ball);
        }
    }

    // The world point `distance` m from the camera that is drawn at `screen` (UI pixels).
    Vec3 UnderScreenPoint(glm::vec2 screen, float distance) const {
        const glm::vec2 size = ui.screenSize();
        const glm::mat4 inv =
            glm::inverse(camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix());
        const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f);
        glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
        glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
        const Vec3 from = Vec3(nearP) / nearP.w;
        const Vec3 dir = glm::normalize(Vec3(farP) / farP.w - from);
        return camera->transform().position() + dir * distance;
    }

    UiService ui;
    Camera* camera = nullptr;
    ViewMeter meter;
};

TEST_F(MatchViewMeter, CountsPlayOnlyAndSeesTheBallLeaveThePicture) {
    LoadInPlay();
    EXPECT_NEAR(MatchView::ScreenAspect(), 16.0f / 9.0f, 1e-4f);
    // A break is not play.
    core->state = InGameState::BREAK_TIME;
    Sample(30);
    EXPECT_EQ(meter.frames(), 0);
    EXPECT_DOUBLE_EQ(meter.ballInViewShare(), 1.0);

    // In play the camera follows the ball.
    core->state = InGameState::PLAYING;
    PutBall(Vec3(-6.0f, 0.11f, 12.0f));
    Sample(60);
    EXPECT_EQ(meter.frames(), 60);
    EXPECT_EQ(meter.ballInView(), 60);
    EXPECT_EQ(meter.underControls(), 0);

    // A camera that stops following loses the ball as it rolls out of the picture, and
    // one that looks away sees nothing of it.
    core->GetComponent<InGameCameraScript>()->setEnabled(false);
    PutBall(Vec3(-6.0f, 0.11f, 12.0f), Vec3(0.0f, 0.0f, -30.0f));
    Sample(120);
    EXPECT_EQ(meter.frames(), 180);
    EXPECT_GT(meter.ballInView(), 65);
    EXPECT_LT(meter.ballInView(), 170);
    const int seen = meter.ballInView();
    camera->transform().LookAt(camera->transform().position() + Vec3(0.0f, 10.0f, 1.0f));
    PutBall(Vec3(-6.0f, 0.11f, 12.0f));
    Sample(20);
    EXPECT_EQ(meter.ballInView(), seen);
    EXPECT_LT(meter.ballInViewShare(), 0.99);
}

TEST_F(MatchViewMeter, SeesTheBallUnderTheJoystickAndTheKickButton) {
    LoadInPlay();
    core->GetComponent<InGameCameraScript>()->setEnabled(false);
    Sample(2);
    ASSERT_EQ(meter.underControls(), 0);
    int expected = 0;
    for (const char* control : {"Joystick", "ShootPower"}) {
        SCOPED_TRACE(control);
        GameObject* go = GameObject::Find(control);
        ASSERT_NE(go, nullptr);
        const glm::vec2 at = go->GetComponent<UiRect>()->ScreenCenter();
        // A ball in the air in front of the camera, exactly behind the control.
        PutBall(UnderScreenPoint(at, 15.0f));
        body->setIsKinematic(true);
        Sample(1);
        EXPECT_EQ(meter.underControls(), ++expected);
        EXPECT_EQ(meter.ballInView(), meter.frames());
    }
}

}  // namespace
}  // namespace tl::test
