// The screens that interrupt and close a match, in the real match scene: the pause screen
// freezing play and thawing it, quitting as a loss, the summary at a break starting the next
// period, and the end of a quick match through the summary and the end screen to the menu.
#include <string>

#include "EndScreensFixture.h"
#include "audio/SoundEffectManager.h"
#include "controls/HudButtonListener.h"
#include "content/Flags.h"
#include "content/Sounds.h"
#include "menus/AlertDialogManager.h"
#include "menus/MatchEndMenuScript.h"
#include "menus/MatchScreens.h"
#include "menus/PauseMenuListener.h"
#include "menus/RoundUpMenuListener.h"
#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiNavigator.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;

class MatchScreensTest : public EndScreensFixture {
protected:
    void SetClockMinute(float minute) { ScorerTimeHUD::share->timeMatch = minute * 60.0f; }

    void OpenPauseThroughHud() {
        GameObject* go = Tagged("HudButtonListener");
        ASSERT_NE(go, nullptr);
        go->GetComponent<HudButtonListener>()->pauseButtonClicked();
        t.Frames(1);
    }

    // The rating prompt after a win is another screen's business: an empty stand-in here.
    ScreenStandIns rating{{"rateMenu"}, ScreenStandIns::EMPTY_SCREEN};
};

TEST_F(MatchScreensTest, PauseFreezesTheMatchAndResumeThawsIt) {
    LoadQuickMatch();
    PutBall(Vec3(0.0f, 0.11f, 5.0f), Vec3(0.0f, 0.0f, 6.0f));
    OpenPauseThroughHud();
    ASSERT_NE(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Tagged("HUD"), nullptr);  // hidden while paused

    const float clock = ScorerTimeHUD::share->timeMatch;
    const Vec3 at = ball->transform().position();
    const InGameState state = core->state;
    t.Frames(60);
    EXPECT_EQ(ScorerTimeHUD::share->timeMatch, clock);
    EXPECT_EQ(ball->transform().position(), at);
    EXPECT_EQ(core->state, state);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    Press("pauseMenu", "Resume");
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NE(Tagged("HUD"), nullptr);
    t.Frames(30);
    EXPECT_GT(ScorerTimeHUD::share->timeMatch, clock);
    EXPECT_NE(ball->transform().position(), at);
}

// The pause key opens the screen and, pressed again, closes it: play goes on.
TEST_F(MatchScreensTest, ThePauseKeyTogglesThePauseScreen) {
    LoadQuickMatch();
    auto pressEscape = [&] {
        input.script().HoldKey(Key::Escape, input.script().FromNow(1));
        t.Frames(3);
    };
    pressEscape();
    ASSERT_NE(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pressEscape();
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NE(Tagged("HUD"), nullptr);

    // Enter on the pause screen resumes: its first choice is not the coin video.
    const int coins = GameConstants::getCoins();
    pressEscape();
    ASSERT_NE(GameObject::Find("pauseMenu"), nullptr);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    input.script().HoldKey(Key::Enter, input.script().FromNow(1));
    t.Frames(3);
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameConstants::getCoins(), coins);
}

// Under the pause screen the crowd gives way to the menu music, and comes back on resume.
TEST_F(MatchScreensTest, PauseSwapsTheCrowdForTheMenuMusic) {
    Sounds::RegisterAll();
    AudioService audio(AudioBackend::NONE);
    t.runtime().AddService(&audio);
    struct Detach {  // also when an assertion ends the test early
        Runtime& runtime;
        AudioService& service;
        ~Detach() { runtime.RemoveService(&service); }
    } detach{t.runtime(), audio};
    SoundEffectManager::Ensure();  // as the game makes it before the first scene
    LoadQuickMatch();
    SoundEffectManager* sounds = SoundEffectManager::mInstance;
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->matchBgSound->isPlaying());
    OpenPauseThroughHud();
    EXPECT_FALSE(sounds->matchBgSound->isPlaying());
    EXPECT_TRUE(sounds->menuSound->isPlaying());
    Press("pauseMenu", "Resume");
    EXPECT_TRUE(sounds->matchBgSound->isPlaying());
    EXPECT_FALSE(sounds->menuSound->isPlaying());
}

// At full time the crowd gives way to the summary's fanfare, and the screens after it are
// menus with the menu music; nothing of the match sounds on under them.
TEST_F(MatchScreensTest, FullTimeGoesFromTheCrowdToTheFanfareToTheMenuMusic) {
    Sounds::RegisterAll();
    AudioService audio(AudioBackend::NONE);
    t.runtime().AddService(&audio);
    struct Detach {
        Runtime& runtime;
        AudioService& service;
        ~Detach() { runtime.RemoveService(&service); }
    } detach{t.runtime(), audio};
    SoundEffectManager::Ensure();
    LoadQuickMatch();
    SoundEffectManager* sounds = SoundEffectManager::mInstance;
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->matchBgSound->isPlaying());
    core->bFirstHalf = 5;  // the last period
    ScorerTimeHUD::share->timeMatch = 60.0f * 60.0f;
    ASSERT_GE(RunUntil([] { return GameObject::Find("summaryMenu") != nullptr; }, 4.0f), 0.0);
    t.Frames(1);  // the screen has started
    EXPECT_FALSE(sounds->matchBgSound->isPlaying());
    EXPECT_TRUE(sounds->roundUpSound->isPlaying());
    EXPECT_FALSE(sounds->menuSound->isPlaying());
    Press("summaryMenu", "Continue");
    EXPECT_TRUE(sounds->menuSound->isPlaying());
    EXPECT_FALSE(sounds->matchBgSound->isPlaying());
    EXPECT_FALSE(sounds->finalTimeSound->isPlaying());
}

TEST_F(MatchScreensTest, PauseShowsTheControlsAndTheLiveScore) {
    LoadQuickMatch();
    ControllerScript::team1Name = "Pakistan";  // the scene draws its own opponent
    ControllerScript::team2Name = "Sweden";
    // The board's score, not the statistics of the last break.
    core->score_local = 3;
    core->score_visiting = 1;
    GameStatsScript::ownTeamGoals = 1;
    GameStatsScript::otherTeamGoals = 0;
    OpenPauseThroughHud();
    EXPECT_EQ(TextOf("pauseMenu", "Team1"), "PAK");
    EXPECT_EQ(TextOf("pauseMenu", "Team2"), "SWE");
    EXPECT_EQ(TextOf("pauseMenu", "Goals"), "3 - 1");
    GameObject* root = GameObject::Find("pauseMenu");
    ASSERT_NE(root, nullptr);
    bool pauseKeysShown = false;
    for (UiText* text : root->GetComponentsInChildren<UiText>()) {
        if (text->text.find(InputBindings::KeysText(VirtualButton::Pause)) != std::string::npos &&
            text->text.find(InputBindings::GamepadText(VirtualButton::Pause)) !=
                std::string::npos) {
            pauseKeysShown = true;
        }
    }
    EXPECT_TRUE(pauseKeysShown);

    // Both flags carry their team's picture (a flag without one is not drawn at all).
    Flags::RegisterAll();
    Press("pauseMenu", "Resume");
    OpenPauseThroughHud();
    root = GameObject::Find("pauseMenu");
    ASSERT_NE(root, nullptr);
    int flags = 0;
    for (UiImage* flag : root->GetComponentsInChildren<UiImage>()) {
        const std::string& name = flag->gameObject()->name();
        if (name != "Team1Flag" && name != "Team2Flag") continue;
        ++flags;
        EXPECT_NE(flag->sprite, nullptr) << name;
        EXPECT_EQ(flag->color.w, 1.0f) << name;
    }
    EXPECT_EQ(flags, 2);
}

TEST_F(MatchScreensTest, QuittingAQuickMatchCountsAsALossAndEndsInTheMenu) {
    LoadQuickMatch();
    core->score_local = 2;  // leading makes no difference: a quit is a loss
    GameConstants::winner = Winner::PLAYER;
    const int coins = GameConstants::getCoins();
    OpenPauseThroughHud();
    // Quit asks first; closing the question keeps the match as it was.
    Press("pauseMenu", "Quit");
    ASSERT_NE(GameObject::Find("alertMenu"), nullptr);
    EXPECT_EQ(TextOf("alertMenu", "Description"), PauseMenuListener::kQuitQuestion);
    EXPECT_EQ(GameConstants::winner, Winner::PLAYER);
    input.script().HoldKey(Key::Escape, input.script().FromNow(1));  // not a resume under it
    t.Frames(3);
    EXPECT_NE(GameObject::Find("pauseMenu"), nullptr);
    Press("alertMenu", "Close");
    EXPECT_EQ(GameObject::Find("alertMenu"), nullptr);
    EXPECT_NE(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(GameConstants::winner, Winner::PLAYER);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);

    Press("pauseMenu", "Quit");
    Press("alertMenu", "OK");
    EXPECT_EQ(GameConstants::winner, Winner::AI);
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    // The end screen first, not the menu straight away.
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    EXPECT_EQ(TextOf("matchendQuick", "Result"), " Loss ");
    EXPECT_EQ(GameConstants::getCoins(), coins);
    EXPECT_FALSE(InMenuScene());

    Press("matchendQuick", "Continue");
    t.Frames(2);
    EXPECT_TRUE(InMenuScene());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameConstants::getCoins(), coins);
}

TEST_F(MatchScreensTest, QuittingAModeWithoutAnEndScreenGoesToTheMenu) {
    LoadQuickMatch();
    GameModeManager::mode = GameMode::NONE;
    OpenPauseThroughHud();
    Press("pauseMenu", "Quit");
    Press("alertMenu", "OK");
    t.Frames(2);
    EXPECT_EQ(GameConstants::winner, Winner::AI);
    EXPECT_TRUE(InMenuScene());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// F1's help holds play while it is read, and lifts only the pause it made.
TEST_F(MatchScreensTest, TheHelpPausesPlayWhileItIsShown) {
    LoadQuickMatch();
    auto* hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
    auto pressF1 = [&] {
        input.script().HoldKey(Key::F1, input.script().FromNow(1));
        t.Frames(3);
    };
    PutBall(Vec3(0.0f, 0.11f, 5.0f), Vec3(0.0f, 0.0f, 6.0f));
    pressF1();
    ASSERT_TRUE(hud->helpShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float clock = ScorerTimeHUD::share->timeMatch;
    ExpectFrozen();
    pressF1();
    EXPECT_FALSE(hud->helpShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    t.Frames(30);
    EXPECT_GT(ScorerTimeHUD::share->timeMatch, clock);

    // The pause key closes the help rather than pausing under it.
    pressF1();
    input.script().HoldKey(Key::Escape, input.script().FromNow(1));
    t.Frames(3);
    EXPECT_FALSE(hud->helpShown());
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Under the pause screen the help changes nothing of the pause.
    OpenPauseThroughHud();
    pressF1();
    pressF1();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_NE(GameObject::Find("pauseMenu"), nullptr);
    Press("pauseMenu", "Resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MatchScreensTest, TheSummaryAtABreakHoldsPlayUntilItsContinue) {
    LoadQuickMatch();
    SetClockMinute(15);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
    t.Seconds(1.8f);
    EXPECT_EQ(GameObject::Find("summaryMenu"), nullptr);
    t.Seconds(0.4f);
    ASSERT_NE(GameObject::Find("summaryMenu"), nullptr);
    EXPECT_EQ(TextOf("summaryMenu", "Title"), "1st Period");
    EXPECT_EQ(Tagged("HUD"), nullptr);

    // However long the user looks at it, the next period waits.
    t.Seconds(10.0f);
    EXPECT_EQ(core->state, InGameState::BREAK_TIME);
    EXPECT_FALSE(core->isHalfTime);

    Press("summaryMenu", "Continue");
    EXPECT_EQ(GameObject::Find("summaryMenu"), nullptr);
    EXPECT_TRUE(core->isHalfTime);
    EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    EXPECT_NE(Tagged("HUD"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Each break is named after the period that ended, on the summary and in the notice.
TEST_F(MatchScreensTest, EachBreakIsTitledByThePeriodThatEnded) {
    LoadQuickMatch();
    struct Break {
        float minute;
        const char* title;
        const char* notice;
    };
    for (const Break& b : {Break{15, "1st Period", "1st period Time"},
                           Break{30, "Half Time", "Half Time"},
                           Break{45, "3rd Period", "3rd period Time"}}) {
        SCOPED_TRACE(b.title);
        SetClockMinute(b.minute);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
        auto* hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
        EXPECT_EQ(hud->notificationLabel->text, b.notice);
        ASSERT_GE(RunUntil([&] { return GameObject::Find("summaryMenu") != nullptr; }, 3.0f), 0.0);
        t.Frames(2);
        EXPECT_EQ(TextOf("summaryMenu", "Title"), b.title);
        Press("summaryMenu", "Continue");
        StartPlay();
    }
}

// The user's passes and shots, played with the keys in open play, are on the summary at
// the next break, even when an opponent passed just before (the user typically passes
// right after winning the ball from one).
TEST_F(MatchScreensTest, TheBreakSummaryCountsTheUsersPassesAndShots) {
    LoadQuickMatch();
    OpponentPlayer(6)->UpdateGameStatsPassValues();  // as an opponent's pass counts itself
    ASSERT_EQ(GameStatsScript::otherTeamPasses, 1);
    auto onTheBall = [&] {
        ASSERT_GE(RunUntil([&] { return ball->inputPlayer != nullptr; }, 2.0f), 0.0);
        Player* me = ball->inputPlayer->GetComponent<Player>();
        ball->owner = me->gameObject();
        ball->transform().setPosition(me->transform().position() +
                                      me->transform().forward() * 1.0f + Vec3(0, 0.11f, 0));
        t.Frames(2);
        ASSERT_EQ(ball->owner, me->gameObject());
    };
    onTheBall();
    input.script().HoldKey(Key::Z, input.script().FromNow(3));  // a pass
    ASSERT_GE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f), 0.0);
    t.Seconds(2.5f);  // the statistics gate opens again
    onTheBall();
    input.script().HoldKey(Key::X, input.script().FromNow(20));  // a shot, on the release
    ASSERT_GE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f), 0.0);
    EXPECT_EQ(GameStatsScript::ownTeamPasses, 1);
    EXPECT_EQ(GameStatsScript::ownTeamAttacks, 1);

    SetClockMinute(15);
    core->state = InGameState::PLAYING;
    ASSERT_GE(RunUntil([&] { return GameObject::Find("summaryMenu") != nullptr; }, 4.0f), 0.0);
    t.Frames(2);
    EXPECT_EQ(TextOf("summaryMenu", "OwnStats").substr(0, 4), "1\n1\n");
}

TEST_F(MatchScreensTest, TheEndOfAQuickMatchLeadsThroughSummaryAndEndScreenToTheMenu) {
    struct Case {
        int own, other;
        const char* result;
        bool coinScreen;  // only a win is collected
    };
    for (const Case& c :
         {Case{2, 1, "Winner", true}, Case{0, 1, " Loss ", false}, Case{1, 1, "draw ", false}}) {
        SCOPED_TRACE(c.result);
        LoadQuickMatch();
        ControllerScript::team1Name = "Pakistan";
        ControllerScript::team2Name = "Sweden";
        GameStatsScript::ownTeamPasses = 7;
        GameStatsScript::otherTeamPasses = 4;
        core->score_local = c.own;
        core->score_visiting = c.other;
        core->bFirstHalf = 5;  // the last period
        SetClockMinute(60);
        ASSERT_GE(RunUntil([&] { return !core->shouldDisplaySummary; }, 1.0f), 0.0);
        t.Seconds(1.8f);
        EXPECT_EQ(GameObject::Find("summaryMenu"), nullptr);
        t.Seconds(0.4f);
        ASSERT_NE(GameObject::Find("summaryMenu"), nullptr);
        EXPECT_EQ(TextOf("summaryMenu", "Title"), "Summary");
        EXPECT_EQ(TextOf("summaryMenu", "Goals"),
                  std::to_string(c.own) + " - " + std::to_string(c.other));
        EXPECT_EQ(TextOf("summaryMenu", "Team1"), "PAK");
        EXPECT_EQ(TextOf("summaryMenu", "Team2"), "SWE");
        EXPECT_EQ(TextOf("summaryMenu", "OwnStats").substr(0, 2), "7\n");
        EXPECT_EQ(TextOf("summaryMenu", "OtherStats").substr(0, 2), "4\n");

        Press("summaryMenu", "Continue");
        EXPECT_EQ(GameObject::Find("summaryMenu"), nullptr);
        EXPECT_EQ(GameObject::Find("CollectCoins") != nullptr, c.coinScreen);
        if (c.coinScreen) Press("CollectCoins", "Collect");
        ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
        EXPECT_EQ(TextOf("matchendQuick", "Result"), c.result);
        EXPECT_EQ(TextOf("matchendQuick", "Team1"), "Pakistan");

        Press("matchendQuick", "Continue");
        EXPECT_TRUE(InMenuScene());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ResetHolders();
    }
}

// Asking for a scene this build lacks (the league trophy scene) from a paused match: one
// line in the log, and the match, the pause and the screen stay as they were; no
// "Loading..." overlay is left standing.
TEST_F(MatchScreensTest, AnUnknownSceneChangesNothing) {
    LoadQuickMatch();
    ASSERT_FALSE(SceneManager::IsRegistered("Victory Scene"));
    OpenPauseThroughHud();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    CoreGame* before = CoreGame::inGame;
    Log::StartCapture();
    ControllerScript::LoadVictoryMenuScene();
    t.Frames(5);
    const int lines = Log::CountOf("Victory Scene");
    Log::StopCapture();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(GameObject::Find("loadingMenu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), FootballMatchScene::kName);
    EXPECT_EQ(CoreGame::inGame, before);
    EXPECT_NE(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Press("pauseMenu", "Resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(MatchEndBars, TargetsFromTheFinalStatistics) {
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(10), 1.0f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(6), 0.9f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(3), 0.6f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(1), 0.55f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(0), 0.3f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PossessionFor(-4), 0.3f);
    EXPECT_FLOAT_EQ(MatchEndMenuScript::AttackFor(0, 0), 0.0f);  // goalless: no attack bar
    EXPECT_FLOAT_EQ(MatchEndMenuScript::AttackFor(3, 1), 0.75f);
    EXPECT_LT(MatchEndMenuScript::PassingFor(20, 0), 1.0f);  // never quite full
    EXPECT_FLOAT_EQ(MatchEndMenuScript::PassingFor(0, 0), 0.0f);
}

}  // namespace
}  // namespace tl::test
