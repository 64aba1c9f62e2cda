// The goal replay in the real match scene: a goal with replays on is shown three times,
// from cam1, cam2 and cam3, each pass starting at a tenth of normal speed and never going
// past normal; the live match waits (score, clock and statistics stand still, nothing in
// the replay scores) and kicks off after the third pass; a double tap, or two presses of
// a key, skip it the same way, and two taps further apart than 1.5 s of real time do not;
// with replays off, in the career, or with a damaged setting there is none; a new match
// scene starts with nothing of an old replay. The recorder itself: the lead-up before
// the start, a long spell cut to its end, a clip worn away by the ring, no clip.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../match/MatchScene.h"
#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "controls/Autopilot.h"
#include "menus/MatchScreens.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "content/PitchGeometry.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/MeshRenderer.h"
#include "platform/ReplayRecorder.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiService.h"
#include "platform/UiText.h"
#include "replay/ReplayRatingMenu.h"
#include "replay/ReplaySceneSetup.h"
#include "replay/ReplaySubManager.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

class GoalReplay : public MatchScene {
protected:
    GoalReplay() {
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
        input.SetWindowSize(1280, 720);
        ReplayRatingMenu::offeredThisRun = true;  // the prompt has a test of its own
    }
    ~GoalReplay() override {
        t.runtime().RemoveService(&ui);
        ReplayRatingMenu::offeredThisRun = false;
    }

    // A match with the "Goal replays" setting stored as `setting`, in `mode`.
    void LoadWith(int setting, GameModeManager::GameMode mode = GameModeManager::GameMode::NONE) {
        Prefs::SetInt(GameConstants::kGoalReplaysKey, setting);
        GameModeManager::mode = mode;
        if (mode != GameModeManager::GameMode::NONE) GameConstants::TutorialOnHai = false;
        Load();
        replay = ReplaySubManager::share;
        ASSERT_NE(replay, nullptr);
        recorder = replay->recorder;
        ASSERT_NE(recorder, nullptr);
    }

    // The user's shot over the line of the -z goal, from play, until the celebration.
    void Score() {
        StartPlay();
        t.Seconds(1.0f);  // some play to record
        PutBall(Vec3(2.0f, 0.8f, G::kGoalLineMinZ + 0.4f), Vec3(0.0f, 0.0f, -12.0f));
        ASSERT_TRUE(Frames([&] { return core->state == InGameState::GOAL; }, 120));
    }

    // Steps frames until `done` holds; false after `limit` frames.
    bool Frames(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            t.Frames(1);
        }
        return done();
    }

    UiCanvas* HudCanvas() const { return replay->HUDUI->GetComponent<UiCanvas>(); }
    std::string ActiveCamera() const {
        const Camera* c = Camera::Current();
        return c ? c->gameObject()->name() : "";
    }
    bool LiveBallDrawn() const {
        for (MeshRenderer* r : ball->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            if (r->visible) return true;
        }
        return false;
    }

    // What a replay must leave alone.
    struct Match {
        int local, visiting;
        float clock;
        int ownGoals, passes, attacks;
        bool operator==(const Match&) const = default;
    };
    Match Now() const {
        return {core->score_local, core->score_visiting,
                ScorerTimeHUD::share ? ScorerTimeHUD::share->timeMatch : -1.0f,
                GameStatsScript::ownTempTeamGoals, GameStatsScript::ownTeamPasses,
                GameStatsScript::ownTeamAttacks};
    }

    UiService ui;
    ReplaySubManager* replay = nullptr;
    ReplayRecorder* recorder = nullptr;
};

TEST_F(GoalReplay, AGoalIsShownThreeTimesInSlowMotionWhileTheMatchWaits) {
    LoadWith(1);
    const Vec3 cam3Start = replay->cams[2]->transform().localPosition();
    Score();
    const Match before = Now();
    const double goalAt = Time::time();

    std::vector<std::pair<int, std::string>> passes;  // pass number, camera drawing it
    int last = ReplaySubManager::replayTimes;
    float fastest = 0.0f, firstScale = 0.0f;
    double firstPassAt = -1.0;
    bool held = true, untouched = true, drawnOnly = true, overlay = true;
    const bool reached = Frames(
        [&] {
            if (core->state == InGameState::PREPARE_TO_KICK_OFF) return true;
            const int now = ReplaySubManager::replayTimes;
            if (now != last && now >= 1) {
                passes.emplace_back(now, ActiveCamera());
                if (now == 1) {
                    firstPassAt = Time::time();
                    firstScale = Time::timeScale();
                }
            }
            last = now;
            if (now >= 1) {
                fastest = std::max(fastest, Time::timeScale());
                held = held && core->state == InGameState::GOAL;
                overlay = overlay && replay->showing() && !HudCanvas()->enabled();
                GameObject* copy = recorder->CopyOf(ball->gameObject());
                drawnOnly = drawnOnly && copy && !copy->GetComponentInChildren<Collider>(true) &&
                            !LiveBallDrawn();
            }
            untouched = untouched && Now() == before;
            return false;
        },
        60 * 120);
    ASSERT_TRUE(reached) << "no kick-off after the replay";

    const std::vector<std::pair<int, std::string>> expected = {
        {1, "cam1"}, {2, "cam2"}, {3, "cam3"}};
    EXPECT_EQ(passes, expected);
    // It comes once the celebration is under way: about 9 s of game time after the goal.
    EXPECT_GT(firstPassAt - goalAt, 8.5);
    EXPECT_LE(firstScale, ReplaySubManager::kSlowMotion + 0.01f);
    EXPECT_LE(fastest, 1.0f);
    EXPECT_TRUE(held) << "the celebration ran out under the replay";
    EXPECT_TRUE(untouched) << "score, clock or statistics changed";
    EXPECT_TRUE(drawnOnly) << "the replay showed the live ball or a copy that collides";
    EXPECT_TRUE(overlay) << "the replay overlay was not up over a hidden HUD";
    EXPECT_EQ(replay->played, 1);
    EXPECT_EQ(replay->skipped, 0);

    // Back to live play as after any celebration, at normal speed.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(replay->showing());
    EXPECT_TRUE(HudCanvas()->enabled());
    EXPECT_EQ(recorder->mode(), ReplayRecorder::Mode::LIVE);
    EXPECT_EQ(recorder->CopyOf(ball->gameObject()), nullptr);
    EXPECT_TRUE(LiveBallDrawn());
    EXPECT_EQ(ReplaySubManager::replayTimes, -1);
    EXPECT_EQ(Camera::Current(), core->GetComponent<Camera>());
    t.Frames(3);
    EXPECT_EQ(core->passer_opponent->state, Player_State::KICK_OFFER);
    EXPECT_EQ(core->score_local, 1);
    EXPECT_EQ(replay->cams[2]->transform().localPosition(), cam3Start);
}

TEST_F(GoalReplay, ItsLabelAndSkipHintAreOnTheOverlay) {
    LoadWith(1);
    Score();
    ASSERT_TRUE(Frames([&] { return ReplaySubManager::replayTimes == 1; }, 60 * 20));
    std::vector<std::string> texts;
    for (UiText* text : replay->go->GetComponentsInChildren<UiText>()) texts.push_back(text->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "REPLAY"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), ReplaySceneSetup::kSkipHint), texts.end());
    auto* canvas = replay->go->GetComponent<UiCanvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, HudCanvas()->sortingOrder);
}

TEST_F(GoalReplay, ADoubleTapSkipsToTheKickOffAndTapsTooFarApartDoNot) {
    const Vec2 middle(640.0f, 360.0f);
    struct Case {
        const char* what;
        std::function<void(InputScript&)> first, second;
        float gap;  // real seconds between the two
        bool skips;
    };
    auto tap = [middle](InputScript& s) { s.PressPointer(middle, s.FromNow(2)); };
    auto key = [](InputScript& s) { s.HoldKey(Key::X, s.FromNow(2)); };
    auto pass = [](InputScript& s) { s.HoldButton(VirtualButton::Pass, s.FromNow(2)); };
    const Case cases[] = {
        {"two taps", tap, tap, 0.4f, true},
        {"two key presses", key, key, 0.4f, true},
        {"a tap and the pass button", tap, pass, 1.0f, true},
        // In slow motion 1.6 s of real time is far less of game time: the window is real.
        {"two taps 1.6 s apart", tap, tap, 1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHolders();
        LoadWith(1);
        Score();
        ASSERT_TRUE(Frames([&] { return ReplaySubManager::replayTimes == 1; }, 60 * 20));
        t.Seconds(0.5f);
        const Match before = Now();
        c.first(input.script());
        t.Seconds(c.gap);
        c.second(input.script());
        t.Frames(4);
        if (!c.skips) {
            EXPECT_EQ(ReplaySubManager::replayTimes, 1) << "skipped";
            EXPECT_TRUE(replay->showing());
            EXPECT_EQ(replay->skipped, 0);
            continue;
        }
        EXPECT_EQ(replay->skipped, 1);
        EXPECT_FALSE(replay->showing());
        EXPECT_EQ(ReplaySubManager::replayTimes, -1);
        // Where the end of the third pass lands: normal speed, the kick-off next step.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(Frames([&] { return core->state == InGameState::KICK_OFF ||
                                        core->passer_opponent->state == Player_State::KICK_OFFER; },
                           10));
        EXPECT_TRUE(HudCanvas()->enabled());
        EXPECT_TRUE(LiveBallDrawn());
        // The later passes never come (nor any other before the next goal could be shown).
        EXPECT_FALSE(Frames([&] { return ReplaySubManager::replayTimes >= 0; }, 60 * 11));
        EXPECT_EQ(Now().local, before.local);
    }
}

TEST_F(GoalReplay, NoReplayWhenOffInTheCareerOrWithADamagedSetting) {
    struct Case {
        const char* what;
        int setting;
        GameModeManager::GameMode mode;
    };
    const Case cases[] = {
        {"setting off", 0, GameModeManager::GameMode::NONE},
        {"career level", 1, GameModeManager::GameMode::WORLDMAP},
        {"damaged setting", 7, GameModeManager::GameMode::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHolders();
        LoadWith(c.setting, c.mode);
        StartPlay();
        t.Seconds(1.0f);
        PutBall(Vec3(2.0f, 0.8f, G::kGoalLineMinZ + 0.4f), Vec3(0.0f, 0.0f, -12.0f));
        ASSERT_TRUE(Frames([&] { return core->score_local == 1; }, 60));
        // A career level may end with its goal; whatever follows, no replay comes.
        bool shown = false, clip = false;
        double kickOffAfter = -1.0;
        const double goal = Time::time();
        for (int i = 0; i < 60 * 20; ++i) {
            t.Frames(1);
            if (i == 60 * 3) clip = recorder->hasClip();  // the goal's clip, closed at 2.1 s
            shown = shown || replay->showing() || ReplaySubManager::replayTimes >= 0 ||
                    ReplaySubManager::HoldsKickOff();
            if (kickOffAfter < 0.0 && core->state == InGameState::PREPARE_TO_KICK_OFF) {
                kickOffAfter = Time::time() - goal;
            }
        }
        EXPECT_FALSE(shown);
        if (c.mode == GameModeManager::GameMode::NONE) {
            // The celebration as it always was: PRE_GOAL half a second on, then 4 / 0.6 s.
            EXPECT_NEAR(kickOffAfter, 0.5 + 4.0 / 0.6, 0.1);
        }
        // Recording around the goal still ran.
        EXPECT_TRUE(clip);
    }
}

TEST_F(GoalReplay, ANewMatchSceneStartsWithNothingOfAnOldReplay) {
    // As if the last match had been left in the middle of its second pass.
    ReplaySubManager::replayTimes = 2;
    GameConstants::ReplayOff = true;
    LoadWith(0);
    EXPECT_EQ(ReplaySubManager::replayTimes, -1);
    EXPECT_FALSE(GameConstants::ReplayOff);
    EXPECT_FALSE(ReplaySubManager::HoldsKickOff());
    EXPECT_FALSE(replay->showing());
    for (GameObject* cam : replay->cams) EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(Camera::Current(), core->GetComponent<Camera>());
}

TEST_F(GoalReplay, TheRatingPromptSendsTheStarsOnceAndClosesOnItsOwn) {
    struct Fill {
        float fill;
        const char* stars;  // "" leaves the text as it was
    };
    const Fill fills[] = {{0.0f, "1 star"},    {0.2099f, "1 star"}, {0.21f, "2 stars"},
                          {0.3739f, "2 stars"}, {0.374f, "3 stars"}, {0.561f, "4 stars"},
                          {0.7479f, "4 stars"}, {0.748f, "5 stars"}, {1.0f, "5 stars"},
                          {-0.01f, ""},        {1.01f, ""}};
    for (const Fill& f : fills) {
        EXPECT_EQ(ReplayRatingMenu::StarsFor(f.fill), f.stars) << f.fill;
    }

    LoadWith(1);
    ReplayRatingMenu::offeredThisRun = false;
    GameObject* screen = ReplayRatingMenu::OfferOnce();
    ASSERT_NE(screen, nullptr);
    const Ref<GameObject> open = screen;
    EXPECT_EQ(ReplayRatingMenu::OfferOnce(), nullptr);  // once a run
    t.Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the match waits for the answer
    auto* menu = screen->GetComponent<ReplayRatingMenu>();
    t.Seconds(0.3f);
    EXPECT_GT(menu->m1->fillAmount, 0.0f);  // the meter sweeps in real time
    // Stopped on the boundary of the top mark.
    menu->meterRunning = false;
    menu->m1->fillAmount = 0.748f;
    t.Frames(1);
    menu->RateNow();
    EXPECT_EQ(menu->rateText->text, "5 stars");
    EXPECT_EQ(menu->desc->text, ReplayRatingMenu::kThanks);
    EXPECT_EQ(Prefs::GetInt(GameConstants::kIsReplayRateKey, 0), 1);
    t.Seconds(1.2f);
    EXPECT_FALSE(open) << "still open";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Rated: never asked again, not even in a new run.
    ReplayRatingMenu::offeredThisRun = false;
    EXPECT_EQ(ReplayRatingMenu::OfferOnce(), nullptr);
}

// ---- the recorder -------------------------------------------------------------------------

class Recorder : public ::testing::Test {
protected:
    Recorder() {
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
        mover = GameObject::Create("Mover");
        auto* r = mover->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<MeshData>();
        recorder = GameObject::Create("Recorder")->AddComponent<ReplayRecorder>();
        recorder->Mark(mover);
    }
    ~Recorder() override { t.runtime().RemoveService(&animation); }

    // `seconds` of steps with the mover at x = the step's own time in seconds.
    void Move(float seconds) {
        const int steps = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) {
            mover->transform().setPosition(Vec3(clock, 0.0f, 0.0f));
            clock += Time::kFixedDeltaTime;
            t.Frames(1, Time::kFixedDeltaTime);
        }
    }
    // x of the copy at the start of playback.
    float FirstShown() {
        EXPECT_TRUE(recorder->Play(true));
        GameObject* copy = recorder->CopyOf(mover);
        EXPECT_NE(copy, nullptr);
        return copy ? copy->transform().position().x : -1.0f;
    }

    TestRuntime t;
    PhysicsWorld world;
    AnimationSystem animation;
    GameObject* mover = nullptr;
    ReplayRecorder* recorder = nullptr;
    float clock = 0.0f;
};

TEST_F(Recorder, AClipKeepsItsLeadUpAndALongSpellKeepsItsEnd) {
    struct Case {
        const char* what;
        float before, inside, after;  // s of recording before Start, between Start and Stop, after
        float firstX;                 // where playback starts
        float length;
    };
    const Case cases[] = {
        {"a shot from afar", 10.0f, 2.0f, 0.0f, 10.0f - ReplayRecorder::kPreRoll, 7.0f},
        {"just after the start", 2.0f, 1.0f, 0.0f, 0.0f, 3.0f},
        {"a long spell in the zone", 2.0f, 20.0f, 0.0f, 22.0f - ReplayRecorder::kMaxClip, 12.0f},
        // Recording goes on after the clip; the ring then wears its start away.
        {"worn by the ring", 10.0f, 2.0f, 25.0f, 37.0f - ReplayRecorder::kBufferSeconds, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->LiveView();
        GameObject::Destroy(recorder->gameObject());
        t.Frames(1, Time::kFixedDeltaTime);
        recorder = GameObject::Create("Recorder")->AddComponent<ReplayRecorder>();
        recorder->Mark(mover);
        clock = 0.0f;
        EXPECT_FALSE(recorder->Play()) << "nothing recorded yet";
        Move(c.before);
        recorder->StartRecording();
        Move(c.inside);
        recorder->Stop();
        Move(c.after);
        EXPECT_NEAR(FirstShown(), c.firstX, 0.03f);
        EXPECT_NEAR(recorder->clipSeconds(), c.length, 0.05f);
        // Drawn by its copy only; the copy has nothing but what draws.
        EXPECT_FALSE(mover->GetComponent<MeshRenderer>()->visible);
        GameObject* copy = recorder->CopyOf(mover);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponents<Component>().size(), 1u);
        recorder->LiveView();
        EXPECT_TRUE(mover->GetComponent<MeshRenderer>()->visible);
        EXPECT_EQ(recorder->CopyOf(mover), nullptr);
    }
}

TEST_F(Recorder, PlaybackRunsWithScaledTimeToItsEndAndTellsItsListeners) {
    struct Heard : public Component, public ReplayListener {
        std::vector<std::string> calls;
        void replayStarted() override { calls.push_back("started"); }
        void replayStopped() override { calls.push_back("stopped"); }
    };
    auto* heard = GameObject::Create("Listener")->AddComponent<Heard>();
    recorder->AddListener(heard, heard);
    Move(3.0f);
    recorder->StartRecording();
    Move(1.0f);
    recorder->Stop();
    ASSERT_TRUE(recorder->Play(true));
    EXPECT_EQ(recorder->mode(), ReplayRecorder::Mode::REPLAY);
    Time::setTimeScale(0.5f);
    // Six seconds of clip at half speed: twelve of real time, blended between the steps.
    t.Seconds(6.0f);
    GameObject* copy = recorder->CopyOf(mover);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().x, 3.0f, 0.05f);
    EXPECT_EQ(heard->calls, std::vector<std::string>{"started"});
    t.Seconds(6.5f);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"started", "stopped"}));
    // At its end the copy holds the last pose until live view.
    EXPECT_NEAR(copy->transform().position().x, 3.98f, 0.05f);
    Time::setTimeScale(1.0f);
    recorder->LiveView();
    EXPECT_EQ(recorder->mode(), ReplayRecorder::Mode::LIVE);
}

// ---- whole matches ------------------------------------------------------------------------

class ReplayMatches : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(FontLibrary::LoadDefault(&why)) << why;
        ContentLibrary::RegisterAll();
        RegisterMatchScreens();
        Sounds::RegisterAll();
        if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
            SceneManager::Register(MatchScreens::kMainMenuScene,
                                   [] { GameObject::Create("MenuMarker"); });
        }
    }

    // One quick match played by the autopilot, as `touchline --headless --autoplay`, with
    // the replay setting stored as `replays`; `atKickOff` runs once the match is up.
    static nlohmann::json Play(uint64_t seed, int replays,
                               const std::function<void()>& atKickOff = {}) {
        TestRuntime t(seed);
        InputService input;
        PhysicsWorld world;
        AnimationSystem animation(false);
        AudioService audio(AudioBackend::NONE);
        UiService ui;
        for (RuntimeService* s :
             std::initializer_list<RuntimeService*>{&input, &world, &animation, &audio, &ui}) {
            t.runtime().AddService(s);
        }
        MatchScene::ResetHolders();
        RegisterFootballMatchScene();
        Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
        GameConstants::setGoalReplays(replays);
        GameConstants::loadAllPlayerGymValues();
        ReplayRatingMenu::offeredThisRun = false;
        Autopilot* pilot = Autopilot::Begin(seed, false, Autopilot::Start::MATCH);
        std::string report;
        pilot->onFinished = [&](const AutopilotReport& r) { report = r.ToJson(); };
        bool started = false;
        for (int frame = 0; frame < 60 * 60 * 40 && report.empty(); ++frame) {
            t.Frames(1);
            if (!started && CoreGame::inGame) {
                started = true;
                if (atKickOff) atKickOff();
            }
        }
        for (RuntimeService* s : std::initializer_list<RuntimeService*>{&ui, &audio, &input}) {
            t.runtime().RemoveService(s);
        }
        MatchScene::ResetHolders();
        ReplayRatingMenu::offeredThisRun = false;
        nlohmann::json j = report.empty() ? nlohmann::json::object() : nlohmann::json::parse(report);
        j.erase("wall_seconds");
        return j;
    }
};

TEST_F(ReplayMatches, WithReplaysOffAMatchPlaysAsItDidWithoutTheRecorder) {
    const nlohmann::json off = Play(1, 0);
    // The same seed with the replay's objects gone before the first step: today's match.
    const nlohmann::json without = Play(1, 0, [] {
        for (const char* name : {ReplaySceneSetup::kObjectName, "ReplayZone0", "ReplayZone1",
                                 ReplaySceneSetup::kOverlayName, "ReplayCameras"}) {
            if (GameObject* go = GameObject::Find(name)) GameObject::Destroy(go);
        }
    });
    ASSERT_FALSE(off.empty());
    EXPECT_EQ(off, without);
    EXPECT_FALSE(off.contains("replays"));
    EXPECT_GT(off["goals"].size(), 0u);
}

TEST_F(ReplayMatches, WithReplaysOnEveryGoalIsWatchedOrSkippedAndTheMatchEndsAsUsual) {
    int watched = 0, skipped = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const nlohmann::json j = Play(seed, 1);
        ASSERT_TRUE(j.contains("replays"));
        EXPECT_EQ(j["clock"], "60:00");
        const int goals = static_cast<int>(j["goals"].size());
        EXPECT_EQ(j["score"][0].get<int>() + j["score"][1].get<int>(), goals);
        const int played = j["replays"]["played"], skips = j["replays"]["skipped"];
        EXPECT_EQ(played + skips, goals);
        watched += played;
        skipped += skips;
        EXPECT_EQ(j["stats"]["ownTeamGoals"], j["score"][0]);
        EXPECT_EQ(j["stats"]["otherTeamGoals"], j["score"][1]);
        // The rating is asked once, after the first replay watched to its end.
        const auto& screens = j["screens"];
        const auto asked = std::count(screens.begin(), screens.end(), "ReplayRatingMenu");
        EXPECT_EQ(asked, played > 0 ? 1 : 0);
    }
    EXPECT_GT(watched, 0);
    EXPECT_GT(skipped, 0);
}

}  // namespace
}  // namespace tl::test
