// The first-match tutorial in the real match scene, played with each device the way a new
// player would: the keyboard, a gamepad and the mouse on the on-screen controls. Every step
// must be reachable from each of them, its dialogs closed by the device's own confirm, and
// what the player reads must name that device's keys or buttons. Also the kick-off prompt
// of a normal match.
#include <functional>
#include <string>

#include "../menus/EndScreensFixture.h"
#include "content/PitchGeometry.h"
#include "controls/ControlPrompts.h"
#include "controls/HudButtonListener.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

using Span = InputScript::Span;
using Action = ControlPrompts::Action;

class TutorialMatch : public EndScreensFixture {
protected:
    TutorialMatch() { input.SetWindowSize(1280, 720); }

    // The first match on a new data folder: the tutorial.
    void LoadTutorial() {
        Load(0);
        hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
        ASSERT_NE(hud, nullptr);
        t.Frames(2);
    }

    static bool Visible(GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Visible(UiText* text) { return text && Visible(text->gameObject()); }
    bool DialogUp() const { return Visible(hud->TutorialDialog); }

    Vec2 ScreenOf(GameObject* go) const {
        // The script's pointer is in window pixels; the UI lays out in screen pixels.
        return go->GetComponent<UiRect>()->ScreenCenter() * (input.windowSize() / ui.screenSize());
    }
    // The on-screen stick dragged up and held, from the next frame.
    void DragStickUp(float seconds) {
        const Vec2 centre = ScreenOf(core->joystick);
        const Vec2 up = centre + Vec2(0.0f, -120.0f);
        script().DragPointer(centre, up, script().FromNow(10));
        script().PressPointer(
            up, Span::Frames(script().frame() + 10, static_cast<long>(seconds * 60.0f)));
    }

    // The mouse, through the input service as a player's mouse comes in.
    void Click(GameObject* go) {
        ASSERT_TRUE(Visible(go)) << go->name();
        script().PressPointer(ScreenOf(go), script().FromNow(2));
        t.Frames(5);
    }

    // One way to play: how each control is worked with the device.
    struct Device {
        const char* name;
        InputDevice kind;
        std::function<void(TutorialMatch&)> confirm;  // the dialog's OK
        std::function<void(TutorialMatch&)> pass;
        std::function<void(TutorialMatch&, float)> moveUp;  // for `seconds`, from now
        std::function<void(TutorialMatch&)> sprintRun;      // sprint, then run about 2 s
        std::function<void(TutorialMatch&)> shoot;          // hold the shot, then let go
        const char* ok;                                     // the OK caption it is shown
        // Words the hints must hold: the pass, sprint and shot controls by their names.
        const char* passWord;
        const char* sprintWord;
        const char* shootWord;
    };
    static const Device& Keyboard();
    static const Device& Gamepad();
    static const Device& Mouse();

    InputScript& script() { return input.script(); }

    // Steps frames until `done` or `seconds` of real time (the tutorial's dialogs stop game
    // time, so a wait in game time could last for ever); the seconds it took, or -1.
    double RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return i * kFrame;
            t.Frames(1);
        }
        return done() ? seconds : -1.0;
    }

    HudButtonListener* hud = nullptr;
};

const TutorialMatch::Device& TutorialMatch::Keyboard() {
    static const Device d{
        "keyboard",
        InputDevice::Keyboard,
        [](TutorialMatch& m) {
            m.script().HoldKey(Key::Enter, m.script().FromNow(2));
            m.t.Frames(4);
        },
        [](TutorialMatch& m) {
            m.script().HoldKey(Key::Z, m.script().FromNow(3));
            m.t.Frames(5);
        },
        [](TutorialMatch& m, float seconds) {
            m.script().HoldKey(Key::Up, m.script().FromNow(static_cast<long>(seconds * 60.0f)));
        },
        [](TutorialMatch& m) {
            // Shift first, then the arrow: the sprint starts once he is up to speed.
            m.script().HoldKey(Key::LeftShift, m.script().FromNow(170));
            m.script().HoldKey(Key::Up, Span::Frames(m.script().frame() + 20, 130));
        },
        [](TutorialMatch& m) { m.script().HoldKey(Key::X, m.script().FromNow(20)); },
        "OK  (Enter)",
        "Z",
        "Shift",
        "X"};
    return d;
}

const TutorialMatch::Device& TutorialMatch::Gamepad() {
    static const Device d{
        "gamepad",
        InputDevice::Gamepad,
        [](TutorialMatch& m) {
            m.script().HoldGamepadButton(GamepadButton::A, m.script().FromNow(2));
            m.t.Frames(4);
        },
        [](TutorialMatch& m) {
            m.script().HoldGamepadButton(GamepadButton::A, m.script().FromNow(3));
            m.t.Frames(5);
        },
        [](TutorialMatch& m, float seconds) {
            m.script().SetGamepadAxis(GamepadAxis::LeftY, -1.0f,
                                      m.script().FromNow(static_cast<long>(seconds * 60.0f)));
        },
        [](TutorialMatch& m) {
            m.script().HoldGamepadButton(GamepadButton::RightShoulder, m.script().FromNow(170));
            m.script().SetGamepadAxis(GamepadAxis::LeftY, -1.0f,
                                      Span::Frames(m.script().frame() + 20, 130));
        },
        [](TutorialMatch& m) {
            m.script().HoldGamepadButton(GamepadButton::B, m.script().FromNow(20));
        },
        "OK  (A)",
        "A",
        "RB",
        "B"};
    return d;
}

const TutorialMatch::Device& TutorialMatch::Mouse() {
    static const Device d{"mouse",
                          InputDevice::Pointer,
                          [](TutorialMatch& m) {
                              GameObject* ok = GameObject::FindIncludingInactive("OkButton");
                              m.Click(ok);
                          },
                          [](TutorialMatch& m) { m.Click(m.hud->Pass); },
                          [](TutorialMatch& m, float seconds) { m.DragStickUp(seconds); },
                          [](TutorialMatch& m) {
                              m.Click(m.hud->Sprint);  // a tap, then the stick
                              m.DragStickUp(130.0f / 60.0f);
                          },
                          [](TutorialMatch& m) {
                              m.script().PressPointer(m.ScreenOf(m.hud->Kick),
                                                      m.script().FromNow(20));
                          },
                          "OK",
                          "PASS",
                          "SPRINT",
                          "SHOOT"};
    return d;
}

// The joystick step: after the first pass the text asks for the stick, and moving it (with
// any device) brings the pass button back for the next step. With the stick's hint never
// raised the step never ended, and only the keyboard's pass key could go on.
TEST_F(TutorialMatch, TheJoystickStepRunsForEveryDevice) {
    for (const Device* d : {&Keyboard(), &Gamepad(), &Mouse()}) {
        SCOPED_TRACE(d->name);
        LoadTutorial();
        ASSERT_EQ(core->state, InGameState::TRAINING_MODE);
        EXPECT_TRUE(hud->joystickThumbAnimation);
        EXPECT_TRUE(Visible(core->joystickAnimation));
        ASSERT_TRUE(DialogUp());

        // Start: the first pass plays the kick-off.
        d->pass(*this);
        EXPECT_EQ(hud->passCount, 1);
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 1.0f), 0.0);
        EXPECT_EQ(hud->TutorialDialogText->text, " control your player with the joystick ");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(Visible(hud->Pass));
        d->confirm(*this);
        EXPECT_FALSE(DialogUp());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Input::lastDevice(), d->kind);
        EXPECT_EQ(hud->tutorialHint->text, ControlPrompts::Hint(Action::Move, d->kind));
        EXPECT_TRUE(Visible(hud->tutorialHint));
        EXPECT_EQ(hud->passCount, 1);  // the confirm was no pass

        d->moveUp(*this, 4.0f);
        ASSERT_GE(RunUntil([&] { return !hud->joystickThumbAnimation; }, 4.0f), 0.0);
        EXPECT_FALSE(Visible(core->joystickAnimation));
        EXPECT_TRUE(Visible(hud->Pass));
        EXPECT_EQ(hud->ShootButtonInstruction->text, " Press the button to pass the ball ");
        t.Seconds(1.5f);

        // And on through the pass steps.
        d->pass(*this);
        EXPECT_EQ(hud->passCount, 2);
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 1.0f), 0.0);
        EXPECT_EQ(hud->TutorialDialogText->text,
                  "Great! Do two more passes to train your skills. ");
        EXPECT_EQ(hud->tutorialDialogHint->text, ControlPrompts::Hint(Action::Pass, d->kind));
        d->confirm(*this);
        EXPECT_FALSE(DialogUp());
        EXPECT_EQ(hud->passCount, 2);
        ResetHolders();
    }
}

// A player goes through the whole tutorial with each device: its confirm closes every
// dialog (Enter on the keyboard), the texts name its keys or buttons, the sprint works
// when pressed before the run, no arrow points at a hidden button and no caption shows
// under a dialog.
TEST_F(TutorialMatch, EachDeviceFinishesTheTutorial) {
    for (const Device* device : {&Keyboard(), &Gamepad(), &Mouse()}) {
        SCOPED_TRACE(device->name);
        const Device& kb = *device;
        LoadTutorial();
        auto checkScreen = [&] {
            // Arrows only over buttons that are there; captions never under the dialog.
            for (auto [pointer, button] :
                 {std::pair{hud->HandPointerOnPassButton, hud->Pass},
                  std::pair{hud->HandPointerOnKickButton, hud->Kick},
                  std::pair{hud->HandPointerOnSprintButton, hud->Sprint}}) {
                if (Visible(pointer)) {
                    EXPECT_TRUE(Visible(button)) << pointer->name();
                }
            }
            if (DialogUp()) {
                EXPECT_FALSE(Visible(hud->ShootButtonInstruction));
                EXPECT_FALSE(Visible(hud->StartTutorialText));
            }
        };
        ASSERT_TRUE(DialogUp());
        checkScreen();
        if (kb.kind != InputDevice::Gamepad) {  // the pad's A would be the first pass here
            kb.confirm(*this);                  // even the first dialog, over running play
            EXPECT_FALSE(DialogUp());
            EXPECT_TRUE(Visible(hud->StartTutorialText));
            EXPECT_NE(hud->tutorialHint->text.find(kb.passWord), std::string::npos);
            EXPECT_EQ(hud->passCount, 0);
        }

        kb.pass(*this);
        EXPECT_EQ(hud->passCount, 1);
        EXPECT_EQ(hud->tutorialDialogOk->text, kb.ok);
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 1.0f), 0.0);
        checkScreen();
        kb.confirm(*this);
        if (kb.kind != InputDevice::Pointer) kb.pass(*this);  // the button is away; keys are not
        EXPECT_EQ(hud->passCount, 1);  // during the joystick step a pass is not the step
        kb.moveUp(*this, 4.0f);
        ASSERT_GE(RunUntil([&] { return Visible(hud->Pass); }, 4.0f), 0.0);
        checkScreen();
        t.Seconds(1.0f);

        for (int press = 2; press <= 4; ++press) {
            SCOPED_TRACE(press);
            kb.pass(*this);
            t.Seconds(0.3f);
            checkScreen();
            if (DialogUp()) kb.confirm(*this);
            t.Seconds(1.0f);
        }
        EXPECT_EQ(hud->passCount, 5);
        ASSERT_TRUE(Visible(hud->Sprint));
        EXPECT_FALSE(Visible(hud->Pass));
        EXPECT_TRUE(Visible(hud->HandPointerOnSprintButton));
        EXPECT_NE(hud->tutorialHint->text.find(kb.sprintWord), std::string::npos);
        checkScreen();

        ASSERT_GE(RunUntil([&] { return hud->sprintCounter <= 0.0f; }, 8.0f), 0.0);
        GameObject* me = ball->inputPlayer;
        ASSERT_NE(me, nullptr);
        // On the ball in midfield, as the sprint step wants.
        me->transform().setPosition(Vec3(0.0f, 0.0f, 15.0f));
        ball->owner = me;
        // (A short run: the kick button follows 3 s after the sprint with the ball began,
        // whether he still runs or not, and a long one would end in touch.)
        kb.sprintRun(*this);
        ASSERT_GE(RunUntil([&] { return hud->isSprintButtonPressed; }, 3.0f), 0.0);
        // 3 s later the shot's dialog; the kick button comes while he sprints with the ball.
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 4.0f), 0.0);
        EXPECT_EQ(hud->TutorialDialogText->text, " Press and Hold Kick Button to Shoot ");
        EXPECT_NE(hud->tutorialDialogHint->text.find(kb.shootWord), std::string::npos);
        checkScreen();
        kb.confirm(*this);
        ASSERT_GE(RunUntil([&] { return Visible(hud->Kick); }, 4.0f), 0.0);
        checkScreen();
        EXPECT_EQ(hud->tutorialHint->text, ControlPrompts::Hint(Action::Shoot, kb.kind));

        // The shot; the completion dialogs close the same way.
        ASSERT_EQ(core->state, InGameState::PLAYING);
        me = ball->inputPlayer;
        ball->owner = me;
        ball->transform().setPosition(me->transform().position() + me->transform().forward() +
                                      Vec3(0.0f, 0.11f, 0.0f));
        t.Frames(2);
        kb.shoot(*this);
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 5.0f), 0.0);
        EXPECT_EQ(hud->TutorialDialogText->text, "Great! You Complete your Training. ");
        kb.confirm(*this);
        ASSERT_GE(RunUntil([&] { return DialogUp(); }, 3.0f), 0.0);
        EXPECT_EQ(hud->TutorialDialogText->text, "Good Luck for the Match. ");
        kb.confirm(*this);
        ASSERT_GE(RunUntil([&] { return !GameConstants::TutorialOnHai; }, 3.0f), 0.0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ResetHolders();
    }
}

// Sprint held first and the arrow after: the sprint starts as soon as the footballer is up
// to running speed (the press alone, at a standstill, did nothing before).
TEST_F(TutorialMatch, SprintHeldBeforeTheRunStartsOnceHeRuns) {
    LoadQuickMatch();
    hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
    ASSERT_GE(RunUntil([&] { return hud->sprintCounter <= 0.0f; }, 8.0f), 0.0);  // meter full
    ASSERT_GE(RunUntil([&] { return ball->inputPlayer != nullptr; }, 1.0f), 0.0);
    Player* me = ball->inputPlayer->GetComponent<Player>();
    script().HoldKey(Key::LeftShift, script().FromNow(150));
    script().HoldKey(Key::Up, Span::Frames(script().frame() + 30, 120));
    t.Frames(20);
    EXPECT_FALSE(hud->isSprintButtonPressed);  // standing: not yet
    ASSERT_GE(RunUntil([&] { return hud->isSprintButtonPressed; }, 1.5f), 0.0);
    EXPECT_TRUE(ControllerScript::sprintEnabled);
    EXPECT_EQ(ball->inputPlayer, me->gameObject());
    t.Seconds(0.3f);
    EXPECT_EQ(me->animator->GetFloat("BlendVal"), 2.0f);  // the sprint run
    // Let go: the sprint ends.
    ASSERT_GE(RunUntil([&] { return !hud->isSprintButtonPressed; }, 2.0f), 0.0);
}

// With the mouse: a tap on SPRINT, then the stick dragged; he sprints once he runs, for as
// long as the stick is held (one mouse cannot hold the button and drag the stick at once).
TEST_F(TutorialMatch, ATapOnSprintThenTheStickSprintsWithTheMouse) {
    LoadQuickMatch();
    hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
    ASSERT_GE(RunUntil([&] { return hud->sprintCounter <= 0.0f; }, 8.0f), 0.0);
    ASSERT_GE(RunUntil([&] { return ball->inputPlayer != nullptr; }, 1.0f), 0.0);
    Click(hud->Sprint);
    EXPECT_FALSE(hud->isSprintButtonPressed);  // standing
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
    const Vec2 centre = ScreenOf(core->joystick);
    const Vec2 up = centre + Vec2(0.0f, -120.0f);
    script().DragPointer(centre, up, script().FromNow(10));
    script().PressPointer(up, Span::Frames(script().frame() + 10, 80));
    ASSERT_GE(RunUntil([&] { return hud->isSprintButtonPressed; }, 1.5f), 0.0);
    EXPECT_TRUE(ControllerScript::sprintEnabled);
    ASSERT_GE(RunUntil([&] { return !hud->isSprintButtonPressed; }, 2.0f), 0.0);
    EXPECT_EQ(ball->fVertical, 0.0f);  // it ended with the stick let go
    EXPECT_GT(hud->sprintCounter, 0.0f);

    // A tap long before the run has lapsed.
    ASSERT_GE(RunUntil([&] { return hud->sprintCounter <= 0.0f; }, 8.0f), 0.0);
    Click(hud->Sprint);
    t.Seconds(HudButtonListener::kSprintArmSeconds + 0.5f);
    script().DragPointer(centre, up, script().FromNow(10));
    script().PressPointer(up, Span::Frames(script().frame() + 10, 80));
    t.Seconds(1.2f);
    EXPECT_FALSE(hud->isSprintButtonPressed);
}

// After conceding the user's side kicks off: a prompt names what to press and stays until
// the kick-off is taken.
TEST_F(TutorialMatch, TheUsersKickOffIsPromptedUntilItIsTaken) {
    LoadQuickMatch();
    hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
    EXPECT_FALSE(Visible(hud->restartPrompt));
    // The opponents score into the user's goal.
    if (core->goalKeeperOwnScript) core->goalKeeperOwnScript->gameObject()->SetActive(false);
    PutBall(Vec3(0.0f, 0.5f, PitchGeometry::kGoalLineMaxZ - 1.0f), Vec3(0.0f, 0.0f, 12.0f));
    ASSERT_GE(RunUntil([&] { return core->score_visiting == 1; }, 2.0f), 0.0);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 15.0f),
              0.0);
    ASSERT_GE(RunUntil([&] { return Visible(hud->restartPrompt); }, 2.0f), 0.0);
    EXPECT_EQ(hud->restartPrompt->text, "Press Z to kick off");
    t.Seconds(5.0f);  // however long it waits, the prompt stays
    EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    EXPECT_TRUE(Visible(hud->restartPrompt));
    // A gamepad player is told the gamepad's button.
    script().SetGamepadAxis(GamepadAxis::LeftX, 1.0f, script().FromNow(3));
    t.Frames(4);
    EXPECT_EQ(hud->restartPrompt->text, "Press A to kick off");
    script().HoldGamepadButton(GamepadButton::A, script().FromNow(3));
    ASSERT_GE(RunUntil([&] { return core->state != InGameState::PREPARE_TO_KICK_OFF; }, 1.0f), 0.0);
    t.Frames(2);
    EXPECT_FALSE(Visible(hud->restartPrompt));
}

// The user's corners and throw-ins wait for the pass control too: the same prompt says so.
TEST_F(TutorialMatch, TheUsersSetPiecesArePromptedUntilTaken) {
    using G = PitchGeometry;
    struct Case {
        const char* name;
        Vec3 at, velocity;
        InGameState waits;
        const char* prompt;
    };
    const Case cases[] = {
        {"corner", Vec3(12.0f, 0.11f, G::kGoalLineMinZ + 0.4f), Vec3(0, 0, -8),
         InGameState::CORNER_CHASING, "Press Z to take the corner"},
        {"throw-in", Vec3(G::kTouchLineMaxX - 0.4f, 0.11f, 10.0f), Vec3(8, 0, 0),
         InGameState::THROW_IN_CHASING, "Press Z to throw in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadQuickMatch();
        hud = Tagged("HudButtonListener")->GetComponent<HudButtonListener>();
        core->timeToChangeState = 0.0f;
        PutBall(c.at, c.velocity);
        core->lastTouched = OpponentPlayer(4)->gameObject();  // out off an opponent
        ASSERT_GE(RunUntil([&] { return core->state == c.waits; }, 4.0f), 0.0);
        t.Seconds(3.0f);
        ASSERT_EQ(core->state, c.waits);
        EXPECT_TRUE(Visible(hud->restartPrompt));
        EXPECT_EQ(hud->restartPrompt->text, c.prompt);
        script().HoldKey(Key::Z, script().FromNow(3));
        ASSERT_GE(RunUntil([&] { return core->state != c.waits; }, 1.0f), 0.0);
        t.Frames(2);
        EXPECT_FALSE(Visible(hud->restartPrompt));
        ResetHolders();
    }
}

// Every shot of the tutorial schedules its completion; the completion's dialogs and the
// end of the tutorial still come once in the match, and a later match's shot has none.
TEST_F(TutorialMatch, TheTutorialCompletesOncePerMatch) {
    const Device& kb = Keyboard();
    LoadTutorial();
    ASSERT_TRUE(core->tutorialMatch);
    kb.confirm(*this);
    kb.pass(*this);  // the kick-off, and the joystick step's dialog
    ASSERT_GE(RunUntil([&] { return DialogUp(); }, 1.0f), 0.0);
    kb.confirm(*this);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 2.0f), 0.0);

    int completions = 0;
    bool wasUp = false;
    auto watch = [&] {
        const bool up = DialogUp() &&
                        hud->TutorialDialogText->text == "Great! You Complete your Training. ";
        if (up && !wasUp) ++completions;
        wasUp = up;
        if (DialogUp() && Time::timeScale() == 0.0f) kb.confirm(*this);
    };
    auto shoot = [&] {
        ASSERT_GE(RunUntil([&] { return ball->inputPlayer != nullptr; }, 1.0f), 0.0);
        GameObject* me = ball->inputPlayer;
        ball->owner = me;
        ball->transform().setPosition(me->transform().position() + me->transform().forward() +
                                      Vec3(0.0f, 0.11f, 0.0f));
        t.Frames(2);
        kb.shoot(*this);
        t.Frames(30);
    };
    shoot();
    shoot();  // before the first shot's completion is due
    for (int i = 0; i < 12 * 60; ++i) {
        watch();
        t.Frames(1);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(core->tutorialCompleted);
    EXPECT_FALSE(GameConstants::TutorialOnHai);
    EXPECT_FALSE(Visible(hud->CompleteTutorialText));
    EXPECT_TRUE(Visible(hud->ScorerBarAndTime));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tl::test
