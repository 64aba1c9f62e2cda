// MatchScene: the real "Football_Match" scene, headless, with the physics, input and
// animation services and a fresh settings store: the fixture of the match scenario tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "footballers/GoalKeeper.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/ScorerTimeHUD.h"
#include "platform/AnimationSystem.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "support/IntroPlay.h"
#include "support/TestRuntime.h"

namespace tl::test {

class MatchScene : public ::testing::Test {
public:
    // Class-level match state is process-wide: every test starts from the defaults.
    static void ResetHolders();

protected:
    MatchScene() {
        t.runtime().AddService(&input);
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
        ResetHolders();
    }
    ~MatchScene() override {
        t.runtime().RemoveService(&input);
        ResetHolders();
    }

    // Loads the match as a returning player (one match already played: no tutorial) and,
    // unless told not to, presses the intro cut scene's Play.
    void Load(int matchesPlayed = 1, bool pressPlay = true) {
        Prefs::SetInt(GameConstants::kMatchesPlayedKey, matchesPlayed);
        // What the game does once at start-up, before any scene.
        GameConstants::loadAllPlayerGymValues();
        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        t.Frames(2);
        if (pressPlay) PressIntroPlay(t);
        core = CoreGame::inGame;
        ball = Ball::share;
        ASSERT_NE(core, nullptr);
        ASSERT_NE(ball, nullptr);
        body = ball->rigidBody;
        ASSERT_NE(body, nullptr);
    }

    // Play as if the kick-off taker had just played the ball: KICK_OFF, then PLAYING.
    void StartPlay() {
        core->SetState(static_cast<int>(InGameState::KICK_OFF));
        ball->owner = nullptr;
        RunUntil([&] { return core->state == InGameState::PLAYING; }, 1.0f);
        ball->owner = nullptr;
    }

    // Steps frames until `done` holds or `limit` seconds of game time have passed;
    // returns the game time it took (or -1 on the limit).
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

    GameObject* Tagged(const char* tag) { return GameObject::FindWithTag(tag); }

    Player* OwnPlayer(size_t i) { return core->playerComponents.at(i); }
    Player* OpponentPlayer(size_t i) { return core->opponentComponents.at(i); }

    TestRuntime t;
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation;
    CoreGame* core = nullptr;
    Ball* ball = nullptr;
    Rigidbody* body = nullptr;
};

inline void MatchScene::ResetHolders() {
    GameModeManager::mode = GameModeManager::GameMode::NONE;
    GameConstants::TutorialOnHai = true;
    GameConstants::FreeKickInfo = false;
    GameConstants::isHalfTimeAnimationRunning = false;
    GameConstants::winner = Winner::PLAYER;
    GameConstants::matchesNeedToUpgradeLevel = 5;
    ControllerScript::team1Name.clear();
    ControllerScript::team2Name.clear();
    ControllerScript::team2 = 0;
    ControllerScript::sprintEnabled = ControllerScript::powerEnabled = false;
    GameStatsScript::resetStatsData();
    StadiumManager::selectedStadium = 0;
    StadiumManager::isSnow = StadiumManager::isRaining = false;
    Time::setTimeScale(1.0f);
}

}  // namespace tl::test
