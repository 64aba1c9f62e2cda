// PauseMenuListener: the in-match pause screen.
#include "menus/PauseMenuListener.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/MatchSounds.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/InputBindings.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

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

std::string Abbreviation(const std::string& team) {
    std::string s = team.substr(0, 3);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void ShowHud(bool on) {
    GameObject* hud =
        on ? GameObject::FindWithTagIncludingInactive("HUD") : GameObject::FindWithTag("HUD");
    if (hud && hud->activeSelf() != on) hud->SetActive(on);
}

}  // namespace

void PauseMenuListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 560.0f});
    auto* self = root.AddComponent<PauseMenuListener>();

    MatchScreens::Label(panel, "Title", "PAUSED", 40.0f, {0.0f, -45.0f}, {560.0f, 50.0f})
        ->fontStyle = FontStyle::BOLD;
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 26.0f, {-170.0f, -105.0f}, {150.0f, 36.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "0 - 0", 30.0f, {0.0f, -105.0f}, {150.0f, 36.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 26.0f, {170.0f, -105.0f}, {150.0f, 36.0f});
    self->instructionLabel =
        MatchScreens::Label(panel, "Instruction", "---", 18.0f, {0.0f, -145.0f}, {560.0f, 28.0f});

    // The controls, one line per action: keyboard keys, then the gamepad's.
    float y = -190.0f;
    for (const ButtonBinding& binding : InputBindings::kButtons) {
        const std::string line = std::string(ActionName(binding.button)) + ":  " +
                                 InputBindings::KeysText(binding.button) + "   /   " +
                                 InputBindings::GamepadText(binding.button);
        MatchScreens::Label(panel, "Binding", line, 18.0f, {0.0f, y}, {560.0f, 26.0f});
        y -= 28.0f;
    }

    MatchScreens::Button(panel, "Resume", "button_green", "RESUME", {-125.0f, 30.0f},
                         [self] { self->ResumeButtonClicked(); });
    MatchScreens::Button(panel, "Quit", "button_red", "QUIT MATCH", {125.0f, 30.0f},
                         [self] { self->EndMatchButtonClicked(); });
}

void PauseMenuListener::Awake() {
    Time::setTimeScale(0.0f);
}
void PauseMenuListener::OnEnable() {
    Time::setTimeScale(0.0f);
}

void PauseMenuListener::Start() {
    Time::setTimeScale(0.0f);
    if (team1Name) team1Name->SetText(Abbreviation(ControllerScript::team1Name));
    if (team2Name) team2Name->SetText(Abbreviation(ControllerScript::team2Name));
    // The statistics' goals change only at breaks and at the end, so a goal scored since
    // the last break is not shown here yet.
    if (goalLabel) {
        goalLabel->SetText(std::to_string(GameStatsScript::ownTeamGoals) + " - " +
                           std::to_string(GameStatsScript::otherTeamGoals));
    }
    if (instructionLabel) instructionLabel->SetText("---");
    ShowHud(false);
    MatchSounds::stopMatchBackgroundSound();
}

void PauseMenuListener::ResumeButtonClicked() {
    Time::setTimeScale(1.0f);
    MatchSounds::stopMenuBackgroundSound();
    MatchSounds::playMatchBackgroundSound();
    ShowHud(true);
    GameObject::Destroy(gameObject());
}

void PauseMenuListener::EndMatchButtonClicked() {
    QuitMatchConfirm();
}

void PauseMenuListener::QuitMatchConfirm() {
    GameConstants::winner = Winner::AI;
    switch (GameModeManager::mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::DAILY_CHALLENGE:
        case GameMode::MAP:
        case GameMode::PENALTY:
            MatchScreens::OpenQuickMatchEnd("PauseMenuListener");
            break;
        default:
            // Modes whose own end screens are not built yet leave the match for the menu.
            MatchScreens::LoadMainMenuScene();
            break;
    }
    GameObject::Destroy(gameObject());
}

}  // namespace tl
