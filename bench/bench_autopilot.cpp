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
#include "match/MatchTally.h"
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
// Pairs each start with one end. StepStart sets it and StepEnd clears it, so a physics step that
// no FixedUpdate of the probe preceded is dropped instead of being timed from a stale start.
bool gStepOpen = false;
// One entry per timed step, gathered over every match of the run, including matches that did not
// finish.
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
        // Pushing happens after the clock is read, so growth of the vector does not count towards
        // the step just measured.
        gStepMicros.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - gStepStart).count());
    }
};

// Sums over the finished matches only. Simulated and wall time are added together or not at all,
// so their ratio compares the same matches.
struct Totals {
    double sim = 0.0;
    double wall = 0.0;
    int finished = 0;
    std::vector<AutopilotReport> reports;  // of the finished matches
};

// Converts before dividing, so 3 of 4 gives 0.75 and not 0. A whole of zero, such as no shots on
// target, gives 0 instead of a division by zero.
double Share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

// The football of every finished match, one line each, then the figures over all of them.
void PrintBalance(const std::vector<AutopilotReport>& reports) {
    using T = MatchTally;
    std::printf("\n%-5s %-6s %-6s %-7s %-7s %-7s %-13s %-5s %-5s %-5s %-5s %-5s %s\n", "seed",
                "score", "winner", "shots", "target", "saves", "passes (ok%)", "crn", "gk",
                "thr", "fk", "fouls", "still");
    int reached = 0, goalsInRange = 0, goals = 0, quickGoals = 0, corners = 0;
    int onTarget = 0, saves = 0, wins = 0, losses = 0;
    double stillest = 0.0;
    for (const AutopilotReport& r : reports) {
        const T& t = r.tally;
        // Pass accuracy pools both sides: 40 completed of 50 played prints as 80, whichever side
        // played them.
        const int passes = t.passes[T::kLocal] + t.passes[T::kVisiting];
        const int completed = t.passesCompleted[T::kLocal] + t.passesCompleted[T::kVisiting];
        std::printf("%-5llu %2d-%-3d %-6s %3d/%-3d %3d/%-3d %3d/%-3d %3d/%-3d (%3.0f) %-5d %-5d %-5d %-5d "
                    "%d/%-3d %4.1f\n",
                    static_cast<unsigned long long>(r.seed), r.scoreUser, r.scoreOpponents,
                    r.winner.c_str(), t.shots[T::kLocal], t.shots[T::kVisiting],
                    t.shotsOnTarget[T::kLocal], t.shotsOnTarget[T::kVisiting], t.saves[T::kLocal],
                    t.saves[T::kVisiting], t.passes[T::kLocal], t.passes[T::kVisiting],
                    100.0 * Share(completed, passes), r.corners, r.goalKicks, r.throwIns,
                    r.freeKicks, t.fouls[T::kLocal], t.fouls[T::kVisiting], r.longestStillBall);
        // Compared as text, so a match counts only if its final clock reads exactly 60:00.
        if (r.clock == "60:00") ++reached;
        const int g = r.scoreUser + r.scoreOpponents;
        goals += g;
        // Goals of both sides together: 4-3 is in range, while 0-0 and 5-3 are not.
        if (g >= 1 && g <= 7) ++goalsInRange;
        for (const AutopilotReport::Goal& goal : r.goals) {
            if (r.StraightFromOwnKickOff(goal)) ++quickGoals;
        }
        corners += r.corners;
        onTarget += t.shotsOnTarget[T::kLocal] + t.shotsOnTarget[T::kVisiting];
        saves += t.saves[T::kLocal] + t.saves[T::kVisiting];
        // The longest single spell over all the matches, not a mean, so one stuck ball stays
        // visible however many matches are played.
        stillest = std::max(stillest, r.longestStillBall);
        // Any other winner text counts as neither, so the won and lost percentages can add up to
        // less than 100.
        if (r.winner == "PLAYER") ++wins;
        if (r.winner == "AI") ++losses;
    }
    const int n = static_cast<int>(reports.size());
    std::printf("\n%-44s %10d of %d\n", "matches that reach 60:00", reached, n);
    std::printf("%-44s %10.2f\n", "goals per match", Share(goals, n));
    std::printf("%-44s %10d of %d\n", "matches with 1 to 7 goals", goalsInRange, n);
    // A share of goals, not of matches: 2 such goals among 8 print as 25.0 %.
    std::printf("%-44s %10.1f %%\n", "goals within a minute of own kick-off",
                100.0 * Share(quickGoals, goals));
    std::printf("%-44s %10.2f\n", "corners per match", Share(corners, n));
    std::printf("%-44s %10.1f %% (%d of %d on target)\n", "keeper save rate",
                100.0 * Share(saves, onTarget), saves, onTarget);
    std::printf("%-44s %10.1f s\n", "longest a loose ball lay still", stillest);
    std::printf("%-44s %10.1f %% won, %.1f %% lost\n", "autopilot results",
                100.0 * Share(wins, n), 100.0 * Share(losses, n));
}

void PlayOne(uint64_t seed, Totals& totals) {
    SettingsStore store;  // in memory: every match starts from a fresh player
    Prefs::Install(&store);
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    GameConstants::loadAllPlayerGymValues();  // as the game does at start-up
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

        Autopilot* pilot = Autopilot::Begin(seed, false, Autopilot::Start::MATCH);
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
            totals.reports.push_back(report);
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

// A high-water mark of the whole process, so it covers all matches played so far and cannot fall
// between them.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

// Registers content, screens, sounds and scenes once for all matches, plays the seeds in order,
// then prints. Returns 1 when the fonts fail to load or no match finishes.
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
    // An empty builder stands in only when nobody has registered the main menu, so that loading it
    // by name still finds a scene.
    if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
        SceneManager::Register(MatchScreens::kMainMenuScene, [] {});
    }

    Totals totals;
    for (int seed = 1; seed <= matches; ++seed) PlayOne(static_cast<uint64_t>(seed), totals);
    // Also guards the division below: with no finished match the wall time is still 0.
    if (totals.finished == 0 || gStepMicros.empty()) {
        std::fprintf(stderr, "bench_autopilot: no match finished\n");
        return 1;
    }
    // Game seconds over wall seconds: 600 s played in 4 s prints 150.0.
    std::printf("%-44s %10.1f game s per wall s (%d matches)\n", "autopilot match speed",
                totals.sim / totals.wall, totals.finished);
    const size_t steps = gStepMicros.size();
    bench::Print("physics step in a match", bench::FiguresOf(gStepMicros));
    std::printf("%-44s %10zu\n", "  steps measured", steps);
    std::printf("%-44s %10.1f MiB\n", "peak resident memory",
                static_cast<double>(PeakResidentKiB()) / 1024.0);
    PrintBalance(totals.reports);
    return 0;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    int matches = 3;
    // Text that is not a number reads as 0, so it plays one match, as zero and negative counts do.
    if (argc > 1) matches = std::max(1, std::atoi(argv[1]));
    return tl::Run(matches);
}
