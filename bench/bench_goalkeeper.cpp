// bench_goalkeeper: what the two keepers and the match camera cost in a headless match in
// open play: the keepers' physics step (guarding, and holding the ball, the heaviest state),
// the dive decision every frame, the view-preset camera every frame, and the heap
// allocations they make (they are meant to make none).
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchUtil.h"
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

template <typename Fn>
void Report(const char* what, Fn&& work) {
    const bench::Figures f = bench::Measure(5000, 100, work);
    const long before = gAllocations;
    for (int i = 0; i < 1000; ++i) work();
    bench::Print(what, f);
    std::printf("%-44s %10.2f per call\n", "  heap allocations",
                static_cast<double>(gAllocations - before) / 1000.0);
}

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
        if (!core || !core->goalKeeperOwnScript || !core->goalKeeperOpponentScript) {
            std::fprintf(stderr, "bench_goalkeeper: the match scene did not start\n");
            return 1;
        }
        core->SetState(static_cast<int>(InGameState::KICK_OFF));
        for (int i = 0; i < 300; ++i) runtime.RunFrame(Time::kFixedDeltaTime);

        GoalKeeper* keepers[] = {core->goalKeeperOwnScript, core->goalKeeperOpponentScript};
        GoalKeeperJumper* jumpers[] = {
            keepers[0]->gameObject()->GetComponentInChildren<GoalKeeperJumper>(),
            keepers[1]->gameObject()->GetComponentInChildren<GoalKeeperJumper>()};
        auto* camera = core->GetComponent<InGameCameraScript>();

        Report("both keepers, one physics step (play)", [&] {
            for (GoalKeeper* k : keepers) k->FixedUpdate();
        });
        Report("both dive decisions, one frame", [&] {
            for (GoalKeeperJumper* j : jumpers) {
                if (j) j->Update();
            }
        });
        if (camera) Report("view-preset camera, one frame", [&] { camera->Update(); });

        // Holding the ball: every footballer is told to fall back each step.
        GoalKeeper* k = keepers[0];
        Ball* ball = core->sphere;
        Report("a keeper holding the ball, one step", [&] {
            k->state = GoalKeeper::GoalKeeper_State::GET_BALL;
            k->timeToWaitForThrow = 0.0f;
            ball->owner = k->gameObject();
            k->FixedUpdate();
        });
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
