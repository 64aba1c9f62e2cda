// Autopilot: the first-match tutorial, played as a new player plays it. Each frame it asks
// the controls what the current step wants (the same question the on-screen hints answer)
// and does that with the pad: the pass button, the stick, sprint on the run, a held shot;
// a tutorial dialog that holds the game is read, then closed with the pass button, its OK.
#include "controls/Autopilot.h"

#include "controls/ControlPrompts.h"
#include "controls/HudButtonListener.h"
#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tl {

namespace {

constexpr float kTutorialReadTime = 0.6f;     // real seconds a dialog is read before its OK
constexpr float kTutorialPressEvery = 1.2f;   // real seconds between the step's presses
constexpr float kTutorialShotHold = 0.5f;     // seconds the tutorial's shot is held

Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

bool Autopilot::PlayTutorial(CoreGame& core, Ball& ball) {
    HudButtonListener* hud = HudButtonListener::share;
    if (!hud) return false;
    const float real = Time::unscaledDeltaTime();
    tutorialWait_ += real;

    const bool dialogUp = hud->TutorialDialog && hud->TutorialDialog->activeInHierarchy();
    if (dialogUp && Time::timeScale() == 0.0f) {
        if (tutorialWait_ >= kTutorialReadTime) {
            tutorialWait_ = 0.0f;
            Hold(GamepadButton::A);
        }
        return true;
    }
    if (!GameConstants::TutorialOnHai) return false;

    using Action = ControlPrompts::Action;
    // A kick-off taker waiting for the pass: the kick-off first, whatever step the tutorial
    // has counted itself on to (a press it counted may have come before the taker stood).
    if (hud->UserRestart() == Action::KickOff) {
        if (tutorialWait_ >= kTutorialPressEvery) {
            tutorialWait_ = 0.0f;
            Hold(GamepadButton::A);
        }
        return true;
    }
    const Action ask = hud->TutorialAsk();
    if (ask == Action::None) return false;
    GameObject* me = ball.inputPlayer;
    const bool playing = core.state == InGameState::PLAYING;
    const Vec3 ballPos = ball.transform().position();

    if (ask == Action::Pass) {
        if (tutorialWait_ >= kTutorialPressEvery) {
            tutorialWait_ = 0.0f;
            Hold(GamepadButton::A);
        }
        if (me && playing && ball.owner != me) Steer(core, ballPos - me->transform().position(), false);
        return true;
    }
    if (!me || !playing) return true;
    const Vec3 myPos = me->transform().position();
    if (ask == Action::Move) {
        Steer(core, ball.owner == me ? Vec3(0.0f, 0.0f, -1.0f) : ballPos - myPos, false);
        return true;
    }
    // Sprint and shot are done on the ball: fetch it first.
    if (ball.owner != me) {
        shootHeld_ = -1.0f;
        Steer(core, ballPos - myPos, ask == Action::Sprint);
        return true;
    }
    const Player* mine = me->GetComponent<Player>();
    const Vec3 aim = mine && mine->goalPosition ? mine->goalPosition->transform().position()
                                                : Vec3(0.0f, 0.0f, -43.0f);
    if (ask == Action::Sprint) {
        shootHeld_ = -1.0f;
        Steer(core, Flat(aim - myPos), true);
        return true;
    }
    // The shot: held for a moment, then let go (the release shoots).
    if (shootHeld_ < 0.0f) shootHeld_ = 0.0f;
    shootHeld_ += Time::deltaTime();
    Steer(core, Flat(aim - myPos), false);
    if (shootHeld_ < kTutorialShotHold) {
        Hold(GamepadButton::B);
    } else {
        shootHeld_ = -1.0f;
    }
    return true;
}

}  // namespace tl
