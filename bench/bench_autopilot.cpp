// bench_autopilot: whole quick matches played headless by the autopilot, as
// `touchline --headless --autoplay` plays them. Prints how many seconds of game time are
// simulated per second of wall time, the cost of one physics step (every FixedUpdate of the
// step and the physics world) as median and p99, and the peak resident memory.
//   bench_autopilot [MATCHES]   (default 3, seeds 1..MATCHES)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "match/FootballMatchScene.h"
#include "menus/MatchScreens.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiService.h"

namespace tl {
namespace {

using Clock = std::chrono::steady_clock;

// The step's start: a component made before any scene object, so its FixedUpdate runs first.
Clock::time_point gStepStart;
bool gStepOpen = false;
std::vector<double> gStepMicros;

class StepStart : public Component {
public:
    void FixedUpdate() override {
        gStepStart = Clock::now();
        gStepOpen = true;
    }
};

// The step's end: the service added last, after the physics world has stepped.
class StepEnd : public RuntimeService {
public:
    void PhysicsStep(float) override {
        if (!gStepOpen) return;
        gStepOpen = false;
        gStepMicros.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - gStepStart).count());
    }
};

struct Totals {
    double sim = 0.0;
    double wall = 0.0;
    int finished = 0;
};

void PlayOne(uint64_t seed, Totals& totals) {
    SettingsStore store;  // in memory: every match starts from a fresh player
    Prefs::Install(&store);
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    {
        Runtime runtime(seed);
        InputService input;
        PhysicsWorld world;
        AnimationSystem animation(false);
        AudioService audio(AudioBackend::NONE);
        UiService ui;
        StepEnd end;
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&input, &world, &animation, &audio, &ui, &end}) {
            runtime.AddService(s);
        }
        GameObject* probe = GameObject::Create("StepProbe");
        GameObject::DontDestroyOnLoad(probe);
        probe->AddComponent<StepStart>();

        Autopilot* pilot = Autopilot::Begin(seed, false);
        bool done = false;
        AutopilotReport report;
        pilot->onFinished = [&](const AutopilotReport& r) {
            report = r;
            done = true;
        };
        const auto t0 = Clock::now();
        for (int frame = 0; frame < 60 * 60 * 20 && !done; ++frame) runtime.RunFrame(1.0f / 60.0f);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        if (done) {
            ++totals.finished;
            totals.sim += report.simSeconds;
            totals.wall += wall;
            std::printf("  seed %-3llu %s %d-%d %-6s %7.1f s simulated in %6.2f s\n",
                        static_cast<unsigned long long>(seed), report.clock.c_str(),
                        report.scoreUser, report.scoreOpponents, report.winner.c_str(),
                        report.simSeconds, wall);
        } else {
            std::printf("  seed %-3llu did not finish\n", static_cast<unsigned long long>(seed));
        }
        for (RuntimeService* s : std::initializer_list<RuntimeService*>{&end, &ui, &audio, &input}) {
            runtime.RemoveService(s);
        }
    }
    Prefs::Install(nullptr);
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

int Run(int matches) {
    std::string why;
    if (!FontLibrary::LoadDefault(&why)) {
        std::fprintf(stderr, "bench_autopilot: %s\n", why.c_str());
        return 1;
    }
    ContentLibrary::RegisterAll();
    RegisterMatchScreens();
    Sounds::RegisterAll();
    RegisterFootballMatchScene();
    if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
        SceneManager::Register(MatchScreens::kMainMenuScene, [] {});
    }

    Totals totals;
    for (int seed = 1; seed <= matches; ++seed) PlayOne(static_cast<uint64_t>(seed), totals);
    if (totals.finished == 0 || gStepMicros.empty()) {
        std::fprintf(stderr, "bench_autopilot: no match finished\n");
        return 1;
    }
    std::printf("%-44s %10.1f game s per wall s (%d matches)\n", "autopilot match speed",
                totals.sim / totals.wall, totals.finished);
    const size_t steps = gStepMicros.size();
    bench::Print("physics step in a match", bench::FiguresOf(gStepMicros));
    std::printf("%-44s %10zu\n", "  steps measured", steps);
    std::printf("%-44s %10.1f MiB\n", "peak resident memory",
                static_cast<double>(PeakResidentKiB()) / 1024.0);
    return 0;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    int matches = 3;
    if (argc > 1) matches = std::max(1, std::atoi(argv[1]));
    return tl::Run(matches);
}
