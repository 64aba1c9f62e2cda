// FootballerScene: a small match for the footballer tests, headless with the real
// services (input, physics, animation, UI): a pitch, the ball with its pick-up volume, the
// match controller on the main camera, the goal aim points, the in-match controls and a
// few footballers from the factory. The camera looks down the pitch towards -z, the end
// the user's team attacks, so the stick's "up" sends the user's footballer towards -z.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Kits.h"
#include "controls/HudButtonListener.h"
#include "controls/MatchHud.h"
#include "economy/GameConstants.h"
#include "footballers/FootballerFactory.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/BallTrigger.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/InputScript.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "support/TestRuntime.h"

namespace tl::test {

class FootballerScene : public ::testing::Test {
protected:
    using Span = InputScript::Span;

    static constexpr float kGoalZ = -43.0f;    // the goal the user's team attacks
    static constexpr float kOwnGoalZ = 46.0f;  // the one the opponents attack

    FootballerScene() {
        t.runtime().AddService(&input);
        t.runtime().AddService(&world);
        t.runtime().AddService(&anim);
        t.runtime().AddService(&ui);
        input.SetWindowSize(1280, 720);
        ui.SetScreenSize({1280.0f, 720.0f});
        ResetClassState();
        // Not the first match: no tutorial.
        t.store().SetInt("MatchesPlayed", 3);
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    }
    ~FootballerScene() override {
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&ui, &anim, &world, &input}) {
            t.runtime().RemoveService(s);
        }
        ResetClassState();
    }

    static void ResetClassState() {
        GameConstants::TutorialOnHai = false;
        GameConstants::ENEMY_SPEED_VALUE = 20.0f;
        GameConstants::ENEMY_ATTACK_VALUE = 60.0f;
        GameConstants::powerKick = 5;
        ControllerScript::sprintEnabled = false;
        ControllerScript::powerEnabled = false;
        GameModeManager::mode = GameModeManager::GameMode::NONE;
        GameStatsScript::resetStatsData();
        Time::setTimeScale(1.0f);
    }

    // ---- building ---------------------------------------------------------------------

    struct Spot {
        Vec3 at;
        float yaw;  // degrees; 180 faces -z
    };

    // Builds the scene with user footballers at `own` and opponents at `other`, then runs
    // one frame so everything has started. The controller is then left in `state`.
    void Build(const std::vector<Spot>& own, const std::vector<Spot>& other,
               InGameState state = InGameState::PLAYING, bool withHud = true) {
        // What the game does once at start-up: the stored upgrades into the holder.
        GameConstants::loadAllPlayerGymValues();
        Runtime& rt = t.runtime();
        rt.BeginBuild();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
        auto* box = ground->AddComponent<BoxCollider>();
        box->setSize(Vec3(80.0f, 1.0f, 120.0f));
        box->setMaterial(PhysicsMaterial::Grass());

        goalAim = GameObject::Create("GoalPosition1");  // faces into the pitch (+z)
        goalAim->transform().setPosition(Vec3(0.0f, 1.0f, kGoalZ - 0.5f));
        ownGoalAim = GameObject::Create("GoalPosition2");
        ownGoalAim->transform().setPosition(Vec3(0.0f, 1.0f, kOwnGoalZ + 0.5f));
        ownGoalAim->transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        goalTrigger = GameObject::Create("GoalTriggerOpponent");
        goalTrigger->setTag("Goal_Trigger_Opponent");
        goalTrigger->transform().setPosition(Vec3(0.0f, 1.2f, kGoalZ - 1.0f));

        for (size_t i = 0; i < own.size(); ++i) {
            Player* p = FootballerFactory::CreateFootballer("Player" + std::to_string(i + 1), true,
                                                            own[i].at, own[i].yaw, Kits::Kit(1));
            p->goalPosition = goalAim;
            p->type = TypePlayer::DEFENDER;
            p->accelerationValue = 2.0f;
            p->initialPosition = p->originalPosition = own[i].at;
            mine.push_back(p);
        }
        for (size_t i = 0; i < other.size(); ++i) {
            Player* p = FootballerFactory::CreateFootballer(
                "Opponent" + std::to_string(i + 1), false, other[i].at, other[i].yaw, Kits::Kit(2));
            p->goalPosition = ownGoalAim;
            p->type = TypePlayer::DEFENDER;
            p->accelerationValue = 2.6f;
            p->initialPosition = p->originalPosition = other[i].at;
            theirs.push_back(p);
        }

        GameObject* b = GameObject::Create("Ball");
        b->setTag("Ball");
        b->transform().setPosition(Vec3(30.0f, BallPhysics::kRadius, 30.0f));
        BallPhysics::Setup(*b);
        ball = b->AddComponent<Ball>();
        GameObject* pick = GameObject::Create("BallTrigger", &b->transform());
        auto* s = pick->AddComponent<SphereCollider>();
        s->setRadius(0.5f);
        s->setIsTrigger(true);
        pick->AddComponent<BallTrigger>()->ball = ball;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(Vec3(0.0f, 15.0f, 25.0f));
        cam->transform().setEulerAngles(Vec3(30.0f, 180.0f, 0.0f));
        core = cam->AddComponent<CoreGame>();
        core->sphere = ball;
        centre = GameObject::Create("center");
        core->center = &centre->transform();
        core->shouldKickOffNow = core->isCutSceneEnd = true;

        if (withHud) {
            BuildMatchHud(nullptr, nullptr, core);
        }
        rt.EndBuild();
        hud = HudButtonListener::share;

        t.Frames(1);
        core->state = state;
        core->timeToChangeState = 0.0f;
        // The first activation put the ball at the kick-off spot: start from a clean slate.
        ball->owner = nullptr;
        ball->transform().setPosition(Vec3(30.0f, BallPhysics::kRadius, 30.0f));
        ball->GetComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
        for (size_t i = 0; i < own.size(); ++i) Place(mine[i], own[i]);
        for (size_t i = 0; i < other.size(); ++i) Place(theirs[i], other[i]);
        for (Player* p : mine) p->SetState(Player_State::RESTING);
        for (Player* p : theirs) p->SetState(Player_State::RESTING);
    }

    // Destroys the scene so a table of cases can build a fresh one in the same test.
    void TearDownScene() {
        for (GameObject* go : t.runtime().AllObjects()) {
            if (!go->transform().parent()) GameObject::Destroy(go);
        }
        input.Play(InputScript());
        t.Frames(1);
        mine.clear();
        theirs.clear();
        ball = nullptr;
        core = nullptr;
        hud = nullptr;
        ResetClassState();
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    }

    static void Place(Player* p, const Spot& s) {
        p->transform().setPosition(s.at);
        p->transform().setEulerAngles(Vec3(0.0f, s.yaw, 0.0f));
        p->initialPosition = p->originalPosition = s.at;
    }

    // Gives the ball to `p`, at its feet.
    void GiveBall(Player* p) {
        ball->owner = p->gameObject();
        ball->transform().setPosition(p->transform().position() + p->transform().forward() * 1.4f +
                                      Vec3(0.0f, BallPhysics::kRadius, 0.0f));
    }

    // Makes `p` the user's footballer as a re-selection would (the next comes in 0.5 s).
    void MakeControlled(Player* p) {
        ball->inputPlayer = ball->lastCandidatePlayer = p->gameObject();
        ball->timeToSelectAgain = 0.0f;
        p->SetState(Player_State::CONTROLLING);
    }

    void Play(InputScript script) { input.Play(std::move(script)); }

    // Runs frames at the real frame rate until `done` or `seconds` pass; true when done.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int n = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < n; ++i) {
            t.Frames(1);
            if (done()) return true;
        }
        return false;
    }

    Rigidbody* BallBody() const { return ball->GetComponent<Rigidbody>(); }
    Vec3 BallVelocity() const { return BallBody()->velocity(); }
    static float Horizontal(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    // ---- services and scene (services first: they outlive the runtime) ------------------
    InputService input;
    PhysicsWorld world;
    AnimationSystem anim;
    UiService ui;
    TestRuntime t;

    std::vector<Player*> mine;
    std::vector<Player*> theirs;
    Ball* ball = nullptr;
    CoreGame* core = nullptr;
    HudButtonListener* hud = nullptr;
    GameObject* goalAim = nullptr;
    GameObject* ownGoalAim = nullptr;
    GameObject* goalTrigger = nullptr;
    GameObject* centre = nullptr;
};

}  // namespace tl::test
