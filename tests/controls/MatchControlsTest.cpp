// The in-match controls in a real match scene: the on-screen buttons and stick (mouse),
// the keyboard and the gamepad all press the same controls; the sprint meter, the power
// kick, the shot gauge, notices and the help overlay.
#include <cmath>
#include <string>

#include "../footballers/FootballerScene.h"
#include "platform/Input.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

class MatchControls : public FootballerScene {
protected:
    // One user footballer on the ball, facing the opponents' goal 20 m away, a team-mate
    // ahead.
    void BuildWithBall(float z = 0.0f) {
        Build({{Vec3(0.0f, 0.0f, z), 180.0f}, {Vec3(2.0f, 0.0f, z - 12.0f), 0.0f}}, {});
        GiveBall(mine[0]);
        MakeControlled(mine[0]);
        t.Frames(1);
    }

    // This small match has no screens; a test of the match screens run earlier in the same
    // process may have registered them.
    static void WithoutScreen(const char* field) {
        Resources::Unregister(InstantiateMenuManager::ScreenPath(field));
    }

    // Window pixels of a HUD object's centre.
    Vec2 ScreenOf(const char* name) const {
        GameObject* go = GameObject::FindIncludingInactive(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<UiRect>()->ScreenCenter() : Vec2(0.0f);
    }
};

// ---- one set of controls, three ways to press them ---------------------------------------

TEST_F(MatchControls, ScreenKeyboardAndGamepadPressTheSameControls) {
    BuildWithBall();
    struct Way {
        const char* name;
        std::function<InputScript(Vec2)> press;  // held for frames 0..9, given the button
    };
    const Way ways[] = {
        {"mouse", [](Vec2 at) { return InputScript().PressPointer(at, Span::Frames(0, 10)); }},
        {"key", [](Vec2) { return InputScript().HoldKey(Key::Z, Span::Frames(0, 10)); }},
        {"pad",
         [](Vec2) {
             return InputScript().HoldGamepadButton(GamepadButton::A, Span::Frames(0, 10));
         }},
    };
    const Vec2 pass = ScreenOf("Pass");
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // A team-mate holds the ball, so pass only steps the user's footballer aside.
        GiveBall(mine[1]);
        MakeControlled(mine[0]);
        Play(w.press(pass));
        t.Frames(5);
        EXPECT_TRUE(ball->pressiPhonePassButton);
        EXPECT_TRUE(ball->bPassButton);
        t.Frames(10);
        EXPECT_FALSE(ball->pressiPhonePassButton);
        EXPECT_FALSE(ball->bPassButton);
    }
}

TEST_F(MatchControls, KickButtonChargesWhileHeldAndShootsOnReleaseFromEveryDevice) {
    struct Way {
        const char* name;
        std::function<InputScript(Vec2)> hold;  // 0.5 s
    };
    const Way ways[] = {
        {"mouse", [](Vec2 at) { return InputScript().PressPointer(at, Span::Seconds(0.0, 0.5)); }},
        {"key", [](Vec2) { return InputScript().HoldKey(Key::X, Span::Seconds(0.0, 0.5)); }},
        {"pad",
         [](Vec2) {
             return InputScript().HoldGamepadButton(GamepadButton::B, Span::Seconds(0.0, 0.5));
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        BuildWithBall();
        Play(w.hold(ScreenOf("Kick")));
        t.Seconds(0.3f);
        // The gauge shows the owner's bar while the kick is held.
        EXPECT_TRUE(ball->bShootButton);
        EXPECT_GT(mine[0]->barPosition, 20.0f);
        EXPECT_FLOAT_EQ(hud->shootPower->fillAmount, mine[0]->barPosition / 100.0f);
        ASSERT_TRUE(RunUntil([&] { return mine[0]->state == Player_State::SHOOTING; }, 0.5f));
        EXPECT_EQ(mine[0]->animator->GetFloat("BlendAction"), 1.0f);
        EXPECT_EQ(hud->shootPower->fillAmount, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 1.0f));
        EXPECT_GT(Horizontal(BallVelocity()), 15.0f / 1.1f + 1.0f);  // more than a tap
        TearDownScene();
    }
}

TEST_F(MatchControls, HeldScreenButtonOutlastsAKeyReleasedOverIt) {
    BuildWithBall();
    GiveBall(mine[1]);
    MakeControlled(mine[0]);
    InputScript s;
    s.PressPointer(ScreenOf("Pass"), Span::Frames(0, 30));
    s.HoldKey(Key::Z, Span::Frames(5, 5));  // pressed and let go while the mouse holds on
    Play(std::move(s));
    t.Frames(20);
    EXPECT_TRUE(ball->pressiPhonePassButton);
    t.Frames(15);
    EXPECT_FALSE(ball->pressiPhonePassButton);
}

TEST_F(MatchControls, DraggingTheOnScreenStickRunsTheFootballer) {
    BuildWithBall();
    const Vec2 centre = ScreenOf("Joystick");
    const Vec2 up = centre + Vec2(0.0f, -150.0f);  // screen y runs down
    const Vec3 from = mine[0]->transform().position();
    InputScript s;
    s.DragPointer(centre, up, Span::Seconds(0.0, 0.2));
    s.PressPointer(up, Span::Seconds(0.2, 1.0));
    Play(std::move(s));
    t.Seconds(0.8f);
    EXPECT_GT(ball->fVertical, 0.9f);
    EXPECT_EQ(mine[0]->state, Player_State::CONTROLLING);
    EXPECT_LT(mine[0]->transform().position().z, from.z - 2.0f);  // down the pitch
    // The knob follows the stick.
    const Vec2 knob = ScreenOf("Knob");
    EXPECT_LT(knob.y, centre.y - 50.0f);
    t.Seconds(0.6f);
    EXPECT_EQ(ball->fVertical, 0.0f);
    EXPECT_NEAR(ScreenOf("Knob").y, centre.y, 0.5f);
}

TEST_F(MatchControls, HiddenStickIgnoresTheMouse) {
    BuildWithBall();
    const Vec2 centre = ScreenOf("Joystick");
    core->joystick->SetActive(false);  // as the tutorial hides it
    InputScript s;
    s.DragPointer(centre, centre + Vec2(0.0f, -150.0f), Span::Seconds(0.0, 0.5));
    Play(std::move(s));
    t.Seconds(0.4f);
    EXPECT_EQ(ball->fVertical, 0.0f);
}

// ---- sprint meter ------------------------------------------------------------------------

TEST_F(MatchControls, SprintMeterRefillsInFiveSecondsAndASprintDrainsItInAThird) {
    Build({{Vec3(0.0f), 180.0f}}, {});
    ball->transform().setPosition(Vec3(0.0f, BallPhysics::kRadius, 30.0f));
    MakeControlled(mine[0]);
    EXPECT_GT(hud->sprintCounter, 99.0f);  // starts empty
    InputScript s;
    s.SetAxis(InputAxis::Vertical, 1.0f, Span::Seconds(0.0, 12.0));
    s.HoldKey(Key::LeftShift, Span::Seconds(2.0, 0.1));  // running, meter not full: nothing
    s.HoldKey(Key::LeftShift, Span::Seconds(5.5, 1.0));  // full: a sprint, released at 6.5
    s.HoldKey(Key::LeftShift, Span::Seconds(7.0, 0.1));  // not refilled: nothing
    Play(std::move(s));

    t.Seconds(2.5f);
    EXPECT_FALSE(hud->isSprintButtonPressed);
    EXPECT_NEAR(hud->sprintCounter, 100.0f - 20.0f * 2.5f, 0.5f);
    EXPECT_NEAR(hud->sprintBar->fillAmount, 1.0f - hud->sprintCounter / 100.0f, 1e-5f);
    t.Seconds(0.2f);                                                       // 2.7 s
    EXPECT_EQ(hud->sprintBar->color, glm::vec4(1.0f, 0.9f, 0.15f, 1.0f));  // over half: yellow

    t.Seconds(2.6f);  // 5.3 s
    EXPECT_LE(hud->sprintCounter, 0.0f);
    EXPECT_EQ(hud->sprintBar->color, glm::vec4(1.0f, 0.2f, 0.15f, 1.0f));  // full: red
    t.Seconds(0.5f);                                                       // 5.8 s: sprinting
    EXPECT_TRUE(hud->isSprintButtonPressed);
    EXPECT_TRUE(ControllerScript::sprintEnabled);
    EXPECT_EQ(mine[0]->animator->GetFloat("BlendVal"), 2.0f);
    const float drained = hud->sprintCounter;
    EXPECT_NEAR(drained, 30.0f * 0.3f, 1.0f);

    t.Seconds(0.9f);  // 6.7 s: released at 6.5, refilling from where it stopped
    EXPECT_FALSE(hud->isSprintButtonPressed);
    EXPECT_FALSE(ControllerScript::sprintEnabled);
    EXPECT_NEAR(hud->sprintCounter, 30.0f * 1.0f - 20.0f * 0.2f, 1.0f);
    t.Seconds(0.5f);  // 7.2 s: pressed at 7.0 before the meter was full
    EXPECT_FALSE(hud->isSprintButtonPressed);
}

TEST_F(MatchControls, SprintNeedsARunningFootballerAndEndsWhenTheMeterIsEmpty) {
    Build({{Vec3(0.0f), 180.0f}}, {});
    ball->transform().setPosition(Vec3(0.0f, BallPhysics::kRadius, 30.0f));
    MakeControlled(mine[0]);
    hud->sprintCounter = 0.0f;
    // Standing: the press is ignored.
    Play(InputScript().HoldKey(Key::LeftShift, Span::Frames(0, 3)));
    t.Frames(5);
    EXPECT_FALSE(hud->isSprintButtonPressed);
    hud->sprintCounter = 0.0f;

    InputScript s;
    s.SetAxis(InputAxis::Vertical, 1.0f, Span::Seconds(0.0, 6.0));
    s.HoldButton(VirtualButton::Sprint, Span::Seconds(1.0, 5.0));  // gamepad or key alike
    Play(std::move(s));
    t.Seconds(1.2f);
    EXPECT_TRUE(hud->isSprintButtonPressed);
    // 100 units at 30 a second, then it stops by itself though still held.
    t.Seconds(100.0f / 30.0f - 0.3f);
    EXPECT_TRUE(hud->isSprintButtonPressed);
    t.Seconds(0.3f);
    EXPECT_FALSE(hud->isSprintButtonPressed);
    EXPECT_GE(hud->sprintCounter, 95.0f);
}

// ---- power kick --------------------------------------------------------------------------

TEST_F(MatchControls, PowerButtonSpendsAStoredPowerKickExceptDuringACorner) {
    BuildWithBall();
    t.store().SetInt("PowerKickRemaining", 2);
    core->state = InGameState::CORNER_DOING;
    core->timeToChangeState = 100.0f;  // the corner itself waits
    Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
    t.Frames(4);
    EXPECT_FALSE(hud->isPowerButtonPressed);
    EXPECT_FALSE(ControllerScript::powerEnabled);
    EXPECT_EQ(GameConstants::getPowerKickRemaining(), 2);

    core->state = InGameState::CAMERA_SHOW;  // no play: the footballer stays put
    Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
    t.Frames(4);
    EXPECT_TRUE(hud->isPowerButtonPressed);
    EXPECT_TRUE(ControllerScript::powerEnabled);
    EXPECT_EQ(GameConstants::getPowerKickRemaining(), 1);
    EXPECT_EQ(t.store().GetInt("PowerKickRemaining"), 1);
    EXPECT_EQ(hud->PowerKickRemaining->text, "1");
    EXPECT_TRUE(hud->powerSlider->activeSelf());
}

TEST_F(MatchControls, WithNoPowerKicksLeftTheNextShotIsStillAPowerShot) {
    WithoutScreen("alertMenu");
    BuildWithBall();
    t.store().SetInt("PowerKickRemaining", 0);
    core->state = InGameState::CAMERA_SHOW;
    Log::StartCapture();
    Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
    t.Frames(4);
    Log::StopCapture();
    EXPECT_TRUE(hud->isPowerButtonPressed);
    EXPECT_FALSE(ControllerScript::powerEnabled);
    EXPECT_EQ(GameConstants::getPowerKickRemaining(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // no dialog to wait under
}

TEST_F(MatchControls, PowerKickRunsAtGoalAndShootsAtFullPowerFromFifteenMetres) {
    // 30 m out; the power mode is bought with the power button.
    Build({{Vec3(0.0f, 0.0f, kGoalZ + 30.0f), 180.0f}}, {});
    GiveBall(mine[0]);
    t.Frames(1);
    Play(InputScript().HoldKey(Key::Space, Span::Frames(0, 2)));
    ASSERT_TRUE(RunUntil([&] { return ControllerScript::powerEnabled; }, 0.5f));
    MakeControlled(mine[0]);

    float bar = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ball->owner) bar = mine[0]->barPosition;
            return ball->owner == nullptr;
        },
        6.0f));
    const float distance =
        glm::length(goalAim->transform().position() - mine[0]->transform().position());
    EXPECT_LT(distance, 15.0f);
    EXPECT_EQ(mine[0]->animator->GetFloat("BlendAction"), 4.0f);
    const float a = std::clamp(bar * 7.0f / 20.0f, 15.0f, 35.0f);
    EXPECT_NEAR(Horizontal(BallVelocity()), a, 1e-3f);  // not slowed like a normal shot
    EXPECT_FALSE(ControllerScript::powerEnabled);
    EXPECT_FALSE(hud->isPowerButtonPressed);
    EXPECT_TRUE(ball->GetComponent<SphereCollider>()->enabled());

    // The next time it has the ball with the stick idle, it just stands.
    ASSERT_TRUE(RunUntil([&] { return !mine[0]->animator->GetBool("action"); }, 2.0f));
    GiveBall(mine[0]);
    MakeControlled(mine[0]);
    const Vec3 at = mine[0]->transform().position();
    t.Seconds(0.5f);
    EXPECT_LT(glm::length(mine[0]->transform().position() - at), 0.3f);
}

// ---- notices and help --------------------------------------------------------------------

TEST_F(MatchControls, NoticeShowsForItsDurationAndALaterOneRestartsTheClock) {
    BuildWithBall();
    hud->showNotificationLabelForText("Time End", 1.0f);
    EXPECT_TRUE(hud->notificationLabel->gameObject()->activeSelf());
    EXPECT_EQ(hud->notificationLabel->text, "Time End");
    t.Seconds(0.6f);
    hud->showNotificationLabelForText("Half Time", 1.0f);
    t.Seconds(0.6f);
    EXPECT_TRUE(hud->notificationLabel->gameObject()->activeSelf());
    EXPECT_EQ(hud->notificationLabel->text, "Half Time");
    t.Seconds(0.5f);
    EXPECT_FALSE(hud->notificationLabel->gameObject()->activeSelf());
}

TEST_F(MatchControls, F1ShowsTheBindingsOfEveryControl) {
    BuildWithBall();
    EXPECT_FALSE(hud->helpShown());
    Play(InputScript().HoldKey(Key::F1, Span::Frames(0, 1)));
    t.Frames(3);
    EXPECT_TRUE(hud->helpShown());
    const std::string help = MatchHud::HelpText();
    for (const char* expected :
         {"Z", "X", "Left Shift", "Space", "Escape", "A", "B", "Y", "Start", "W A S D"}) {
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
    }
    Play(InputScript().HoldKey(Key::F1, Span::Frames(0, 1)));
    t.Frames(3);
    EXPECT_FALSE(hud->helpShown());
}

TEST_F(MatchControls, PauseWithoutAPauseMenuKeepsPlaying) {
    WithoutScreen("pauseMenu");
    BuildWithBall();
    Log::StartCapture();
    Play(InputScript().HoldKey(Key::Escape, Span::Frames(0, 1)));
    t.Frames(3);
    Play(InputScript().HoldKey(Key::Escape, Span::Frames(0, 1)));
    t.Frames(3);
    EXPECT_EQ(Log::CountOf("no pause menu"), 1);
    Log::StopCapture();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// ---- first-match tutorial ----------------------------------------------------------------

TEST_F(MatchControls, TutorialCoachesThroughFourPassPresses) {
    BuildWithBall();
    core->state = InGameState::CAMERA_SHOW;
    GameConstants::TutorialOnHai = true;
    struct Step {
        const char* instruction;
        bool dialog;  // the dialog pops up (and holds the game) 0.1 s later
    };
    const Step steps[] = {
        {" Good! Let's Pass the Ball again ", false},
        {" Great! Let's Give another shot ", true},
        {" Weldone! You are Good in it. Press the Button one last time. ", false},
        {"Press the sprint button and move the player ", true},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        Play(InputScript().HoldKey(Key::Z, Span::Frames(0, 2)));
        t.Seconds(0.3f);
        EXPECT_EQ(hud->ShootButtonInstruction->text, steps[i].instruction);
        EXPECT_EQ(hud->TutorialDialog->activeSelf(), steps[i].dialog);
        if (steps[i].dialog) {
            EXPECT_EQ(Time::timeScale(), 0.0f);
            hud->TutorialDialogDisable();  // the dialog's OK
            EXPECT_EQ(Time::timeScale(), 1.0f);
            EXPECT_FALSE(hud->TutorialDialog->activeSelf());
        }
    }
    EXPECT_EQ(hud->passCount, 5);  // the sprint step moves the count on
    EXPECT_FALSE(hud->Pass->activeSelf());
    EXPECT_TRUE(hud->Sprint->activeSelf());
    EXPECT_TRUE(hud->HandPointerOnSprintButton->activeSelf());
    EXPECT_FALSE(hud->HandPointerOnPassButton->activeSelf());
}

TEST_F(MatchControls, TutorialCompletionIsSkippedForAnExperiencedUser) {
    BuildWithBall();
    GameConstants::TutorialOnHai = false;  // three matches played, flag clear
    mine[0]->TutorialComplete();
    t.Seconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud->TutorialDialog->activeSelf());
    EXPECT_FALSE(hud->CompleteTutorialText->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tl::test
