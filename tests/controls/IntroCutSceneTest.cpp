// The intro cut scene of the real match scene: the match holds under it (no kick-off, no
// taker waiting, the clock at 00:00, the controls away, the pass key not a pass) until
// Play, pressed with each way a player has; the button's look for a tutorial match, a
// returning player and a career level (whose first press shows the objective); the camera
// flight over the ball's shadow; and the level-objective screen of the controls.
#include <functional>
#include <string>

#include "../menus/EndScreensFixture.h"
#include "controls/HudButtonListener.h"
#include "platform/InputScript.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "tutorial/ChallengeInstructionManager.h"
#include "tutorial/CutSceneButton.h"
#include "tutorial/CutSceneCamera.h"
#include "tutorial/IntroFlight.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;

class IntroCutScene : public EndScreensFixture {
protected:
    IntroCutScene() { input.SetWindowSize(1280, 720); }

    // The match as the scene starts it, the cut scene up.
    void LoadHeld(int matchesPlayed) {
        Load(matchesPlayed, false);
        button = CutSceneButton::share;
        ASSERT_NE(button, nullptr);
    }

    static bool Visible(GameObject* go) { return go && go->activeInHierarchy(); }
    InputScript& script() { return input.script(); }

    void Click(GameObject* go) {
        const Vec2 at = go->GetComponent<UiRect>()->ScreenCenter() *
                        (input.windowSize() / ui.screenSize());
        script().PressPointer(at, script().FromNow(2));
        t.Frames(5);
    }

    // Nobody stands at the ball to kick off.
    bool NoTakerWaits() const {
        for (const auto* team : {&core->playerComponents, &core->opponentComponents}) {
            for (const Player* p : *team) {
                if (p->state == Player_State::KICK_OFFER || p->isWaitFor3SecondsComplete) {
                    return false;
                }
            }
        }
        return true;
    }

    CutSceneButton* button = nullptr;
};

struct PlayWay {
    const char* name;
    std::function<void()> press;
};

// Held for seconds, whatever the player presses but Play; then Play with each device lets
// the match start: the taker comes to the ball, the user's pass kicks off and the clock runs.
TEST_F(IntroCutScene, TheMatchHoldsUntilPlayIsPressed) {
    auto key = [this](Key k) {
        return [this, k] {
            script().HoldKey(k, script().FromNow(3));
            t.Frames(5);
        };
    };
    const PlayWay ways[] = {
        {"Enter", key(Key::Enter)},
        {"Space", key(Key::Space)},
        {"pass key", key(Key::Z)},
        {"pad A",
         [this] {
             script().HoldGamepadButton(GamepadButton::A, script().FromNow(3));
             t.Frames(5);
         }},
        {"click", [this] { Click(button->gameObject()); }},
    };
    for (const PlayWay& way : ways) {
        SCOPED_TRACE(way.name);
        LoadHeld(1);
        GameObject* cutScene = GameObject::FindWithTag("CutScene");
        ASSERT_NE(cutScene, nullptr);
        auto* clock = ScorerTimeHUD::share;
        ASSERT_NE(clock, nullptr);

        // The shot, sprint, pause and help keys and the stick change nothing under it.
        for (Key k : {Key::X, Key::LeftShift, Key::Escape, Key::F1}) {
            script().HoldKey(k, script().FromNow(20));
            t.Frames(25);
        }
        script().HoldKey(Key::Up, script().FromNow(120));
        t.Seconds(6.0f);
        EXPECT_TRUE(Visible(cutScene));
        EXPECT_TRUE(Visible(button->gameObject()));
        EXPECT_FALSE(Visible(core->actionButtons));
        EXPECT_FALSE(core->isCutSceneEnd);
        EXPECT_FALSE(core->shouldKickOffNow);
        EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
        EXPECT_TRUE(NoTakerWaits());
        EXPECT_TRUE(core->tally.kickOffs.empty());
        EXPECT_EQ(clock->timeMatch, 0.0f);
        EXPECT_EQ(clock->thisText->text, "00:00");
        EXPECT_EQ(Time::timeScale(), 1.0f);  // no pause menu, no help over it
        EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);

        way.press();
        EXPECT_TRUE(core->isCutSceneEnd);
        EXPECT_TRUE(core->shouldKickOffNow);
        EXPECT_FALSE(Visible(cutScene));
        EXPECT_FALSE(Visible(button->gameObject()));
        EXPECT_TRUE(Visible(core->actionButtons));
        EXPECT_TRUE(Visible(core->joystick));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // Play is not the kick-off: the taker waits for the user's pass.
        ASSERT_GE(RunUntil([&] { return !NoTakerWaits(); }, 1.0f), 0.0);
        t.Seconds(1.0f);
        EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
        script().HoldKey(Key::Z, script().FromNow(3));
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 1.0f), 0.0);
        t.Seconds(2.0f);
        EXPECT_GT(clock->timeMatch, 0.0f);
        ResetHolders();
    }
}

struct LookCase {
    const char* name;
    int matchesPlayed;
    bool tutorialFlag;  // the welcome screen's tutorial button
    GameMode mode;
    const char* caption;
    bool badge;      // the training badge
    bool objective;  // the level-objective dialog
};

TEST_F(IntroCutScene, TheButtonSaysWhatKindOfMatchComes) {
    const LookCase cases[] = {
        {"first match", 0, false, GameMode::QUICK_MATCH, "Play ", true, false},
        {"tutorial asked for", 4, true, GameMode::QUICK_MATCH, "Play ", true, false},
        {"returning player", 1, false, GameMode::QUICK_MATCH, "Play", false, false},
        {"career level", 3, false, GameMode::WORLDMAP, "Play", false, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameModeManager::mode = c.mode;
        GameConstants::TutorialOnHai = c.tutorialFlag;
        ControllerScript::team1Name = "Brazil";
        ControllerScript::team2Name = "Austrailia";
        ControllerScript::team2 = 3;
        LoadHeld(c.matchesPlayed);
        // The counter has already counted this match: the controller's decision is what
        // the button follows.
        EXPECT_EQ(GameConstants::totalNumberOfMatchesPlayed(), c.matchesPlayed + 1);
        EXPECT_EQ(core->tutorialMatch, c.caption == std::string("Play "));
        EXPECT_EQ(button->TrainingText->text, c.caption);
        EXPECT_EQ(Visible(button->TrainingSprite), c.badge);
        EXPECT_EQ(Visible(button->ChallengeInstructionDialog), c.objective);
        if (c.objective) {
            EXPECT_EQ(button->instruction->text, "Level Objective");
        }
        ResetHolders();
    }
}

// A career level: the first press tells the objective and the minutes already played, the
// second starts the match.
TEST_F(IntroCutScene, ACareerLevelNeedsTwoPresses) {
    GameModeManager::mode = GameMode::WORLDMAP;
    GameConstants::TutorialOnHai = false;
    ControllerScript::team2 = 2;
    ChallengeInstructionManager::statements = {"", "", "Score 2 goals"};
    LoadHeld(3);
    Click(button->gameObject());
    EXPECT_FALSE(core->isCutSceneEnd);
    EXPECT_TRUE(Visible(button->gameObject()));
    EXPECT_EQ(button->count, 1);
    EXPECT_EQ(button->instruction->text,
              "Level 2\n\n  [ Score 2 goals ]\n0 minutes has been passed. \n\n Good Luck. ");
    Click(button->gameObject());
    EXPECT_TRUE(core->isCutSceneEnd);
    EXPECT_FALSE(Visible(button->gameObject()));
    EXPECT_EQ(button->count, 2);
    ChallengeInstructionManager::statements.clear();
}

// The first step of the tutorial keeps the stick away: Play gives back only what the match
// start showed.
TEST_F(IntroCutScene, PlayLeavesTheTutorialsStickHidden) {
    LoadHeld(0);
    PressIntroPlay(t);
    ASSERT_TRUE(core->isCutSceneEnd);
    EXPECT_FALSE(Visible(core->joystick));
    EXPECT_TRUE(Visible(core->joystickAnimation));
    EXPECT_TRUE(Visible(HudButtonListener::share->TutorialDialog));  // its first dialog
    EXPECT_EQ(HudButtonListener::share->passCount, 0);  // Play was not the tutorial's pass
}

// The flight: one rig at a time on the main camera, each settling at its height over the
// ball's shadow and at its distance from it; Play switches the flight off.
TEST_F(IntroCutScene, TheFlightFollowsTheBallsShadow) {
    LoadHeld(1);
    GameObject* cam = core->gameObject();
    auto* flight = cam->GetComponent<IntroFlight>();
    auto* behind = cam->GetComponent<CutSceneCamera1>();
    auto* side = cam->GetComponent<CutSceneCamera2>();
    auto* over = cam->GetComponent<CutSceneCamera0>();
    ASSERT_TRUE(flight && behind && side && over);
    ASSERT_NE(behind->target, nullptr);
    EXPECT_EQ(behind->target->gameObject()->tag(), "ShadowBall");
    auto onlyOn = [&](Component* rig) {
        for (Component* c : {static_cast<Component*>(behind), static_cast<Component*>(side),
                             static_cast<Component*>(over)}) {
            EXPECT_EQ(c->enabled(), c == rig);
        }
    };
    onlyOn(behind);
    t.Seconds(IntroFlight::kShotSeconds - 0.2f);
    const Vec3 shadow = behind->target->position();
    const Vec3 p = cam->transform().position();
    const float across = glm::length(Vec2(p.x - shadow.x, p.z - shadow.z));
    EXPECT_NEAR(across, behind->timeSpan, 0.05f);
    EXPECT_LT(behind->timeSpan, 26.0f);           // pushing in...
    EXPECT_GT(behind->timeSpan, behind->distance);  // ...towards its distance
    EXPECT_NEAR(p.y, shadow.y + behind->height, 0.6f);
    EXPECT_GT(p.z, shadow.z);  // behind the user's team, who attack -z
    t.Seconds(0.4f);
    onlyOn(side);
    t.Seconds(IntroFlight::kShotSeconds);
    onlyOn(over);
    t.Seconds(2.0f);
    const Vec3 q = cam->transform().position();
    EXPECT_NEAR(q.x, shadow.x, 1e-3f);
    EXPECT_NEAR(q.z, shadow.z, 1e-3f);
    PressIntroPlay(t);
    EXPECT_FALSE(flight->enabled());
    onlyOn(nullptr);
}

// timeSpan: out at 5 m/s while short of the distance, in at 2 m/s while over half a metre
// beyond it, still in between.
TEST(CutSceneCameraRule, TimeSpanSettlesAtTheDistance) {
    struct Case {
        float span, expected;
    };
    const Case cases[] = {{0.0f, 0.5f}, {9.99f, 10.49f}, {10.0f, 10.0f}, {10.5f, 10.5f},
                          {10.51f, 10.31f}, {30.0f, 29.8f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CutSceneCamera1::NextTimeSpan(c.span, 10.0f, 0.1f), c.expected, 1e-5f)
            << c.span;
    }
}

// The controls' challenge button in a career level: the objective over the frozen match,
// its OK gives the time back.
TEST_F(IntroCutScene, TheLevelObjectiveScreenTellsTheLevelsStatement) {
    GameModeManager::mode = GameMode::WORLDMAP;
    ControllerScript::team2 = 4;
    ChallengeInstructionManager::statements = {"", "", "", "", "Win by 3 goals"};
    LoadHeld(3);
    Click(button->gameObject());
    Click(button->gameObject());
    HudButtonListener::share->SeeCurrentChallenge();
    t.Frames(2);
    GameObject* screen = GameObject::Find("ChallengeInstruction");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    auto* manager = screen->GetComponent<ChallengeInstructionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->instructionLabel->text, "Level 4 :- [ Win by 3 goals ]");
    GameObject* ok = GameObject::Find("Close");
    ASSERT_NE(ok, nullptr);
    Click(ok);
    EXPECT_EQ(GameObject::Find("ChallengeInstruction"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ChallengeInstructionManager::statements.clear();
}

}  // namespace
}  // namespace tl::test
