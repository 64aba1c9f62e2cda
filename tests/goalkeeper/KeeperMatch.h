// KeeperMatch: the real "Football_Match" scene, headless, with the physics, input and
// animation services, held still so the keepers can be tried on their own: after the
// kick-off arrangement the controller is parked in CAMERA_SHOW (no handler runs, no
// restarts, nobody chases the ball) unless a test puts the match in play.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "economy/GameConstants.h"
#include "footballers/GoalKeeper.h"
#include "footballers/GoalKeeperJumper.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "support/TestRuntime.h"

namespace tl::test {

class KeeperMatch : public ::testing::Test {
public:
    using KS = GoalKeeper::GoalKeeper_State;

protected:
    KeeperMatch() {
        t.runtime().AddService(&input);
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
        ResetHolders();
    }
    ~KeeperMatch() override {
        t.runtime().RemoveService(&input);
        ResetHolders();
    }

    static void ResetHolders() {
        GameModeManager::mode = GameModeManager::GameMode::NONE;
        GameConstants::TutorialOnHai = false;
        ControllerScript::team1Name.clear();
        ControllerScript::team2Name.clear();
        ControllerScript::team2 = 0;
        ControllerScript::sprintEnabled = ControllerScript::powerEnabled = false;
        GameStatsScript::resetStatsData();
        Time::setTimeScale(1.0f);
    }

    // Loads the match as a returning player and parks the controller.
    void Load() {
        Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        t.Frames(3);
        core = CoreGame::inGame;
        ball = Ball::share;
        ASSERT_NE(core, nullptr);
        ASSERT_NE(ball, nullptr);
        body = ball->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        own = core->goalKeeperOwn->GetComponent<GoalKeeper>();
        opponent = core->goalKeeperOpponent->GetComponent<GoalKeeper>();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(opponent, nullptr);
        Park();
    }

    // The controller idles; both keepers rest on their spots.
    void Park() {
        core->state = InGameState::CAMERA_SHOW;
        core->hasShooted = false;
        ball->owner = nullptr;
        for (GoalKeeper* k : {own, opponent}) {
            k->transform().setPosition(k->initial_Position);
            k->state = KS::RESTING;
        }
        PutBall(core->center->position() + Vec3(0.0f, 0.11f, 0.0f));
        t.Frames(1);
    }

    // Steps frames until `done` holds or `limit` seconds of game time have passed;
    // returns the game time it took, or -1 on the limit.
    double RunUntil(const std::function<bool()>& done, float limit) {
        const double start = Time::time();
        while (!done()) {
            if (Time::time() - start > limit) return -1.0;
            t.Frames(1);
        }
        return Time::time() - start;
    }

    // The ball, loose, at `at` moving with `velocity`.
    void PutBall(const Vec3& at, const Vec3& velocity = Vec3(0.0f)) {
        ball->owner = nullptr;
        body->setIsKinematic(false);
        ball->transform().setPosition(at);
        body->setVelocity(velocity);
        body->setAngularVelocity(Vec3(0.0f));
    }

    // A point in `k`'s own frame (x its right, y up, z ahead) in the world.
    static Vec3 InFrontOf(const GoalKeeper* k, const Vec3& local) {
        return k->transform().TransformPoint(local);
    }

    // A shot from `from` (keeper frame) at `speed` towards `aim` (keeper frame).
    void Shoot(const GoalKeeper* k, const Vec3& from, const Vec3& aim, float speed) {
        const Vec3 a = InFrontOf(k, from);
        const Vec3 b = InFrontOf(k, aim);
        PutBall(a, glm::normalize(b - a) * speed);
        core->hasShooted = true;
    }

    bool Bool(const GoalKeeper* k, const char* name) const { return k->animator->GetBool(name); }

    TestRuntime t;
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation;
    CoreGame* core = nullptr;
    Ball* ball = nullptr;
    Rigidbody* body = nullptr;
    GoalKeeper* own = nullptr;       // tag "GoalKeeper", defends +z in the first half
    GoalKeeper* opponent = nullptr;  // tag "GoalKeeper_Opponent", defends -z
};

}  // namespace tl::test
