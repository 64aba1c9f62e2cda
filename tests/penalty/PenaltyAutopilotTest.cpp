// Whole shootouts played by the autopilot through the input script, as `touchline
// --headless --autoplay penalty` plays them: each must end on its end screen with five
// kicks a side taken in turn; across twenty seeds both sides must score and be kept out;
// only a win pays, and a seed replays to the same report.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ContentLibrary.h"
#include "economy/GameConstants.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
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
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "support/TestRuntime.h"

namespace tl::test {
namespace {

// Plays complete penalty shootouts and checks the reports the autopilot hands back. PlayShootout
// builds a runtime with its services, resets the static match state, starts the pilot and steps
// frames until its callback fills a Shootout. The suite set-up registers content and scenes
// beforehand, since those registrations serve every run.
struct Shootout {
    PenaltyReport report;
    bool finished = false;
};

// One shootout on a fresh runtime and settings store.
Shootout PlayShootout(uint64_t seed) {
    // Declared before the runtime, so it is destroyed after it: the pilot's callback writes here
    // through a reference.
    Shootout out;
    TestRuntime t(seed);
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation(false);
    AudioService audio(AudioBackend::NONE);
    UiService ui;
    for (RuntimeService* s : std::initializer_list<RuntimeService*>{&input, &world, &animation,
                                                                    &audio, &ui}) {
        t.runtime().AddService(s);
    }
    GameConstants::loadAllPlayerGymValues();  // as the game does at start-up
    // Mode, statistics and time scale are static and outlive a runtime; without these resets a run
    // would start from what the previous one left.
    GameModeManager::mode = GameModeManager::GameMode::NONE;
    GameStatsScript::resetStatsData();
    Time::setTimeScale(1.0f);
    InstantiateMenuManager::Ensure();
    PenaltyAutopilot* pilot = PenaltyAutopilot::Begin(seed, false);
    // Set before the first frame is stepped, so the finish cannot be missed.
    pilot->onFinished = [&](const PenaltyReport& r) {
        out.report = r;
        out.finished = true;
    };
    // The cap is 18,000 frames. A shootout that hangs leaves `finished` false for the caller to
    // assert on, instead of looping forever.
    for (int frame = 0; frame < 60 * 60 * 5 && !out.finished; ++frame) t.Frames(1);
    // Locals die in reverse order, so these services go before the runtime; it must drop its
    // pointers to them first.
    for (RuntimeService* s : std::initializer_list<RuntimeService*>{&ui, &audio, &input}) {
        t.runtime().RemoveService(s);
    }
    return out;
}

class PenaltyAutopilotRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(FontLibrary::LoadDefault(&why)) << why;
        ContentLibrary::RegisterAll();
        RegisterMatchScreens();
        // Must precede the two scene registrations below, which it would otherwise wipe.
        SceneManager::ClearRegistry();
        RegisterPenaltyScene();
        SceneManager::Register(MatchScreens::kMainMenuScene, [] { GameObject::Create("MenuMarker"); });
    }
};

TEST_F(PenaltyAutopilotRuns, TwentySeededShootoutsEndAndShowBothSidesScoringAndKeptOut) {
    // Index 0 is the user, 1 the opponents. These add up over all seeds, while `goals` below
    // starts again for each.
    int scored[2] = {0, 0}, keptOut[2] = {0, 0}, saved[2] = {0, 0}, wins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Shootout run = PlayShootout(seed);
        const PenaltyReport& r = run.report;
        ASSERT_TRUE(run.finished) << "the shootout never reached its end screen";
        EXPECT_TRUE(r.reachedEndScreen);
        EXPECT_TRUE(r.stuckOn.empty()) << r.stuckOn;
        EXPECT_EQ(r.mode, "PENALTY");
        ASSERT_GE(r.kicks.size(), 5u);
        // Ten is five kicks a side; a shorter shootout passes too.
        ASSERT_LE(r.kicks.size(), 10u);
        int goals[2] = {0, 0};
        for (size_t i = 0; i < r.kicks.size(); ++i) {
            const PenaltyReport::Kick& k = r.kicks[i];
            EXPECT_EQ(k.user, i % 2 == 0) << "kick " << i;  // the user first, then in turn
            const int side = k.user ? 0 : 1;
            (k.scored ? scored : keptOut)[side] += 1;
            // Counted apart from `keptOut`: a kick that goes wide raises only that one.
            if (k.saved) ++saved[side];
            if (k.scored) ++goals[side];
        }
        EXPECT_EQ(r.scoreUser, goals[0]);
        EXPECT_EQ(r.scoreOpponents, goals[1]);
        // Worked out from the kicks themselves, so 3-2 expects "PLAYER" and 2-2 expects "DRAW".
        const char* winner = goals[0] > goals[1] ? "PLAYER" : goals[0] < goals[1] ? "AI" : "DRAW";
        EXPECT_EQ(r.winner, winner);
        if (r.winner == "PLAYER") {
            ++wins;
            EXPECT_EQ(r.coinsAfter - r.coinsBefore, GameConstants::CoinsEarnQuickMatchWin);
        } else {
            EXPECT_EQ(r.coinsAfter, r.coinsBefore);
        }
    }
    // Checked on the totals because a single shootout may well lack a save or a miss.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "user" : "opponents");
        EXPECT_GT(scored[side], 0);
        EXPECT_GT(keptOut[side], 0);
        EXPECT_GT(saved[side], 0) << "no keeper ever got to a kick";
    }
    EXPECT_GT(wins, 0);
}

TEST_F(PenaltyAutopilotRuns, ASeedReplaysToTheSameReport) {
    const Shootout a = PlayShootout(7);
    const Shootout b = PlayShootout(7);
    // Two runs that both hit the frame cap would hold equal default reports and pass the
    // comparison below.
    ASSERT_TRUE(a.finished && b.finished);
    EXPECT_EQ(a.report.ToJson(), b.report.ToJson());
    const nlohmann::json j = nlohmann::json::parse(a.report.ToJson());
    for (const char* key : {"mode", "kicks", "score", "winner", "coins_before", "coins_after"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["kicks"][0]["side"], "user");
    EXPECT_TRUE(j["kicks"][0].contains("scored"));
}

}  // namespace
}  // namespace tl::test
