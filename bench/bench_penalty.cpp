// bench_penalty: whole penalty shootouts played headless by the autopilot, as
// `touchline --headless --autoplay penalty` plays them, one line per seed: the user's and
// the opponents' kicks (G goal, S kept out by the keeper, - wide or over), the score, the
// winner and the coins the shootout paid; then the totals. Exits 1 when a shootout did not
// end, took other than 5 to 10 kicks, paid coins for anything but a win, or when over all
// seeds a side never scored or was never kept out.
//   bench_penalty [SEEDS]   (default 20, seeds 1..SEEDS)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/ContentLibrary.h"
#include "economy/GameConstants.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "penalty/PenaltyAutopilot.h"
#include "penalty/PenaltyScene.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/UiService.h"

namespace tl {
namespace {

using Clock = std::chrono::steady_clock;

struct Totals {
    int shootouts = 0, ended = 0, faults = 0, wins = 0;
    int scored[2] = {0, 0}, saved[2] = {0, 0}, missed[2] = {0, 0};
    double sim = 0.0, wall = 0.0;
};

void PlayOne(uint64_t seed, Totals& totals) {
    SettingsStore store;  // in memory: every shootout starts from a fresh player
    Prefs::Install(&store);
    GameConstants::loadAllPlayerGymValues();  // as the game does at start-up
    {
        Runtime runtime(seed);
        InputService input;
        PhysicsWorld world;
        AnimationSystem animation(false);
        AudioService audio(AudioBackend::NONE);
        UiService ui;
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&input, &world, &animation, &audio, &ui}) {
            runtime.AddService(s);
        }
        InstantiateMenuManager::Ensure();
        PenaltyAutopilot* pilot = PenaltyAutopilot::Begin(seed, false);
        bool done = false;
        PenaltyReport r;
        pilot->onFinished = [&](const PenaltyReport& report) {
            r = report;
            done = true;
        };
        const auto t0 = Clock::now();
        for (int frame = 0; frame < 60 * 60 * 5 && !done; ++frame) runtime.RunFrame(1.0f / 60.0f);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        ++totals.shootouts;
        if (!done || !r.reachedEndScreen) {
            ++totals.faults;
            std::printf("%-5llu did not reach its end screen\n", static_cast<unsigned long long>(seed));
        } else {
            ++totals.ended;
            std::string kicks[2];
            for (const PenaltyReport::Kick& k : r.kicks) {
                const int side = k.user ? 0 : 1;
                kicks[side] += k.scored ? 'G' : k.saved ? 'S' : '-';
                (k.scored ? totals.scored : k.saved ? totals.saved : totals.missed)[side] += 1;
            }
            const int paid = r.coinsAfter - r.coinsBefore;
            const bool won = r.winner == "PLAYER";
            if (won) ++totals.wins;
            const bool fault = r.kicks.size() < 5 || r.kicks.size() > 10 ||
                               paid != (won ? GameConstants::CoinsEarnQuickMatchWin : 0);
            if (fault) ++totals.faults;
            std::printf("%-5llu %-13s %-6s %-6s %2d-%-2d  %-6s %+4d %3zu %7.1f %6.2f%s\n",
                        static_cast<unsigned long long>(seed), r.team2.c_str(), kicks[0].c_str(),
                        kicks[1].c_str(), r.scoreUser, r.scoreOpponents, r.winner.c_str(), paid,
                        r.kicks.size(), r.simSeconds, wall, fault ? "  FAULT" : "");
            totals.sim += r.simSeconds;
            totals.wall += wall;
        }
        for (RuntimeService* s : std::initializer_list<RuntimeService*>{&ui, &audio, &input}) {
            runtime.RemoveService(s);
        }
    }
    Prefs::Install(nullptr);
}

int Run(int seeds) {
    std::string why;
    if (!FontLibrary::LoadDefault(&why)) {
        std::fprintf(stderr, "bench_penalty: %s\n", why.c_str());
        return 1;
    }
    ContentLibrary::RegisterAll();
    RegisterMatchScreens();
    RegisterPenaltyScene();
    if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
        SceneManager::Register(MatchScreens::kMainMenuScene, [] {});
    }
    std::printf("%-5s %-13s %-6s %-6s %-5s  %-6s %4s %3s %7s %6s\n", "seed", "opponent", "user",
                "opp.", "score", "winner", "coin", "n", "game s", "wall s");
    Totals t;
    for (int seed = 1; seed <= seeds; ++seed) PlayOne(static_cast<uint64_t>(seed), t);
    const char* sides[2] = {"user", "opponents"};
    for (int s = 0; s < 2; ++s) {
        const int n = t.scored[s] + t.saved[s] + t.missed[s];
        std::printf("%-10s kicks %3d: scored %3d, kept out by the keeper %3d, wide or over %3d\n",
                    sides[s], n, t.scored[s], t.saved[s], t.missed[s]);
    }
    std::printf("%d of %d shootouts ended, %d won by the user; %.1f game s per wall s\n", t.ended,
                t.shootouts, t.wins, t.wall > 0.0 ? t.sim / t.wall : 0.0);
    bool ok = t.faults == 0;
    for (int s = 0; s < 2; ++s) {
        ok = ok && t.scored[s] > 0 && t.saved[s] + t.missed[s] > 0;
    }
    if (!ok) std::printf("bench_penalty: FAULT\n");
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    int seeds = 20;
    if (argc > 1) seeds = std::max(1, std::atoi(argv[1]));
    return tl::Run(seeds);
}
