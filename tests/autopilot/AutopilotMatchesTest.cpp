// Whole quick matches played by the autopilot through the input script, with the services
// the game runs headless: each must reach 60:00 and the end screen and leave through its
// continue button; across twenty seeds the match must show its whole repertoire (goals for
// both sides, corners, goal kicks, throw-ins, keepers saving and conceding) with nobody
// leaving the stadium and the ball in the match camera's picture; and a seed replays to
// the same report.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../match/MatchScene.h"
#include "content/ContentLibrary.h"
#include "content/PitchGeometry.h"
#include "content/Sounds.h"
#include "content/Stadium.h"
#include "controls/Autopilot.h"
#include "controls/HudButtonListener.h"
#include "match/MatchFormations.h"
#include "platform/UiText.h"
#include "tutorial/CutSceneButton.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "menus/MatchScreens.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/UiService.h"

namespace tl::test {
namespace {

using KeeperState = GoalKeeper::GoalKeeper_State;

struct MatchOutcome {
    AutopilotReport report;
    bool finished = false;
    float worstOutside = 0.0f;  // how far any footballer got beyond the boards, m
    std::array<int, 2> dives{};  // user's keeper, opponents' keeper
    std::array<int, 2> saves{};  // dives not followed by a goal within 3 s
};

// One match on a fresh runtime and settings store, as `touchline --headless --autoplay`.
// `atKickOff`, when given, runs once as soon as the match scene is up; `setUp` before the
// match is set up (what the set-up screens would have chosen).
// `everyFrame`, when given, looks at the match after each of its frames.
MatchOutcome PlayMatch(uint64_t seed, const std::function<void()>& atKickOff = {},
                       const std::function<void()>& setUp = {},
                       const std::function<void(CoreGame&)>& everyFrame = {}) {
    MatchOutcome out;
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
    MatchScene::ResetHolders();
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    GameConstants::loadAllPlayerGymValues();  // as the game does at start-up
    if (setUp) setUp();

    Autopilot* pilot = Autopilot::Begin(seed, false, Autopilot::Start::MATCH);
    bool done = false;
    pilot->onFinished = [&](const AutopilotReport& r) {
        out.report = r;
        done = true;
    };

    // Keeper dives, judged a save when no goal follows within 3 s.
    struct PendingDive {
        int keeper;
        double at;
        int goalsThen;
    };
    std::vector<PendingDive> pending;
    std::array<KeeperState, 2> lastKeeper{KeeperState::RESTING, KeeperState::RESTING};

    const float boardX = Stadium::kBoardX + 1.0f;
    const float minZ = PitchGeometry::kGoalLineMinZ - Stadium::kBoardBeyondGoalLine - 1.0f;
    const float maxZ = PitchGeometry::kGoalLineMaxZ + Stadium::kBoardBeyondGoalLine + 1.0f;
    const int frameLimit = 60 * 60 * 40;  // forty minutes of frames: beyond the autopilot's own limit
    bool started = false;
    for (int frame = 0; frame < frameLimit && !done; ++frame) {
        t.Frames(1);
        CoreGame* core = CoreGame::inGame;
        if (!core) continue;
        if (!started && atKickOff) atKickOff();
        started = true;
        if (everyFrame) everyFrame(*core);
        auto outside = [&](const Transform& tr) {
            const Vec3 p = tr.position();
            const float dx = std::fabs(p.x) - boardX;
            const float dz = std::max(minZ - p.z, p.z - maxZ);
            out.worstOutside = std::max({out.worstOutside, dx, dz});
        };
        for (Player* p : core->playerComponents) outside(p->transform());
        for (Player* p : core->opponentComponents) outside(p->transform());

        const int goals = core->score_local + core->score_visiting;
        const GoalKeeper* keepers[2] = {core->goalKeeperOwnScript, core->goalKeeperOpponentScript};
        for (int k = 0; k < 2; ++k) {
            if (!keepers[k]) continue;
            outside(keepers[k]->transform());
            const KeeperState s = keepers[k]->GetState();
            const bool diving = s == KeeperState::JUMP || s == KeeperState::STRAIGHT;
            const bool wasDiving =
                lastKeeper[k] == KeeperState::JUMP || lastKeeper[k] == KeeperState::STRAIGHT;
            if (diving && !wasDiving) {
                ++out.dives[k];
                pending.push_back({k, Time::time(), goals});
            }
            lastKeeper[k] = s;
        }
        for (auto it = pending.begin(); it != pending.end();) {
            if (goals != it->goalsThen) {
                it = pending.erase(it);
            } else if (Time::time() - it->at > 3.0) {
                ++out.saves[it->keeper];
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    out.finished = done;
    for (RuntimeService* s : std::initializer_list<RuntimeService*>{&ui, &audio, &input}) {
        t.runtime().RemoveService(s);
    }
    MatchScene::ResetHolders();
    return out;
}

class AutopilotMatches : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(FontLibrary::LoadDefault(&why)) << why;
        ContentLibrary::RegisterAll();
        RegisterMatchScreens();
        Sounds::RegisterAll();
        RegisterFootballMatchScene();
        // Where the end screen's continue leads; the menus themselves are tested elsewhere.
        if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
            SceneManager::Register(MatchScreens::kMainMenuScene,
                                   [] { GameObject::Create("MenuMarker"); });
        }
    }
};

TEST_F(AutopilotMatches, TwentySeededMatchesPlayTheWholeGame) {
    int localGoals = 0, visitingGoals = 0, corners = 0, goalKicks = 0, throwIns = 0;
    int freeKicks = 0, goalsFromOwnKickOff = 0;
    std::array<int, 2> saves{}, conceded{};
    // Play speaks to a player at info level only when there is something to tell them.
    Log::StartCapture();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MatchOutcome m = PlayMatch(seed);
        const AutopilotReport& r = m.report;
        ASSERT_TRUE(m.finished) << "the match never reached its end screen";
        EXPECT_TRUE(r.reachedEndScreen);
        EXPECT_EQ(r.clock, "60:00");
        EXPECT_EQ(r.breakScreens, 4);  // three breaks and the end
        EXPECT_LE(m.worstOutside, 0.0f) << "a footballer left the stadium";
        // The match camera keeps the ball in the picture through play and the restarts.
        EXPECT_GT(r.viewFrames, 10000);
        EXPECT_GE(r.ballInView, 0.99);
        EXPECT_GE(r.playerInView, 0.9);
        EXPECT_EQ(static_cast<int>(r.goals.size()), r.scoreUser + r.scoreOpponents);
        const char* expectedWinner = r.scoreUser > r.scoreOpponents   ? "PLAYER"
                                     : r.scoreUser < r.scoreOpponents ? "AI"
                                                                      : "DRAW";
        EXPECT_EQ(r.winner, expectedWinner);
        if (r.winner == "PLAYER") {
            EXPECT_EQ(r.coinsAfter - r.coinsBefore, GameConstants::CoinsEarnQuickMatchWin);
        } else {
            EXPECT_EQ(r.coinsAfter, r.coinsBefore);
        }
        int lastMinute = 0;
        for (const AutopilotReport::Goal& g : r.goals) {
            EXPECT_GE(g.minute, std::max(1, lastMinute));
            EXPECT_LE(g.minute, 60);
            lastMinute = g.minute;
            (g.local ? localGoals : visitingGoals) += 1;
        }
        // Open play never stalls: a loose ball is always gone for.
        EXPECT_LT(r.longestStillBall, 10.0);
        // A kick-off is not a free run at goal: a goal within a clock minute of the
        // scoring side's own kick-off is counted here.
        for (const AutopilotReport::Goal& g : r.goals) {
            if (r.StraightFromOwnKickOff(g)) ++goalsFromOwnKickOff;
        }
        for (int k = 0; k < 2; ++k) {
            EXPECT_LE(r.tally.shotsOnTarget[k], r.tally.shots[k]);
            EXPECT_LE(r.tally.saves[1 - k], r.tally.shotsOnTarget[k]);
            EXPECT_LE(r.tally.passesCompleted[k], r.tally.passes[k]);
        }
        freeKicks += r.freeKicks;
        corners += r.corners;
        goalKicks += r.goalKicks;
        throwIns += r.throwIns;
        saves[0] += m.saves[0];
        saves[1] += m.saves[1];
        conceded[0] += r.scoreOpponents;
        conceded[1] += r.scoreUser;
    }
    const std::string log = Log::StopCapture();
    for (size_t at = log.find("info: "); at != std::string::npos; at = log.find("info: ", at + 1)) {
        if (at > 0 && log[at - 1] != '\n') continue;
        ADD_FAILURE() << "an info line in play: " << log.substr(at, log.find('\n', at) - at);
    }
    EXPECT_GT(localGoals, 0);
    EXPECT_GT(visitingGoals, 0);
    EXPECT_GT(corners, 0);
    EXPECT_GT(goalKicks, 0);
    EXPECT_GT(throwIns, 0);
    EXPECT_GT(freeKicks, 0) << "fouls give free kicks";
    EXPECT_LE(goalsFromOwnKickOff * 100, 15 * (localGoals + visitingGoals))
        << goalsFromOwnKickOff << " goals straight from kick-off";
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(saves[k], 0) << "keeper " << k << " never saved";
        EXPECT_GT(conceded[k], 0) << "keeper " << k << " never conceded";
    }
}

// The autopilot sets up its quick match as the main menu does: whatever the seed and the
// user's team, the drawn opponent is someone else.
TEST_F(AutopilotMatches, TheDrawnOpponentIsNeverTheUsersOwnTeam) {
    for (const char* own : {"Pakistan", "Sweden", "Iran"}) {
        for (uint64_t seed = 1; seed <= 120; ++seed) {
            SCOPED_TRACE(std::string(own) + ", seed " + std::to_string(seed));
            TestRuntime t(seed);
            MatchScene::ResetHolders();
            Prefs::SetString(GameConstants::kMySelectedTeamKey, own);
            Autopilot* pilot = Autopilot::Begin(seed, false, Autopilot::Start::MATCH);
            ASSERT_EQ(pilot->report().team1, own);
            EXPECT_NE(pilot->report().team2, own);
            EXPECT_FALSE(pilot->report().team2.empty());
            EXPECT_EQ(ControllerScript::team2Name, pilot->report().team2);
            GameObject::Destroy(pilot->gameObject());
        }
    }
    // No match is played here: drop the load the last set-up asked for.
    SceneManager::ClearRegistry();
    SetUpTestSuite();
    MatchScene::ResetHolders();
}

// A goal's minute is the minute being played, as football counts it: a goal half a minute
// in is scored in the 1st minute.
TEST_F(AutopilotMatches, AGoalInTheFirstMinuteIsMinuteOne) {
    const MatchOutcome m = PlayMatch(5, [] {
        ScorerTimeHUD::share->timeMatch = 30.0f;  // 00:30
        CoreGame::inGame->score_local += 1;       // as the goal trigger counts one
    });
    ASSERT_TRUE(m.finished);
    ASSERT_FALSE(m.report.goals.empty());
    EXPECT_TRUE(m.report.goals[0].local);
    EXPECT_EQ(m.report.goals[0].minute, 1);
}

// Something that freezes the game for good (here a component holding the time scale at 0)
// must not keep the autopilot running for ever: it gives up with an unfinished report.
class Freezer : public Component {
public:
    void Update() override { Time::setTimeScale(0.0f); }
};

TEST_F(AutopilotMatches, AMatchThatNeverEndsIsGivenUp) {
    const MatchOutcome m =
        PlayMatch(3, [] { GameObject::Create("Freezer")->AddComponent<Freezer>(); });
    ASSERT_TRUE(m.finished);
    EXPECT_FALSE(m.report.reachedEndScreen);
    EXPECT_NE(m.report.clock, "60:00");
    EXPECT_LT(m.report.simSeconds, 60.0);  // the frozen game time hardly moved
}

// The stadium screen's choices are dressing: another stadium, its snow and rain and another
// pitch texture play exactly the same match, and the report says where it was played.
TEST_F(AutopilotMatches, TheStadiumWeatherAndPitchChangeNothingInPlay) {
    auto played = [](const AutopilotReport& r) {
        nlohmann::json j = nlohmann::json::parse(r.ToJson());
        for (const char* key : {"wall_seconds", "stadium", "ground"}) j.erase(key);
        return j;
    };
    const MatchOutcome plain = PlayMatch(7);
    const MatchOutcome dressed = PlayMatch(7, {}, [] {
        StadiumManager::selectedStadium = 3;
        StadiumManager::isSnow = StadiumManager::isRaining = true;
        GameConstants::setGround(4);
    });
    ASSERT_TRUE(plain.finished && dressed.finished);
    EXPECT_EQ(played(plain.report), played(dressed.report));
    EXPECT_EQ(plain.report.stadium, 0);
    EXPECT_EQ(plain.report.ground, 1);
    EXPECT_EQ(dressed.report.stadium, 3);
    EXPECT_EQ(dressed.report.ground, 4);
}

TEST_F(AutopilotMatches, ASeedReplaysToTheSameReport) {
    auto withoutWall = [](const AutopilotReport& r) {
        nlohmann::json j = nlohmann::json::parse(r.ToJson());
        j.erase("wall_seconds");
        return j;
    };
    const MatchOutcome a = PlayMatch(42);
    const MatchOutcome b = PlayMatch(42);
    ASSERT_TRUE(a.finished && b.finished);
    EXPECT_EQ(withoutWall(a.report), withoutWall(b.report));
    const nlohmann::json j = nlohmann::json::parse(a.report.ToJson());
    for (const char* key : {"seed", "mode", "team1", "team2", "score", "clock", "winner",
                            "coins_before", "coins_after", "restarts", "goals", "stats",
                            "ball_in_view", "player_in_view", "under_controls",
                            "view_frames", "sim_seconds", "wall_seconds"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["seed"], 42);
    EXPECT_EQ(j["mode"], "QUICK_MATCH");
    EXPECT_EQ(j["score"].size(), 2u);
    for (const char* key : {"corner", "goal_kick", "throw_in", "free_kick"}) {
        EXPECT_TRUE(j["restarts"].contains(key)) << key;
    }
    EXPECT_GT(j["sim_seconds"].get<double>(), 240.0);  // the clock runs only in play
    EXPECT_GE(j["ball_in_view"].get<double>(), 0.99);
    EXPECT_LE(j["ball_in_view"].get<double>(), 1.0);
}

// On a new data folder the first match is the tutorial, and the autopilot plays it as a
// new player does: Play on the intro cut scene (the match holding until then), then every
// step through the controls, each dialog read and closed, the completion once; then the
// rest of the match to 60:00, the same for the same seed.
TEST_F(AutopilotMatches, OnANewDataFolderTheTutorialIsPlayedFirst) {
    struct Seen {
        bool heldUnderCutScene = true;  // clock 0, nobody kicked off while Play stood
        bool cutScene = false;
        bool tutorialMatch = false;
        int passCount = 0;
        bool kickShown = false;
        int completions = 0;
        bool completionUp = false;
        bool tutorialEnded = false;
        int opponentsAfter = 0;  // opponents on the pitch once the tutorial is over
    };
    auto play = [](uint64_t seed, Seen& seen) {
        return PlayMatch(
            seed, {}, [] { Prefs::SetInt(GameConstants::kMatchesPlayedKey, 0); },
            [&seen](CoreGame& core) {
                seen.tutorialMatch = seen.tutorialMatch || core.tutorialMatch;
                if (CutSceneButton* b = CutSceneButton::share;
                    b && b->gameObject()->activeInHierarchy()) {
                    seen.cutScene = true;
                    const bool held = !core.isCutSceneEnd && core.tally.kickOffs.empty() &&
                                      (!ScorerTimeHUD::share || ScorerTimeHUD::share->timeMatch == 0.0f);
                    seen.heldUnderCutScene = seen.heldUnderCutScene && held;
                }
                const HudButtonListener* hud = HudButtonListener::share;
                if (!hud) return;
                seen.passCount = std::max(seen.passCount, hud->passCount);
                seen.kickShown = seen.kickShown || (GameConstants::TutorialOnHai && hud->Kick &&
                                                    hud->Kick->activeInHierarchy());
                const bool up = hud->TutorialDialog && hud->TutorialDialog->activeInHierarchy() &&
                                hud->TutorialDialogText->text ==
                                    "Great! You Complete your Training. ";
                if (up && !seen.completionUp) ++seen.completions;
                seen.completionUp = up;
                if (seen.tutorialMatch && !GameConstants::TutorialOnHai && seen.completions > 0) {
                    seen.tutorialEnded = true;
                    int active = 0;
                    for (const Player* p : core.opponentComponents) {
                        if (p->gameObject()->activeInHierarchy()) ++active;
                    }
                    seen.opponentsAfter = std::max(seen.opponentsAfter, active);
                }
            });
    };
    Seen a, b;
    const MatchOutcome first = play(17, a);
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.report.reachedEndScreen);
    EXPECT_EQ(first.report.clock, "60:00");
    EXPECT_TRUE(a.cutScene);
    EXPECT_TRUE(a.heldUnderCutScene);
    EXPECT_TRUE(a.tutorialMatch);
    EXPECT_GE(a.passCount, 5);  // every pass step
    EXPECT_TRUE(a.kickShown);   // the sprint step led to the shot
    EXPECT_EQ(a.completions, 1);
    EXPECT_TRUE(a.tutorialEnded);
    EXPECT_EQ(a.opponentsAfter, static_cast<int>(MatchFormations::kSlots));
    const auto& screens = first.report.screens;
    EXPECT_NE(std::find(screens.begin(), screens.end(), "CutSceneButton"), screens.end());

    const MatchOutcome second = play(17, b);
    auto withoutWall = [](const AutopilotReport& r) {
        nlohmann::json j = nlohmann::json::parse(r.ToJson());
        j.erase("wall_seconds");
        return j;
    };
    EXPECT_EQ(withoutWall(first.report), withoutWall(second.report));
}

}  // namespace
}  // namespace tl::test
