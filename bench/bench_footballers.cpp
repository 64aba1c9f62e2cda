// bench_footballers: ten footballers a side from the factory (animators, hooks, capsules)
// with the ball, the match controller and the in-match controls, in open play with the
// user's stick held (Google Benchmark): the cost of a frame of exactly one physics step of
// all twenty, and the heap allocations per step once play has settled (the footballers,
// and the frame around them, are meant to make none).
#include <cstdio>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "MatchBench.h"
#include "content/Kits.h"
#include "controls/MatchHud.h"
#include "economy/GameConstants.h"
#include "footballers/FootballerFactory.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/BallTrigger.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "platform/AnimationSystem.h"
#include "platform/BallPhysics.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/UiService.h"

namespace tl {
namespace {

// Builds pitch, sides, ball, camera and controls by hand instead of loading the match scene. All
// of it sits between BeginBuild and EndBuild, because fields such as goalPosition are filled in
// after their components are added.
void BuildScene() {
    Runtime::Current().BeginBuild();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
    // One unit thick and centred at -0.5, so its top lies at height 0, where the footballers are
    // placed.
    ground->AddComponent<BoxCollider>()->setSize(Vec3(80.0f, 1.0f, 120.0f));
    GameObject* aim1 = GameObject::Create("GoalPosition1");
    aim1->transform().setPosition(Vec3(0.0f, 1.0f, -43.5f));
    GameObject* aim2 = GameObject::Create("GoalPosition2");
    aim2->transform().setPosition(Vec3(0.0f, 1.0f, 46.5f));
    aim2->transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 10; ++i) {
            const float x = -22.5f + 5.0f * static_cast<float>(i);
            // Four staggered rows, mirrored between the halves. For i = 5, x is 2.5 and z is 11
            // for side 0 or -11 for side 1.
            const float z = (side == 0 ? 1.0f : -1.0f) * (8.0f + 3.0f * static_cast<float>(i % 4));
            Player* p = FootballerFactory::CreateFootballer(
                (side == 0 ? "Player" : "Opponent") + std::to_string(i + 1), side == 0,
                Vec3(x, 0.0f, z), side == 0 ? 180.0f : 0.0f, Kits::Kit(side + 1));
            // Each side aims at the goal beyond the other's half: side 0 starts at positive z and
            // gets the aim at -43.5.
            p->goalPosition = side == 0 ? aim1 : aim2;
            p->initialPosition = p->originalPosition = Vec3(x, 0.0f, z);
            p->accelerationValue = 2.5f;
        }
    }
    GameObject* b = GameObject::Create("Ball");
    b->setTag("Ball");
    // Raised by its own radius, so the ball starts resting on the ground and not sunk into it.
    b->transform().setPosition(Vec3(1.5f, BallPhysics::kRadius, 0.0f));
    BallPhysics::Setup(*b);
    Ball* ball = b->AddComponent<Ball>();
    // A child of the ball, so the pick-up sphere travels with it.
    GameObject* pick = GameObject::Create("BallTrigger", &b->transform());
    auto* s = pick->AddComponent<SphereCollider>();
    s->setRadius(0.5f);
    s->setIsTrigger(true);
    pick->AddComponent<BallTrigger>()->ball = ball;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3(0.0f, 15.0f, 25.0f));
    cam->transform().setEulerAngles(Vec3(30.0f, 180.0f, 0.0f));
    auto* core = cam->AddComponent<CoreGame>();
    core->sphere = ball;
    core->center = &GameObject::Create("center")->transform();
    core->shouldKickOffNow = core->isCutSceneEnd = true;
    BuildMatchHud(nullptr, nullptr, core);
    Runtime::Current().EndBuild();
}

// A registered benchmark function receives only its State, so the runtime reaches it through this
// pointer. It is set just before the benchmarks run and is valid only inside the block in Run.
Runtime* gRuntime = nullptr;

// Each call carries on with the same match, so successive iterations time successive moments of
// play, not one repeated frame.
void FrameOfOnePhysicsStep(benchmark::State& state) {
    bench::TimeEachCall(
        state, [] { gRuntime->RunFrame(Time::kFixedDeltaTime); }, &gAllocations);
}
BENCHMARK(FrameOfOnePhysicsStep)->Unit(benchmark::kMicrosecond);

// Settles one match, then lets the benchmarks run on it. Initialize comes first because it reads
// the benchmark flags from the command line.
int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SettingsStore store;
    Prefs::Install(&store);
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);  // no tutorial
    GameConstants::TutorialOnHai = false;
    GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    {
        // The services are declared before the runtime and so outlive it.
        InputService input;
        PhysicsWorld world;
        AnimationSystem animation;
        UiService ui;
        Runtime runtime(7);
        runtime.AddService(&input);
        runtime.AddService(&world);
        runtime.AddService(&animation);
        runtime.AddService(&ui);
        // Input and interface get the same size before the controls are built, so both work in the
        // same coordinates.
        input.SetWindowSize(1280, 720);
        ui.SetScreenSize({1280.0f, 720.0f});

        BuildScene();
        // One frame runs before CoreGame::inGame is read and the kick-off is forced.
        runtime.RunFrame(Time::kFixedDeltaTime);
        CoreGame* core = CoreGame::inGame;
        core->SetState(static_cast<int>(InGameState::KICK_OFF));
        // The user runs round a square the whole time, so someone is always chasing.
        input.Play(bench::StickRunningSquares());
        // Untimed, so the allocations of start-up and kick-off stay out of the count.
        for (int i = 0; i < 500; ++i) runtime.RunFrame(Time::kFixedDeltaTime);

        gRuntime = &runtime;
        // Puts the state's number in the report, so a reader can tell whether play was really open
        // when timing began.
        benchmark::AddCustomContext("match state after settling",
                                    std::to_string(static_cast<int>(core->state)));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // Taken out in the reverse of the order they were added, while the runtime still exists.
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&ui, &animation, &world, &input}) {
            runtime.RemoveService(s);
        }
    }
    Prefs::Install(nullptr);
    return 0;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    return tl::Run(argc, argv);
}
