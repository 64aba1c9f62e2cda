// bench_match: the cost of the headless match scene "Football_Match" in open play (Google
// Benchmark): one frame of exactly one physics step (every component's FixedUpdate, the
// physics world, the trigger callbacks), timed only while the ball is in play, and the heap
// allocations of the game code per step (the controller, the ball, the triggers and the
// footballers are meant to make none). "open_play" is the share of all steps played so far
// that were open play: the user's kick-offs are taken, so play never stalls. Also the goal
// replay recorder's sample of one step on its own.
#include <cstdlib>
#include <memory>
#include <new>

#include "AllocationCounter.h"
#include "MatchBench.h"
#include "platform/GameObject.h"
#include "platform/ReplayRecorder.h"
#include "replay/ReplaySceneSetup.h"

namespace tl {
namespace {

bench::MatchBench* gMatch = nullptr;

void MatchFrameOnePhysicsStep(benchmark::State& state) {
    gMatch->TimeInOpenPlay(
        state, [] { gMatch->Step(); }, &gAllocations);
}
BENCHMARK(MatchFrameOnePhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The goal replay's share of a step: one sample of every recorded object (ball, shadow,
// marker, 22 footballers, 2 keepers, the referee) into the ring. It runs in every step of
// every match, replays on or off, and must make no allocation.
void ReplayRecorderOneSample(benchmark::State& state) {
    GameObject* host = GameObject::Find(ReplaySceneSetup::kObjectName);
    ReplayRecorder* recorder = host ? host->GetComponent<ReplayRecorder>() : nullptr;
    if (!recorder) {
        state.SkipWithError("no replay recorder in the match");
        return;
    }
    state.counters["objects"] = static_cast<double>(recorder->RecordedObjects().size());
    gMatch->TimeInOpenPlay(
        state, [recorder] { recorder->FixedUpdate(); }, &gAllocations);
}
BENCHMARK(ReplayRecorderOneSample)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tl::bench::MatchBench match(500);
    if (!match.core("bench_match")) return 1;
    tl::gMatch = &match;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
