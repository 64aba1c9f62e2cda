// The match camera: the view-preset camera follows the ball through a run of play from
// each view, the camera button cycles the views, corners widen the view and play narrows
// it, the goal framing; the broadcast camera is switched off by the running match.
#include <string>

#include "../goalkeeper/KeeperMatch.h"
#include "camera/Camera_Script.h"
#include "camera/InGameCameraScript.h"
#include "platform/Camera.h"
#include "platform/InputScript.h"
#include "platform/Random.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

class MatchCamera : public KeeperMatch {
protected:
    void LoadCamera() {
        Load();
        rig = core->GetComponent<InGameCameraScript>();
        camera = core->GetComponent<Camera>();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(camera, nullptr);
    }
    // Open play, controller running.
    void Play() {
        core->state = InGameState::KICK_OFF;
        ball->owner = nullptr;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 1.0f), 0.0);
    }
    // Presses the camera key (C) in the next frame, then lets two frames pass.
    void PressCamera() {
        input.script().HoldKey(Key::C, InputScript::Span::Frames(input.script().frame(), 1));
        t.Frames(2);
    }
    Vec3 OnScreen(const Vec3& world) const { return camera->WorldToViewportPoint(world, kAspect); }

    InGameCameraScript* rig = nullptr;
    Camera* camera = nullptr;
};

TEST_F(MatchCamera, TheCameraButtonCyclesTheViews) {
    LoadCamera();
    UiText* label = GameObject::Create("ViewLabel")->AddComponent<UiText>();
    rig->playingConditionLabel = label;
    EXPECT_EQ(rig->playingCondition, InGameCameraScript::kTV);
    EXPECT_EQ(rig->playingConditionText(), "TV");
    const std::pair<int, const char*> cycle[] = {
        {InGameCameraScript::kGoalGoal, "Goal-Goal"},
        {InGameCameraScript::kSideLine, "Side-Line"},
        {InGameCameraScript::kTV, "TV"},
        {InGameCameraScript::kGoalGoal, "Goal-Goal"},
    };
    for (const auto& [view, name] : cycle) {
        PressCamera();
        EXPECT_EQ(rig->playingCondition, view);
        EXPECT_EQ(rig->playingConditionText(), name);
        EXPECT_EQ(label->text, name);
    }
    // The broadcast camera's presets are not touched: the match keeps it switched off.
    EXPECT_FALSE(core->cameraScript->enabled());
    EXPECT_EQ(Camera_Script::state, Camera_State::NORMAL);
}

class MatchCameraView : public MatchCamera, public ::testing::WithParamInterface<int> {};

TEST_P(MatchCameraView, TheBallStaysInViewThroughARunOfPlay) {
    LoadCamera();
    while (rig->playingCondition != GetParam()) rig->changeCameraState();
    Play();
    // Every 1.5 s the ball is struck somewhere else: long balls, crosses, a shot, a roll into
    // the corner; in between the footballers chase it.
    const Vec3 kicks[] = {{14.0f, 2.0f, -18.0f}, {-16.0f, 4.0f, 10.0f}, {4.0f, 1.0f, 22.0f},
                          {-20.0f, 6.0f, -4.0f}, {24.0f, 0.5f, 6.0f},   {-8.0f, 3.0f, -24.0f},
                          {10.0f, 8.0f, 18.0f},  {-2.0f, 0.0f, 26.0f}};
    int checked = 0;
    for (const Vec3& kick : kicks) {
        if (core->state == InGameState::PLAYING) {
            ball->owner = nullptr;
            body->setIsKinematic(false);
            body->setVelocity(kick);
        }
        for (int f = 0; f < 90; ++f) {
            t.Frames(1);
            if (core->state != InGameState::PLAYING) continue;
            const Vec3 b = ball->transform().position();
            const Vec3 v = OnScreen(b);
            ASSERT_GT(v.z, 0.0f) << "ball behind the camera at frame " << checked;
            ASSERT_GE(v.x, 0.0f) << checked;
            ASSERT_LE(v.x, 1.0f) << checked;
            ASSERT_GE(v.y, 0.0f) << checked;
            ASSERT_LE(v.y, 1.0f) << checked;
            // A broadcast view: above the play and some way off it.
            const Vec3 c = camera->transform().position();
            EXPECT_GT(c.y, b.y + 5.0f);
            EXPECT_GT(glm::distance(c, b), 8.0f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 400) << "most of the run was open play";
    EXPECT_FALSE(core->cameraScript->enabled());
}

INSTANTIATE_TEST_SUITE_P(Views, MatchCameraView,
                         ::testing::Values(InGameCameraScript::kTV, InGameCameraScript::kGoalGoal,
                                           InGameCameraScript::kSideLine),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string n = InGameCameraScript::ViewName(info.param);
                             return n == "Goal-Goal"   ? std::string("GoalGoal")
                                    : n == "Side-Line" ? std::string("SideLine")
                                                       : n;
                         });

TEST_F(MatchCamera, TheTvViewSettlesBesideTheBall) {
    LoadCamera();
    Play();
    core->timeToChangeState = 100.0f;  // nothing restarts or kicks off meanwhile
    // A still ball and nobody near it: the camera comes to rest 16 m to its side.
    for (Player* p : core->playerComponents) p->gameObject()->SetActive(false);
    for (Player* p : core->opponentComponents) p->gameObject()->SetActive(false);
    PutBall(Vec3(-6.0f, 0.11f, 12.0f));
    t.Seconds(6.0f);
    const Vec3 c = camera->transform().position();
    EXPECT_NEAR(c.x, 10.0f, 0.3f);
    EXPECT_NEAR(c.z, 12.0f, 0.3f);
    const Vec3 v = OnScreen(ball->transform().position());
    EXPECT_NEAR(v.x, 0.5f, 0.01f);
    EXPECT_NEAR(v.y, 0.5f, 0.01f);
    // Near the far touch line the view stops at x = 0 + 16... and stays on the pitch side.
    PutBall(Vec3(28.0f, 0.11f, 12.0f));
    t.Seconds(6.0f);
    EXPECT_NEAR(camera->transform().position().x, 42.0f, 0.3f);
}

TEST_F(MatchCamera, CornersWidenTheViewAndPlayNarrowsIt) {
    LoadCamera();
    camera->fieldOfView = 44.0f;
    core->state = InGameState::CORNER_CHASING;
    core->timeToChangeState = 100.0f;
    core->cornerSource = &GameObject::Find("Corner_2")->transform();
    t.Seconds(3.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    // On its way to the marker behind that corner flag (marker 4).
    const Vec3 marker = rig->camPositions[4]->position();
    EXPECT_LT(glm::distance(camera->transform().position(), marker), 5.0f);

    core->timeToChangeState = 0.0f;
    Play();
    t.Seconds(0.5f);
    EXPECT_LT(camera->fieldOfView, 50.0f);
    t.Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(MatchCamera, AGoalIsFramedFromBesideTheScorer) {
    LoadCamera();
    GameObject* scorer = core->players.at(2);
    core->lastFootballer = scorer;
    core->state = InGameState::GOAL;
    core->timeToChangeState = 100.0f;
    t.Frames(2);
    EXPECT_EQ(rig->target, &scorer->transform());
    EXPECT_TRUE(rig->isImediateLerp);
    const Vec3 expected = scorer->transform().position() + Vec3(-10.0f, 3.0f, -1.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), expected), 0.01f);
    const Vec3 e = camera->transform().eulerAngles();
    EXPECT_NEAR(e.x, 9.3f, 0.01f);
    EXPECT_NEAR(e.y, 80.0f, 0.01f);
    // The marker travels with the scorer.
    scorer->transform().setPosition(scorer->transform().position() + Vec3(2.0f, 0.0f, 0.0f));
    t.Frames(2);
    EXPECT_LT(glm::distance(camera->transform().position(),
                            scorer->transform().position() + Vec3(-10.0f, 3.0f, -1.0f)),
              0.01f);
}

}  // namespace
}  // namespace tl::test
