// PauseMenuListener: the in-match pause screen.
#include "menus/PauseMenuListener.h"

#include <string>

#include "ads/Advertising.h"
#include "audio/SoundEffectManager.h"
#include "competitions/CoreLevels.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputBindings.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Both flags take this one size, a 3:2 shape, so they match on either side of the score.
constexpr glm::vec2 kFlagSize{72.0f, 48.0f};

// The switch has no default and names Count explicitly, so a compiler that warns about unhandled
// enumerators can point here when a button is added. Count, and a value outside the enum, drop out
// to the empty string, which would leave a binding line starting with ":  ".
const char* ActionName(VirtualButton b) {
    switch (b) {
        case VirtualButton::Pass:
            return "Pass";
        case VirtualButton::Shoot:
            return "Shoot";
        case VirtualButton::Sprint:
            return "Sprint";
        case VirtualButton::Power:
            return "Power kick";
        case VirtualButton::Pause:
            return "Pause";
        case VirtualButton::Camera:
            return "Camera";
        case VirtualButton::Count:
            break;
    }
    return "";
}

}  // namespace

// Lays out the widgets with neutral text; OnEnable and Start put in the real names, score and
// instruction. The button callbacks hold a raw `self`, which works because the buttons sit under
// the same root as the component and go when it goes.
void PauseMenuListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 570.0f});
    // The component is added before its labels exist, so its pointers are null until the lines
    // below assign them. An OnEnable in that gap would stop at its null check.
    auto* self = root.AddComponent<PauseMenuListener>();

    MatchScreens::Label(panel, "Title", "PAUSED", 40.0f, {0.0f, -45.0f}, {560.0f, 50.0f})
        ->fontStyle = FontStyle::BOLD;
    self->team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-280.0f, -104.0f}, kFlagSize);
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 26.0f, {-170.0f, -110.0f}, {120.0f, 36.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "0 - 0", 32.0f, {0.0f, -108.0f}, {150.0f, 40.0f});
    self->goalLabel->fontStyle = FontStyle::BOLD;
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 26.0f, {170.0f, -110.0f}, {120.0f, 36.0f});
    self->team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {280.0f, -104.0f}, kFlagSize);
    self->instructionLabel =
        MatchScreens::Label(panel, "Instruction", "---", 18.0f, {0.0f, -160.0f}, {680.0f, 28.0f});

    // The controls, one line per action: keyboard keys, then the gamepad's.
    float y = -205.0f;
    // The lines follow the binding table, so a changed key shows here without an edit. Line n,
    // counted from 0, sits at -205 - 28n: the third is at -261. With boxes 26 high, that leaves 2
    // units between them.
    for (const ButtonBinding& binding : InputBindings::kButtons) {
        const std::string line = std::string(ActionName(binding.button)) + ":  " +
                                 InputBindings::KeysText(binding.button) + "   /   " +
                                 InputBindings::GamepadText(binding.button);
        MatchScreens::Label(panel, "Binding", line, 18.0f, {0.0f, y}, {680.0f, 26.0f});
        y -= 28.0f;
    }

    // The caption is built from kRewardVideoCoins, so it reads "+20 COINS" and follows the
    // constant.
    MatchScreens::Button(panel, "RewardVideo", "button_orange",
                         "+" + std::to_string(kRewardVideoCoins) + " COINS", {0.0f, 105.0f},
                         [self] { self->ShowRewardVideo(); });
    // Enter on a fresh pause screen resumes (never the video or a restart).
    MatchScreens::Button(panel, "Resume", "button_green", "RESUME", {-240.0f, 30.0f},
                         [self] { self->ResumeButtonClicked(); })
        ->defaultFocus = true;
    MatchScreens::Button(panel, "Restart", "button_blue", "RESTART", {0.0f, 30.0f},
                         [self] { self->RestartButtonClicked(); });
    MatchScreens::Button(panel, "Quit", "button_red", "QUIT MATCH", {240.0f, 30.0f},
                         [self] { self->EndMatchButtonClicked(); });
}

// Awake, OnEnable and Start each set the scale to 0. It is an absolute value, so repeating it does
// no harm, and play stays frozen whichever of them runs last.
void PauseMenuListener::Awake() {
    Time::setTimeScale(0.0f);
}

void PauseMenuListener::OnEnable() {
    Time::setTimeScale(0.0f);
    if (!instructionLabel) return;
    // In this mode team2 carries a level number instead of an opponent. With team2 = 3 the label
    // reads "Level 3 :-  " followed by that level's statement; if LevelAt returns null, only the
    // prefix is shown.
    if (GameModeManager::mode == GameMode::WORLDMAP) {
        // team2 is the level's own number (levels count from 1).
        const CoreLevels::Level* level = CoreLevels::LevelAt(ControllerScript::team2);
        instructionLabel->SetText("Level " + std::to_string(ControllerScript::team2) + " :-  " +
                                  (level ? level->statement : std::string()));
    } else {
        instructionLabel->SetText("---");
    }
}

void PauseMenuListener::Start() {
    Time::setTimeScale(0.0f);
    MatchEndFlow::SetFlag(team1flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(team2flag, ControllerScript::team2Name);
    if (team1Name) team1Name->SetText(MatchEndFlow::Abbreviation(ControllerScript::team1Name));
    if (team2Name) team2Name->SetText(MatchEndFlow::Abbreviation(ControllerScript::team2Name));
    // The score as the board shows it: the statistics' goals are only brought up to date at
    // the breaks, so they went stale with the first goal of a period.
    if (goalLabel) {
        const CoreGame* core = CoreGame::inGame;
        // With a match running, score_local 2 and score_visiting 1 give "2 - 1". Without one,
        // GoalsText gets the same separator, so the label keeps its form.
        goalLabel->SetText(core ? std::to_string(core->score_local) + " - " +
                                      std::to_string(core->score_visiting)
                                : MatchEndFlow::GoalsText(" - "));
    }
    // The HUD and the two background sounds are switched here and switched back in
    // ResumeButtonClicked. Whatever is added to one side needs its opposite on the other.
    MatchEndFlow::ShowHud(false);
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
        sfx->stopMatchBackgroundSound();
        sfx->playMenuBackgroundSound();
    }
}

// Key handling relies on Update still being called while the time scale is 0. Nothing in this
// class clears quitQuestion_ after an answer, so the pause key works again only once the Ref
// itself tests false.
void PauseMenuListener::Update() {
    // The quit question is answered first; the pause key does not resume beneath it.
    if (quitQuestion_) return;
    if (Input::GetButtonDown(VirtualButton::Pause)) ResumeButtonClicked();
}

// The listener's lambda captures `this`; left on the event, a later confirmation of some other
// question would call into a destroyed component. A handler of 0 means none is registered.
void PauseMenuListener::OnDestroy() {
    // The dialog's event is class-level and outlives this screen.
    if (quitHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(quitHandler_);
    quitHandler_ = 0;
}

// Reached from the RESUME button and from the pause key in Update, so both undo the pause in the
// same way. Destroying the object comes last, after time, sound and HUD are back.
void PauseMenuListener::ResumeButtonClicked() {
    Time::setTimeScale(1.0f);
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
        sfx->stopMenuBackgroundSound();
        sfx->playMatchBackgroundSound();
    }
    MatchEndFlow::ShowHud(true);
    GameObject::Destroy(gameObject());
}

// A second press while the question is open does nothing, so two dialogs never stack up from here.
void PauseMenuListener::EndMatchButtonClicked() {
    // A quit is recorded as a loss: ask first. Without the dialog there is no one to ask.
    if (quitQuestion_) return;
    if (!InstantiateMenuManager::Template("alertMenu")) {
        QuitMatchConfirm();
        return;
    }
    // A question closed without confirming leaves its listener registered, since this class
    // removes it only on confirm, on destroy or here. Without this line, asking twice and then
    // confirming would run the quit twice.
    if (quitHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(quitHandler_);
    AlertDialogManager::Question q =
        AlertDialogManager::Ask(kQuitQuestion, true, [this] { AlertDialogConfirmButtonClicked(); });
    quitHandler_ = q.handler;
    quitQuestion_ = q.dialog;
}

// Zeroing the handler after removal keeps OnDestroy, which follows from the quit, from removing it
// again.
void PauseMenuListener::AlertDialogConfirmButtonClicked() {
    // It runs once, for the question this screen asked.
    if (quitHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(quitHandler_);
    quitHandler_ = 0;
    QuitMatchConfirm();
}

// The winner is set before the end screen opens, so that screen finds the loss already recorded.
// Unlike resume and restart, this method leaves the time scale and the HUD alone: the end screen
// opens with play still frozen.
void PauseMenuListener::QuitMatchConfirm() {
    GameConstants::winner = Winner::AI;
    MatchEndFlow::Open(MatchEndFlow::AfterQuit(GameModeManager::mode), "PauseMenuListener");
    GameObject::Destroy(gameObject());
}

void PauseMenuListener::RestartButtonClicked() {
    // The time scale is global and not part of the scene, so it is restored before the load;
    // otherwise the new match could begin frozen.
    Time::setTimeScale(1.0f);
    // Penalty shoot-outs have their own scene; the other modes share the gameplay scene. The mode
    // and teams are static values this method does not touch, so the same fixture is played again.
    if (GameModeManager::mode == GameMode::PENALTY) {
        ControllerScript::LoadPenaltyScene();
    } else {
        ControllerScript::LoadGamePlayScene();
    }
}

void PauseMenuListener::MoreGamesButtonCLicked() {
    MatchEndFlow::MoreGames();
}

void PauseMenuListener::ShowRewardVideo() {
    // Paid by the video's end (the reward handler), never by the press.
    Advertising::AskReward(static_cast<int>(AdRewardStates::Pause));
}

}  // namespace tl
