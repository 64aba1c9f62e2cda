// MatchBench: a headless "Football_Match" with the services a match needs, already past
// its kick-off, for the benchmarks that measure parts of a match in open play.
#pragma once

#include <cstdio>

#include "economy/GameConstants.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "platform/AnimationSystem.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl::bench {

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
    void Step() { runtime_.RunFrame(Time::kFixedDeltaTime); }

private:
    SettingsStore store_;  // outlives the runtime below
    Runtime runtime_;
    InputService input_;
    PhysicsWorld world_;
    AnimationSystem animation_;
    CoreGame* core_ = nullptr;
};

}  // namespace tl::bench
