// bench_match: the cost of the headless match scene "Football_Match" in open play: one
// physics step (every component's FixedUpdate, the physics world, the trigger callbacks)
// and one whole frame, and the heap allocations of the game code per step once play has
// settled (the controller, the ball, the triggers and the footballers are meant to make
// none).
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchUtil.h"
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

// Counts our own heap allocations (Bullet allocates through malloc and is not counted).
static long gAllocations = 0;
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tl {
namespace {

int Run() {
    SettingsStore store;
    Prefs::Install(&store);
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);  // no tutorial
    {
        Runtime runtime(7);
        InputService input;
        PhysicsWorld world;
        AnimationSystem animation;
        runtime.AddService(&input);
        runtime.AddService(&world);
        runtime.AddService(&animation);

        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        runtime.RunFrame(Time::kFixedDeltaTime);
        runtime.RunFrame(Time::kFixedDeltaTime);
        CoreGame* core = CoreGame::inGame;
        if (!core) {
            std::fprintf(stderr, "bench_match: the match scene did not start\n");
            return 1;
        }
        // Play as if the kick-off had been taken, then let it settle for 10 s.
        core->SetState(static_cast<int>(InGameState::KICK_OFF));
        for (int i = 0; i < 500; ++i) runtime.RunFrame(Time::kFixedDeltaTime);

        // Frames of exactly one physics step: a step and the frame work around it.
        const bench::Figures frame =
            bench::Measure(2000, 50, [&] { runtime.RunFrame(Time::kFixedDeltaTime); });
        bench::Print("match frame (one physics step)", frame);

        const long before = gAllocations;
        constexpr int kSteps = 500;
        for (int i = 0; i < kSteps; ++i) runtime.RunFrame(Time::kFixedDeltaTime);
        std::printf("%-44s %10.2f per step (state %d)\n", "heap allocations in play",
                    static_cast<double>(gAllocations - before) / kSteps,
                    static_cast<int>(core->state));
        runtime.RemoveService(&input);
    }
    Prefs::Install(nullptr);
    return 0;
}

}  // namespace
}  // namespace tl

int main() {
    return tl::Run();
}
