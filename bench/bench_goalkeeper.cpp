// bench_goalkeeper: what the two keepers and the match camera cost in a headless match in
// open play: the keepers' physics step (guarding, and holding the ball, the heaviest state),
// the dive decision every frame, the view-preset camera every frame, and the heap
// allocations they make (they are meant to make none). Google Benchmark.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "MatchBench.h"
#include "camera/InGameCameraScript.h"
#include "economy/GameConstants.h"
#include "footballers/GoalKeeper.h"
#include "footballers/GoalKeeperJumper.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "platform/AnimationSystem.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl {
namespace {

CoreGame* gCore = nullptr;
GoalKeeper* gKeepers[2] = {};
GoalKeeperJumper* gJumpers[2] = {};

void BothKeepersOnePhysicsStep(benchmark::State& state) {
    bench::TimeEachCall(
        state,
        [] {
            for (GoalKeeper* k : gKeepers) k->FixedUpdate();
        },
        &gAllocations);
}
BENCHMARK(BothKeepersOnePhysicsStep)->Unit(benchmark::kMicrosecond);

void BothDiveDecisionsOneFrame(benchmark::State& state) {
    bench::TimeEachCall(
        state,
        [] {
            for (GoalKeeperJumper* j : gJumpers) {
                if (j) j->Update();
            }
        },
        &gAllocations);
}
BENCHMARK(BothDiveDecisionsOneFrame)->Unit(benchmark::kMicrosecond);

void ViewPresetCameraOneFrame(benchmark::State& state) {
    auto* camera = gCore->GetComponent<InGameCameraScript>();
    if (!camera) {
        state.SkipWithError("no match camera");
        return;
    }
    bench::TimeEachCall(
        state, [&] { camera->Update(); }, &gAllocations);
}
BENCHMARK(ViewPresetCameraOneFrame)->Unit(benchmark::kMicrosecond);

// Holding the ball: every footballer is told to fall back each step.
void AKeeperHoldingTheBallOneStep(benchmark::State& state) {
    GoalKeeper* k = gKeepers[0];
    Ball* ball = gCore->sphere;
    bench::TimeEachCall(
        state,
        [&] {
            k->state = GoalKeeper::GoalKeeper_State::GET_BALL;
            k->timeToWaitForThrow = 0.0f;
            ball->owner = k->gameObject();
            k->FixedUpdate();
        },
        &gAllocations);
}
BENCHMARK(AKeeperHoldingTheBallOneStep)->Unit(benchmark::kMicrosecond);

int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MatchBench match(300);
    CoreGame* core = match.core("bench_goalkeeper");
    if (!core || !core->goalKeeperOwnScript || !core->goalKeeperOpponentScript) return 1;
    gCore = core;
    gKeepers[0] = core->goalKeeperOwnScript;
    gKeepers[1] = core->goalKeeperOpponentScript;
    for (int i = 0; i < 2; ++i) {
        gJumpers[i] = gKeepers[i]->gameObject()->GetComponentInChildren<GoalKeeperJumper>();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    return tl::Run(argc, argv);
}
