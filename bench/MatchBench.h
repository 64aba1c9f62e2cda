// MatchBench: a headless "Football_Match" with the services a match needs, already past
// its kick-off, for the benchmarks that measure parts of a match in open play. The user's
// side is played as a person would: the stick runs a square all match, and a kick-off that
// waits for the user's pass gets it, so play goes on after a goal instead of stalling.
#pragma once

#include <chrono>
#include <cstdio>
#include <vector>

#include "MicroBench.h"
#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "platform/AnimationSystem.h"
#include "platform/InputScript.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl::bench {

// The user's stick running round a square, a side every 50 frames, for 200000 frames:
// written in full at the start, so that playing it allocates nothing later.
inline InputScript StickRunningSquares() {
    InputScript script;
    for (long k = 0; k < 4000; ++k) {
        const float h = (k % 4 == 0) ? 1.0f : (k % 4 == 2 ? -1.0f : 0.0f);
        const float v = (k % 4 == 1) ? 1.0f : (k % 4 == 3 ? -1.0f : 0.0f);
        const InputScript::Span span = InputScript::Span::Frames(k * 50, 50);
        script.SetAxis(InputAxis::Horizontal, h, span);
        script.SetAxis(InputAxis::Vertical, v, span);
    }
    return script;
}

class MatchBench {
public:
    // Loads the match (no tutorial) and plays `settleSteps` physics steps after kick-off.
    explicit MatchBench(int settleSteps) : runtime_(7) {
        Prefs::Install(&store_);
        Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
        runtime_.AddService(&input_);
        runtime_.AddService(&world_);
        runtime_.AddService(&animation_);
        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        Step();
        Step();
        core_ = CoreGame::inGame;
        if (!core_) return;
        // Play on the intro cut scene, as a player presses it.
        input_.script().HoldKey(Key::Enter, input_.script().FromNow(2));
        for (int i = 0; i < 4; ++i) Step();
        input_.Play(StickRunningSquares());
        core_->SetState(static_cast<int>(InGameState::KICK_OFF));
        for (int i = 0; i < settleSteps; ++i) Step();
    }
    ~MatchBench() {
        runtime_.RemoveService(&input_);
        Prefs::Install(nullptr);
    }

    // The controller, or null (with a message) when the scene did not start.
    CoreGame* core(const char* bench) const {
        if (!core_) std::fprintf(stderr, "%s: the match scene did not start\n", bench);
        return core_;
    }

    // One frame of exactly one physics step.
    void Step() {
        PressPassAtTheUsersKickOff();
        runtime_.RunFrame(Time::kFixedDeltaTime);
        ++steps_;
        if (InOpenPlay()) ++openPlaySteps_;
    }
    bool InOpenPlay() const { return core_ && core_->state == InGameState::PLAYING; }

    // Times `work` for each iteration, only when the match is in open play before and after
    // it; what is not open play (a goal's celebration, a restart) is stepped through untimed
    // first. Reports the per-call median and p99, the heap allocations per timed call and
    // the share of all steps so far that were open play.
    template <typename Fn>
    void TimeInOpenPlay(benchmark::State& state, Fn&& work, const long* allocations) {
        using Clock = std::chrono::steady_clock;
        std::vector<double> us;
        us.reserve(static_cast<size_t>(state.max_iterations));
        long allocated = 0;
        for (auto _ : state) {
            for (;;) {
                while (!InOpenPlay()) Step();
                const long before = *allocations;
                const Clock::time_point t0 = Clock::now();
                work();
                const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
                if (!InOpenPlay()) continue;  // play stopped inside it: not open play
                allocated += *allocations - before;
                state.SetIterationTime(seconds);
                us.push_back(seconds * 1e6);
                break;
            }
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
        const Figures f = FiguresOf(us);
        state.counters["p50_us"] = f.median;
        state.counters["p99_us"] = f.p99;
        state.counters["open_play"] =
            steps_ ? static_cast<double>(openPlaySteps_) / static_cast<double>(steps_) : 0.0;
    }

private:
    // The user's kick-off taker waits for the pass control; give it one press, and another
    // if the first was missed.
    void PressPassAtTheUsersKickOff() {
        if (!core_ || steps_ < nextPressAt_) return;
        for (const Player* p : core_->playerComponents) {
            if (p && p->state == Player_State::KICK_OFFER) {
                input_.script().HoldButton(VirtualButton::Pass, input_.script().FromNow(2));
                nextPressAt_ = steps_ + 30;
                return;
            }
        }
    }

    SettingsStore store_;  // outlives the runtime below
    Runtime runtime_;
    InputService input_;
    PhysicsWorld world_;
    AnimationSystem animation_;
    CoreGame* core_ = nullptr;
    long steps_ = 0;
    long openPlaySteps_ = 0;
    long nextPressAt_ = 0;
};

}  // namespace tl::bench
