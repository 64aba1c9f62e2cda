// The broadcast camera: the preset cycle and its offsets, the pitch limits, the plain follow
// of the training mode, and (kept switched on by hand in a running match) the side view
// that stays put with a loose, untouched ball and the set-piece views.
#include "../goalkeeper/KeeperMatch.h"
#include "camera/Camera_Script.h"
#include "camera/InGameCameraScript.h"
#include "match/GameModeManager.h"
#include "platform/Camera.h"

namespace tl::test {
namespace {

TEST(BroadcastCameraPresets, EachPressMovesToTheNextPresetAndItsOffset) {
    TestRuntime t;
    Camera_Script::state = Camera_Script::prev_state = Camera_State::NORMAL;
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera_Script>();
    const struct {
        Camera_State state;
        Vec3 offset;
    } cycle[] = {
        {Camera_State::FAR, {19.4f, 0.7f, 0.0f}},
        {Camera_State::BACK_VIEW, {13.0f, 2.0f, 0.0f}},
        {Camera_State::NEAR, {15.0f, 4.0f, 0.0f}},
        {Camera_State::NORMAL, {33.0f, 10.0f, 0.0f}},
    };
    for (const auto& step : cycle) {
        cam->changeCamera();
        EXPECT_EQ(Camera_Script::state, step.state);
        EXPECT_EQ(Camera_Script::prev_state, step.state);
        EXPECT_EQ(cam->normalOffset, step.offset);
        EXPECT_EQ(cam->targetOffsetPos, step.offset);
    }
}

class BroadcastCameraScene : public ::testing::Test {
protected:
    BroadcastCameraScene() {
        Camera_Script::state = Camera_Script::prev_state = Camera_State::NORMAL;
        GameModeManager::mode = GameModeManager::GameMode::TRAINING;
        GameObject* go = GameObject::Create("Main Camera");
        go->AddComponent<Camera>();
        cam = go->AddComponent<Camera_Script>();
        target = GameObject::Create("Target");
        cam->prevTarget = &target->transform();
    }
    ~BroadcastCameraScene() override { GameModeManager::mode = GameModeManager::GameMode::NONE; }

    TestRuntime t;
    Camera_Script* cam = nullptr;
    GameObject* target = nullptr;
};

TEST_F(BroadcastCameraScene, TrainingFollowsTheTargetSlowlyFromTheOffset) {
    target->transform().setPosition(Vec3(-10.0f, 0.0f, 5.0f));
    t.Frames(1);
    // Without a ball owner it closes 7 % of the gap a frame, looking at the target.
    const Vec3 goal = Vec3(-10.0f, 0.0f, 5.0f) + cam->normalOffset;
    const Vec3 before = cam->transform().position();
    t.Frames(1);
    const Vec3 after = cam->transform().position();
    EXPECT_NEAR(glm::distance(after, goal), 0.93f * glm::distance(before, goal), 1e-3f);
    const Vec3 look = glm::normalize(target->transform().position() - after);
    EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.9999f);
    t.Seconds(5.0f);
    EXPECT_LT(glm::distance(cam->transform().position(), goal), 0.01f);
}

TEST_F(BroadcastCameraScene, TheCameraNeverLeavesThePitchArea) {
    const struct {
        Vec3 target;
        Vec3 expected;
    } cases[] = {
        {{10.0f, 0.0f, 80.0f}, {38.0f, 10.0f, 41.0f}},      // beyond the +z end, camera side
        {{-90.0f, 0.0f, -70.0f}, {-35.0f, 10.0f, -41.0f}},  // far side, -z end
        {{-20.0f, 0.0f, 12.0f}, {13.0f, 10.0f, 12.0f}},     // inside: untouched
    };
    for (const auto& c : cases) {
        target->transform().setPosition(c.target);
        t.Seconds(8.0f);
        const Vec3 p = cam->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.target.x;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.target.x;
        EXPECT_NEAR(p.z, c.expected.z, 0.01f) << c.target.x;
    }
}

// Keeps the broadcast camera on although the controller switches it off every step.
class KeepOn : public Component {
public:
    Camera_Script* script = nullptr;
    void Update() override {
        if (script) script->setEnabled(true);
    }
};

class BroadcastCameraInMatch : public KeeperMatch {
protected:
    void LoadBroadcast() {
        Load();
        cam = core->GetComponent<Camera_Script>();
        ASSERT_NE(cam, nullptr);
        core->GetComponent<InGameCameraScript>()->setEnabled(false);
        GameObject::Create("KeepOn")->AddComponent<KeepOn>()->script = cam;
    }
    Camera_Script* cam = nullptr;
};

TEST_F(BroadcastCameraInMatch, WithALooseUntouchedBallTheSideViewStaysWhereItIs) {
    LoadBroadcast();
    core->state = InGameState::PLAYING;
    core->timeToChangeState = 100.0f;
    core->lastTouched = nullptr;
    cam->transform().setPosition(Vec3(20.0f, 12.0f, 5.0f));
    PutBall(Vec3(-3.0f, 0.11f, 8.0f), Vec3(4.0f, 0.0f, 3.0f));
    t.Frames(30);
    EXPECT_EQ(cam->transform().position(), Vec3(20.0f, 12.0f, 5.0f));

    // Once someone has touched it the view follows the target (the ball) from the side.
    core->lastTouched = core->players.front();
    t.Frames(30);
    const Vec3 b = ball->transform().position();
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.z, b.z, 0.5f);
    EXPECT_GT(p.x, 25.0f);
}

TEST_F(BroadcastCameraInMatch, SetPiecesPutTheCameraBehindTheTaker) {
    LoadBroadcast();
    GameObject* taker = core->players.at(4);
    taker->transform().setPosition(Vec3(28.0f, 0.0f, 45.0f));
    taker->transform().setEulerAngles(Vec3(0.0f, -135.0f, 0.0f));
    core->candidateToThrowIn = taker;
    const struct {
        InGameState state;
        float back, up;
    } cases[] = {
        {InGameState::CORNER_CHASING, 6.5f, 2.3f},
        {InGameState::THROW_IN_CHASING, 10.0f, 3.0f},
    };
    for (const auto& c : cases) {
        core->state = c.state;
        core->timeToChangeState = 100.0f;
        t.Frames(2);
        const Transform& tt = taker->transform();
        const Vec3 expected = tt.position() - tt.forward() * c.back + tt.up() * c.up;
        // z is not limited during set pieces (this one is past z = 41); x is.
        EXPECT_NEAR(cam->transform().position().z, expected.z, 0.01f);
        EXPECT_NEAR(cam->transform().position().x, std::min(expected.x, 38.0f), 0.01f);
    }
    // The goal kick: behind the keeper.
    core->goalKeeper = core->goalKeeperOwn;
    core->state = InGameState::GOAL_KICK;
    t.Frames(2);
    const Transform& k = core->goalKeeperOwn->transform();
    const Vec3 expected = k.position() - k.forward() * 10.0f + k.up() * 4.0f;
    EXPECT_LT(glm::distance(cam->transform().position(), expected), 0.01f);
}

}  // namespace
}  // namespace tl::test
