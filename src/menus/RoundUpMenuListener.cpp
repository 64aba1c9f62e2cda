// RoundUpMenuListener: the match summary screen.
#include "menus/RoundUpMenuListener.h"

#include <string>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/InGameState.h"
#include "match/MatchSounds.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Everything before this minute counts as a break, whatever the period.
constexpr int kBreakBeforeMinute = 50;

void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowHud(bool on) {
    Show(on ? GameObject::FindWithTagIncludingInactive("HUD") : GameObject::FindWithTag("HUD"), on);
}

std::string StatLines(int passes, int shots, int goals, int deaths) {
    return std::to_string(passes) + "\n" + std::to_string(shots) + "\n" + std::to_string(goals) +
           "\n" + std::to_string(goals) + "\n" + std::to_string(deaths) + "\n" +
           std::to_string(deaths);
}

}  // namespace

void RoundUpMenuListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 520.0f});
    auto* self = root.AddComponent<RoundUpMenuListener>();

    self->currentRoundLabel =
        MatchScreens::Label(panel, "Title", "", 40.0f, {0.0f, -45.0f}, {560.0f, 50.0f});
    self->currentRoundLabel->fontStyle = FontStyle::BOLD;
    self->statusLabel =
        MatchScreens::Label(panel, "Status", "", 18.0f, {0.0f, -85.0f}, {560.0f, 26.0f});
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 26.0f, {-190.0f, -125.0f}, {200.0f, 36.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 32.0f, {0.0f, -125.0f}, {140.0f, 36.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 26.0f, {190.0f, -125.0f}, {200.0f, 36.0f});

    constexpr float kStatsTop = -235.0f;
    constexpr glm::vec2 kStatsBox{200.0f, 180.0f};
    MatchScreens::Label(panel, "StatNames", "Passes\nShots\nGoals\nScored\nSent off\nInjured",
                        20.0f, {0.0f, kStatsTop}, kStatsBox);
    self->ownStats =
        MatchScreens::Label(panel, "OwnStats", "", 20.0f, {-190.0f, kStatsTop}, kStatsBox);
    self->otherStats =
        MatchScreens::Label(panel, "OtherStats", "", 20.0f, {190.0f, kStatsTop}, kStatsBox);

    MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {0.0f, 30.0f},
                         [self] { self->continueButtonClicked(); });
}

void RoundUpMenuListener::Start() {
    core_ = CoreGame::inGame;
    if (core_) {
        core_->playedFinalSound = false;
        if (GameModeManager::mode != GameMode::PENALTY) {
            core_->state = InGameState::BREAK_TIME;
            Show(core_->referee, false);
        }
    }
    MatchSounds::stopFinalTimeSound();

    if (currentRoundLabel) currentRoundLabel->SetText(std::to_string(GameConstants::currentRound));
    if (team1Name) team1Name->SetText(ControllerScript::team1Name);
    if (team2Name) team2Name->SetText(ControllerScript::team2Name);
    if (goalLabel) {
        goalLabel->SetText(std::to_string(GameStatsScript::ownTeamGoals) + " - " +
                           std::to_string(GameStatsScript::otherTeamGoals));
    }
    if (ownStats) {
        ownStats->SetText(StatLines(GameStatsScript::ownTeamPasses, GameStatsScript::ownTeamAttacks,
                                    GameStatsScript::ownTeamGoals,
                                    GameStatsScript::totalOwnPlayerDeaths));
    }
    if (otherStats) {
        otherStats->SetText(
            StatLines(GameStatsScript::otherTeamPasses, GameStatsScript::otherTeamAttacks,
                      GameStatsScript::otherTeamGoals, GameStatsScript::totalOpponentDeaths));
    }
    MatchSounds::stopMatchBackgroundSound();
    MatchSounds::playWhislteSound();
    ShowHud(false);

    const bool gameOver = core_ && core_->gameOver;
    isHalfTime = CoreGame::gameTime < kBreakBeforeMinute && !gameOver;
    Time::setTimeScale(1.0f);
    if (currentRoundLabel) currentRoundLabel->SetText(isHalfTime ? "Half Time" : "Summary");
    if (!isHalfTime && statusLabel) statusLabel->SetText("");
}

void RoundUpMenuListener::continueButtonClicked() {
    Time::setTimeScale(1.0f);
    if (isHalfTime) {
        // The match may have been left since the screen opened: ask again.
        if (CoreGame* core = CoreGame::inGame) {
            core->isHalfTime = true;
            core->SetupGameAfterHalf();
            Show(core->referee, true);
        } else {
            Log::Warning("RoundUpMenuListener: no match to resume");
        }
        GameObject::Destroy(gameObject());
        ShowHud(true);
        MatchSounds::stopMenuBackgroundSound();
        MatchSounds::playMatchBackgroundSound();
        MatchSounds::playWhislteSound();
        return;
    }

    switch (GameModeManager::mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::PENALTY:
            // The end screen pays the win itself, so it follows whatever the result.
            MatchScreens::OpenQuickMatchEnd("RoundUpMenuListener");
            break;
        default:
            // Modes whose own end screens are not built yet go back to the menu.
            MatchScreens::LoadMainMenuScene();
            break;
    }
    GameObject::Destroy(gameObject());
}

}  // namespace tl
