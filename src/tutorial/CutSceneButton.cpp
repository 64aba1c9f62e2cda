// CutSceneButton: the intro cut scene's Play button.
#include "tutorial/CutSceneButton.h"

#include <string>

#include "audio/SoundEffectManager.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/ScorerTimeHUD.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiText.h"
#include "tutorial/ChallengeInstructionManager.h"
#include "tutorial/IntroFlight.h"

namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;

// Holds the match at its intro until Play is pressed, then hands the controls over. Start hides
// the action buttons, the pause button and the stick and picks the caption, while key releases in
// Update and the button's click both end in disableMe. In world map mode the first call there only
// puts up the briefing and raises count, and the next one starts the match; in other modes the
// first call does. Show passes over null objects and those already in the wanted state, so unset
// fields are tolerated.
void Show(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

bool WorldMap() {
    return GameModeManager::mode == GameMode::WORLDMAP;
}

}  // namespace

void CutSceneButton::Awake() {
    share = this;
}

void CutSceneButton::OnDestroy() {
    // A newer button may have taken share in its own Awake, so the pointer is cleared only while
    // it still refers to this one.
    if (share == this) share = nullptr;
}

void CutSceneButton::Start() {
    core_ = CoreGame::inGame;
    // "A match has been played" is the controller's own decision: it opened this match
    // with the tutorial or not. The match counter cannot tell, the match start has
    // already counted this match.
    const bool tutorialMatch = core_ ? core_->tutorialMatch
                                     : GameConstants::totalNumberOfMatchesPlayed() <= 0 ||
                                           GameConstants::TutorialOnHai;
    // World map mode wins over a tutorial match: the badge stays hidden there even when
    // tutorialMatch is true.
    if (!tutorialMatch || WorldMap()) {
        if (TrainingText) TrainingText->SetText("Play");
        Show(TrainingSprite, false);
    } else {
        if (TrainingText) TrainingText->SetText("Play ");
        Show(TrainingSprite, true);
        Log::Debug("in cut scene button script scorer bar and time is disable ");
    }
    // Has to be read before the stick is hidden below. disableMe restores this value, so a stick
    // that was already off stays off.
    joystickWasShown_ = Joystick && Joystick->activeSelf();
    Show(actionButtons, false);
    Show(PauseButton, false);
    Show(Joystick, false);
    if (WorldMap()) {
        Show(ChallengeInstructionDialog, true);
        if (instruction) instruction->SetText("Level Objective");
        playSound();
    } else {
        Show(ChallengeInstructionDialog, false);
        if (instruction) Show(instruction->gameObject(), false);
    }
}

void CutSceneButton::Update() {
    // On the release: a pass control still held would play the kick-off the moment the
    // match starts.
    if (Input::GetKeyUp(Key::Enter) || Input::GetKeyUp(Key::Space) ||
        Input::GetButtonUp(VirtualButton::Pass)) {
        // Two of these released in the same frame make a single call, so they cannot use up both
        // world map presses at once.
        disableMe();
    }
}

std::string CutSceneButton::LevelBriefing(int level, const std::string& statement, int minutes) {
    return "Level " + std::to_string(level) + "\n\n  [ " + statement + " ]\n" +
           std::to_string(minutes) + " minutes has been passed. \n\n Good Luck. ";
}

void CutSceneButton::disableMe() {
    if (WorldMap() && count == 0) {
        const int minutes = ScorerTimeHUD::share ? ScorerTimeHUD::share->minutes : 0;
        if (instruction) {
            // In this mode team2 serves as the level number, both in the title and for looking up
            // the statement.
            instruction->SetText(LevelBriefing(ControllerScript::team2,
                                               ChallengeInstructionManager::Statement(
                                                   ControllerScript::team2),
                                               minutes));
        }
        ++count;
        return;
    }
    Show(PauseButton, true);
    // The tutorial's first step keeps the stick away until it asks for it.
    Show(Joystick, joystickWasShown_);
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    if (camera) {
        if (Transform* parent = camera->transform().parent()) {
            parent->setLocalEulerAngles(Vec3(0.0f));
        }
    }
    // core_ dates from Start; comparing it with the current match keeps a late press from writing
    // to one that has been replaced or cleared.
    if (core_ && CoreGame::inGame == core_) {
        core_->isCutSceneEnd = true;
        core_->shouldKickOffNow = true;
    }
    Show(GameObject::FindWithTag("CutScene"), false);
    Time::setTimeScale(1.0f);
    if (camera) {
        // Disabling the flight runs its OnDisable, which switches the three rigs off and the match
        // camera back on.
        if (auto* flight = camera->GetComponent<IntroFlight>()) flight->setEnabled(false);
    }
    Show(actionButtons, true);
    Show(gameObject(), false);
    ++count;
}

void CutSceneButton::GetSomething() {
    Invoke(2.7f, [this] { play(); });
}

void CutSceneButton::playSound() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playTypeWriterSound();
}

}  // namespace tl
