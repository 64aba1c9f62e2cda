// FreeKickDialogListner: the free-kick dialog.
#include "menus/FreeKickDialogListner.h"

#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "menus/MatchScreens.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// Where the last owner's current action stands, 0 at its start; -1 with nobody to ask.
float LastOwnerActionTime() {
    Ball* ball = Ball::share;
    GameObject* owner = ball ? ball->lastBallOwner : nullptr;
    Player* player = owner ? owner->GetComponent<Player>() : nullptr;
    if (!player || !player->animator) return -1.0f;
    return player->animator->GetCurrentAnimatorStateInfo().normalizedTime;
}

}  // namespace

void FreeKickDialogListner::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 300.0f});
    auto* self = root.AddComponent<FreeKickDialogListner>();

    MatchScreens::Label(panel, "Title", "FOUL!", 44.0f, {0.0f, -55.0f}, {600.0f, 56.0f})
        ->fontStyle = FontStyle::BOLD;
    MatchScreens::Label(panel, "Message", "Your player was brought down. Make the call:", 22.0f,
                        {0.0f, -120.0f}, {680.0f, 32.0f});

    MatchScreens::Button(panel, "FreeKick", "button_green", "FREE KICK", {-240.0f, 35.0f},
                         [self] { self->FreeKickButtonPressed(); });
    MatchScreens::Button(panel, "RedCard", "button_red", "RED CARD", {0.0f, 35.0f},
                         [self] { self->RedCardButtonClicked(); });
    MatchScreens::Button(panel, "Close", "button_grey", "PLAY ON", {240.0f, 35.0f},
                         [self] { self->closeButtonClicked(); });
}

void FreeKickDialogListner::Awake() {
    coreGame = CoreGame::inGame;
}

void FreeKickDialogListner::Start() {
    Time::setTimeScale(0.0f);
}

void FreeKickDialogListner::FreeKickButtonPressed() {
    const float at = LastOwnerActionTime();
    // A foul the match has just called always gives its free kick; a dialog opened any
    // other way asks how far the last owner's action had gone.
    const bool foulCalled = coreGame && coreGame->hasFoulSpot;
    if (foulCalled || (at >= 0.0f && at < kLatestFoulTime)) {
        if (coreGame) coreGame->AwardFreeKick();
        GameConstants::SlideCheck = false;
    }
    Close();
}

void FreeKickDialogListner::RedCardButtonClicked() {
    if (coreGame) {
        coreGame->hasFoulSpot = false;
        // The offender leaves the pitch; the opponents restart from their receiver.
        if (GameObject* offender = coreGame->lastTouched) offender->SetActive(false);
        Ball* ball = coreGame->sphere ? coreGame->sphere : Ball::share;
        if (ball && coreGame->passed_opponent) {
            ball->owner = coreGame->passed_opponent->gameObject();
            ball->lastBallOwner = ball->owner;
        } else {
            Log::Warning("FreeKickDialogListner: no ball or receiver for the restart");
        }
    }
    Close();
}

void FreeKickDialogListner::closeButtonClicked() {
    if (coreGame) coreGame->hasFoulSpot = false;  // play on from where the ball is
    Close();
}

void FreeKickDialogListner::Close() {
    Time::setTimeScale(1.0f);
    GameObject::Destroy(gameObject());
}

}  // namespace tl
