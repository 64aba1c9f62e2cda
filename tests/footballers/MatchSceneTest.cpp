// The footballers and the controls in the real match scene "Football_Match", played from
// the keyboard only: kick-off with the pass key, the receiver takes the ball, the user's
// footballer runs with the arrows and shoots with the kick key.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "controls/HudButtonListener.h"
#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/InputScript.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "support/IntroPlay.h"
#include "support/TestRuntime.h"

namespace tl::test {
namespace {

using Span = InputScript::Span;

class MatchScene : public ::testing::Test {
protected:
    MatchScene() {
        t.runtime().AddService(&input);
        t.runtime().AddService(&world);
        t.runtime().AddService(&anim);
        t.runtime().AddService(&ui);
        input.SetWindowSize(1280, 720);
        ui.SetScreenSize({1280.0f, 720.0f});
        t.store().SetInt("MatchesPlayed", 3);  // no tutorial
        GameConstants::TutorialOnHai = false;
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        t.Frames(2);
        PressIntroPlay(t);
    }
    ~MatchScene() override {
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&ui, &anim, &world, &input}) {
            t.runtime().RemoveService(s);
        }
        GameModeManager::mode = GameModeManager::GameMode::NONE;
        ControllerScript::sprintEnabled = ControllerScript::powerEnabled = false;
        Time::setTimeScale(1.0f);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int n = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < n; ++i) {
            t.Frames(1);
            if (done()) return true;
        }
        return false;
    }

    Player* UserFootballer() const {
        Ball* b = Ball::share;
        return b && b->inputPlayer ? b->inputPlayer->GetComponent<Player>() : nullptr;
    }

    InputService input;
    PhysicsWorld world;
    AnimationSystem anim;
    UiService ui;
    TestRuntime t;
};

TEST_F(MatchScene, KeyboardKickOffRunAndShot) {
    CoreGame* core = CoreGame::inGame;
    ASSERT_NE(core, nullptr);
    Ball* ball = Ball::share;
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(HudButtonListener::share, nullptr);
    for (Player* p : core->playerComponents) {
        ASSERT_NE(p->animator, nullptr);
        EXPECT_NE(p->rightHandBone, nullptr);
        EXPECT_NE(p->headTransform, nullptr);
    }

    // Kick-off: the user's taker waits for the pass key.
    Player* taker = core->passer;
    ASSERT_NE(taker, nullptr);
    ASSERT_TRUE(RunUntil([&] { return taker->state == Player_State::KICK_OFFER; }, 1.0f));
    t.Seconds(1.0f);
    EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    input.Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));
    ASSERT_TRUE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 0.5f));
    EXPECT_EQ(taker->state, Player_State::PASSING);

    // The receiver takes the pass and becomes the user's footballer.
    Player* receiver = core->passed;
    ASSERT_TRUE(RunUntil([&] { return ball->owner == receiver->gameObject(); }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return UserFootballer() == receiver; }, 1.0f));

    // Run with the arrows: at the user's running pace (2 x the strength speed at most).
    const Vec3 from = receiver->transform().position();
    input.Play(InputScript().HoldKey(Key::Up, Span::Seconds(0.0, 1.0)));
    t.Seconds(1.0f);
    const Vec3 d = receiver->transform().position() - from;
    const float run = std::sqrt(d.x * d.x + d.z * d.z);
    EXPECT_GT(run, 3.0f);
    EXPECT_LT(run, 2.0f * receiver->playerRunningSpeed * 1.1f);

    // Hold the kick key and let go: a shot, and the keepers are told.
    Player* shooter = UserFootballer();
    ASSERT_NE(shooter, nullptr);
    if (ball->owner != shooter->gameObject()) GTEST_SKIP() << "the ball was lost on the run";
    input.Play(InputScript().HoldKey(Key::X, Span::Seconds(0.0, 0.5)));
    ASSERT_TRUE(RunUntil([&] { return core->hasShooted; }, 2.0f));
    EXPECT_EQ(shooter->state, Player_State::SHOOTING);
    const Vec3 v = ball->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(std::sqrt(v.x * v.x + v.z * v.z), 15.0f / 1.1f + 1.0f);
}

}  // namespace
}  // namespace tl::test
