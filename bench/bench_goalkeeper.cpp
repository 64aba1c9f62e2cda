// bench_goalkeeper: what the two keepers and the match camera cost in a headless match in
// open play: the keepers' physics step (guarding, and holding the ball, the heaviest state),
// the dive decision every frame, the view-preset camera every frame, and the heap
// allocations they make (they are meant to make none).
#include <cstdio>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "BenchUtil.h"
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
    bench::MatchBench match(300);
    CoreGame* core = match.core("bench_goalkeeper");
    if (!core || !core->goalKeeperOwnScript || !core->goalKeeperOpponentScript) return 1;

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
    return 0;
}

}  // namespace
}  // namespace tl

int main() {
    return tl::Run();
}
