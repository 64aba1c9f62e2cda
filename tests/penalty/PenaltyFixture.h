// PenaltyFixture: the real "PenaltyScene", headless, with the input, physics, animation and
// UI services on a 1280 x 720 screen, the screen catalogue (pause and end screens) and a
// fresh settings store. Kicks are taken through the input script as a player takes them;
// where a test needs a kick to end one way, the ball is put into the net (or past it)
// while the kick is in flight, so the goal's own trigger decides.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/GoalKeeperPanelty.h"
#include "penalty/PaneltyGoal.h"
#include "penalty/PaneltyPlayerScript.h"
#include "penalty/PenaltyScene.h"
#include "penalty/paneltyShootListener.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "platform/UiService.h"
#include "support/ScreenPointer.h"
#include "support/TestRuntime.h"

namespace tl::test {

class PenaltyFixture : public ::testing::Test {
protected:
    using L = paneltyShootListener;
    using P = PaneltyPlayerScript;

    static constexpr const char* kMenuScene = "MainMenuScene";

    PenaltyFixture() : t(seed_) {
        static const bool content = [] {
            ContentLibrary::RegisterAll();
            return true;
        }();
        (void)content;
        RegisterMatchScreens();
        SceneManager::ClearRegistry();
        RegisterPenaltyScene();
        SceneManager::Register(kMenuScene, [] { GameObject::Create("MenuMarker"); });
        input.SetWindowSize(1280, 720);
        for (RuntimeService* s : std::initializer_list<RuntimeService*>{&input, &world, &animation, &ui}) {
            t.runtime().AddService(s);
        }
        ui.SetScreenSize({1280.0f, 720.0f});
        ResetHolders();
    }
    ~PenaltyFixture() override {
        for (RuntimeService* s : std::initializer_list<RuntimeService*>{&ui, &input}) {
            t.runtime().RemoveService(s);
        }
        ResetHolders();
    }

    static void ResetHolders() {
        GameModeManager::mode = GameModeManager::GameMode::PENALTY;
        ControllerScript::team1Name = "Pakistan";
        ControllerScript::team2Name = "Sweden";
        ControllerScript::team2 = 0;
        GameConstants::winner = Winner::PLAYER;
        GameStatsScript::resetStatsData();
        Time::setTimeScale(1.0f);
    }

    // The shootout as a returning player sees it (`played` shootouts started before).
    void Load(int played = 3) {
        Prefs::SetInt(GameConstants::kPaneltyPlayedKey, played);
        InstantiateMenuManager::Ensure();
        SceneManager::LoadScene(PenaltyScene::kName);
        t.Frames(2);
        flow = L::share;
        ASSERT_NE(flow, nullptr);
        ball = flow->sphere;
        ASSERT_NE(ball, nullptr);
    }

    // Frames until `done` or `limit` seconds of game time; false on the limit.
    bool RunUntil(const std::function<bool()>& done, float limit = 20.0f) {
        const double start = Time::time();
        while (!done()) {
            if (Time::time() - start > limit) return false;
            t.Frames(1);
        }
        return true;
    }
    void RunSeconds(float seconds) { t.Seconds(seconds); }

    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

    // The X key (Shoot) down for a frame, as a player presses it.
    void PressShoot() {
        input.script().HoldKey(Key::X, input.script().FromNow(1));
        t.Frames(2);
    }

    // A key held for `frames` frames from the next one, then one more frame.
    void HoldKey(Key key, int frames) {
        input.script().HoldKey(key, input.script().FromNow(frames));
        t.Frames(frames + 1);
    }

    // A mouse drag of `by` UI units from `from` (window pixels), released at its end.
    void Drag(glm::vec2 from, glm::vec2 by, int frames = 10) {
        const float scale = canvasScale();
        input.script().DragPointer(from, from + by * scale, input.script().FromNow(frames));
        t.Frames(frames + 2);
    }
    float canvasScale() const {
        const UiCanvas* c = flow && flow->HideCanvas ? flow->HideCanvas->GetComponent<UiCanvas>() : nullptr;
        return c ? c->scaleFactor() : 1.0f;
    }
    // The middle of the screen, a little low: on the input area, clear of every button.
    glm::vec2 screenMiddle() const { return ui.screenSize() * glm::vec2(0.5f, 0.6f); }

    // Both the window and the UI at `w` x `h` pixels.
    void SetScreen(int w, int h) {
        input.SetWindowSize(w, h);
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    }

    // The ball's velocity in the frame after foot contact.
    Vec3 KickVelocity() {
        if (!RunUntil([&] { return flow->kickInFlight(); }, 8.0f)) return Vec3(0.0f);
        return ball->velocity();
    }

    // Waits for the user's kick input and kicks: true once the kick is under way.
    bool UserKicks() {
        if (!RunUntil([&] { return Shown(flow->InputPanel); })) return false;
        PressShoot();
        return flow->kickUnderway();
    }

    // Where a kick in flight ends: in the net or well wide of it.
    enum class Outcome { Goal, Miss };
    void Steer(Outcome outcome) {
        ASSERT_TRUE(RunUntil([&] { return flow->kickInFlight(); }, 8.0f));
        const bool user = ball->lastBallOwner == flow->userKicker();
        const float line = user ? -PenaltyScene::kGoalLineZ : PenaltyScene::kGoalLineZ;
        const float out = user ? -1.0f : 1.0f;
        const Vec3 at = outcome == Outcome::Goal
                            ? Vec3(PenaltyScene::kGoalCentreX, 1.0f, line + out * 0.8f)
                            : Vec3(PenaltyScene::kGoalCentreX + 12.0f, 1.0f, line + out * 0.8f);
        ball->transform().setPosition(at);
        ball->rigidBody->setVelocity(Vec3(0.0f, 0.0f, out * 2.0f));
        ball->rigidBody->setAngularVelocity(Vec3(0.0f));
    }

    // One kick of the side in turn, ending as `outcome`; returns once it is scored.
    void TakeKick(Outcome outcome) {
        const bool user = flow->userTurn();
        const int before = user ? P::Count : P::CountOponent;
        if (user) {
            ASSERT_TRUE(UserKicks()) << "the user's kick did not start";
        } else {
            ASSERT_TRUE(RunUntil([&] { return flow->kickUnderway(); })) << "no opponents' kick";
        }
        Steer(outcome);
        ASSERT_TRUE(RunUntil([&] { return (user ? P::Count : P::CountOponent) == before + 1; }, 5.0f));
    }

    // Waits for the next turn to be set up (the ball held at a kicker again).
    bool NextTurn() {
        return RunUntil([&] { return ball->owner != nullptr && ball->held(); }, 10.0f);
    }

    static constexpr uint64_t seed_ = 5;
    TestRuntime t;
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation{false};
    UiService ui;
    L* flow = nullptr;
    BallInPaneltyScene* ball = nullptr;
};

}  // namespace tl::test
