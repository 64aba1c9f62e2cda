// bench_match: the cost of the headless match scene "Football_Match" in open play: one
// physics step (every component's FixedUpdate, the physics world, the trigger callbacks)
// and one whole frame, and the heap allocations of the game code per step once play has
// settled (the controller, the ball, the triggers and the footballers are meant to make
// none).
#include <cstdio>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "BenchUtil.h"
#include "MatchBench.h"
#include "economy/GameConstants.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "platform/AnimationSystem.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl {
namespace {

int Run() {
    bench::MatchBench match(500);
    CoreGame* core = match.core("bench_match");
    if (!core) return 1;

    // Frames of exactly one physics step: a step and the frame work around it.
    const bench::Figures frame = bench::Measure(2000, 50, [&] { match.Step(); });
    bench::Print("match frame (one physics step)", frame);

    const long before = gAllocations;
    constexpr int kSteps = 500;
    for (int i = 0; i < kSteps; ++i) match.Step();
    std::printf("%-44s %10.2f per step (state %d)\n", "heap allocations in play",
                static_cast<double>(gAllocations - before) / kSteps, static_cast<int>(core->state));
    return 0;
}

}  // namespace
}  // namespace tl

int main() {
    return tl::Run();
}
