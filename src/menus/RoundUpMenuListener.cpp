// RoundUpMenuListener: the match summary screen.
#include "menus/RoundUpMenuListener.h"

#include <string>

#include "audio/SoundEffectManager.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/InGameState.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Everything before this minute counts as a break, whatever the period.
constexpr int kBreakBeforeMinute = 50;
constexpr glm::vec2 kFlagSize{96.0f, 64.0f};

// The break is named after the period that just ended (the marker as the period checks
// left it): only the second break is half-time.
const char* BreakTitle(int periodMarker) {
    // The comparisons cover every integer: 2 and below is the first break, 3 and 4 are half-time,
    // 5 and above is the third.
    if (periodMarker <= 2) return "1st Period";
    if (periodMarker >= 5) return "3rd Period";
    return "Half Time";
}

// One number a line, in the order of the captions in Build's StatNames label; goals and deaths
// fill two lines each. The columns match only while both keep six lines.
std::string StatLines(int passes, int shots, int goals, int deaths) {
    return std::to_string(passes) + "\n" + std::to_string(shots) + "\n" + std::to_string(goals) +
           "\n" + std::to_string(goals) + "\n" + std::to_string(deaths) + "\n" +
           std::to_string(deaths);
}

}  // namespace

// Lays out the screen and keeps pointers to the parts that change. Those labels start empty and
// the flags without a team; Start fills them from the match.
void RoundUpMenuListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 540.0f});
    auto* self = root.AddComponent<RoundUpMenuListener>();

    self->currentRoundLabel =
        MatchScreens::Label(panel, "Title", "", 40.0f, {0.0f, -45.0f}, {560.0f, 50.0f});
    self->currentRoundLabel->fontStyle = FontStyle::BOLD;
    self->statusLabel =
        MatchScreens::Label(panel, "Status", "", 18.0f, {0.0f, -82.0f}, {560.0f, 26.0f});
    self->team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-190.0f, -120.0f}, kFlagSize);
    self->team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {190.0f, -120.0f}, kFlagSize);
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 24.0f, {-190.0f, -190.0f}, {160.0f, 32.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 24.0f, {190.0f, -190.0f}, {160.0f, 32.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 40.0f, {0.0f, -127.0f}, {160.0f, 50.0f});
    self->goalLabel->fontStyle = FontStyle::BOLD;

    // The three columns share one top, one box size and one font size, so that line n of the
    // numbers stands level with line n of the captions.
    constexpr float kStatsTop = -240.0f;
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

// Puts the match on hold, fills in teams, score and statistics, then decides whether this is a
// break or the end. That decision sets the title, the advert request and what the continue button
// will do.
void RoundUpMenuListener::Start() {
    core_ = CoreGame::inGame;
    if (core_) {
        core_->playedFinalSound = false;
        // A penalty shoot-out keeps its own state and its referee as they are. In the other modes
        // the match enters the break state and the referee is hidden until continueButtonClicked
        // shows him again.
        if (GameModeManager::mode != GameMode::PENALTY) {
            core_->state = InGameState::BREAK_TIME;
            MatchEndFlow::Show(core_->referee, false);
        }
    }
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopFinalTimeSound();

    // Provisional text: both branches at the end of Start replace it, with the name of the break
    // or with "Summary".
    if (currentRoundLabel) currentRoundLabel->SetText(std::to_string(GameConstants::currentRound));
    MatchEndFlow::SetFlag(team1flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(team2flag, ControllerScript::team2Name);
    if (team1Name) team1Name->SetText(MatchEndFlow::Abbreviation(ControllerScript::team1Name));
    if (team2Name) team2Name->SetText(MatchEndFlow::Abbreviation(ControllerScript::team2Name));
    if (goalLabel) goalLabel->SetText(MatchEndFlow::GoalsText(" - "));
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
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
        sfx->stopMatchBackgroundSound();
        sfx->playWhislteSound();
        sfx->playRoundUpSound();
    }
    MatchEndFlow::ShowHud(false);

    // Without a match object nothing counts as decided early, and the clock alone makes the choice
    // below.
    const bool gameOver = core_ && core_->gameOver;
    // Stored because the continue button acts on it later, when the clock or the match may have
    // changed. Minute 45 with no early decision gives true; minute 50, or gameOver at any minute,
    // gives false.
    isHalfTime = CoreGame::gameTime < kBreakBeforeMinute && !gameOver;
    if (isHalfTime) {
        // Restored at once here and after an early decision below; an ordinary full-time leaves
        // the scale alone until the continue button sets it.
        Time::setTimeScale(1.0f);
        // With no match to ask, marker 4 is used, which BreakTitle turns into "Half Time".
        if (currentRoundLabel) currentRoundLabel->SetText(BreakTitle(core_ ? core_->bFirstHalf : 4));
        MatchEndFlow::AskAdvertising("OnHalfSummaryMenu");
    } else {
        // A career level decided early (gameOver) ends like a break as far as adverts go.
        if (gameOver) Time::setTimeScale(1.0f);
        if (currentRoundLabel) currentRoundLabel->SetText("Summary");
        if (statusLabel) statusLabel->SetText("");
        MatchEndFlow::AskAdvertising(gameOver ? "OnHalfSummaryMenu" : "OnGameOver");
    }
}

// Follows the choice Start stored: a break resumes the match and returns early, while an end opens
// the next screen, offers the rating and closes this one.
void RoundUpMenuListener::continueButtonClicked() {
    Time::setTimeScale(1.0f);
    if (isHalfTime) {
        // The match may have been left since the screen opened: ask again.
        if (CoreGame* core = CoreGame::inGame) {
            // Set before SetupGameAfterHalf, so that the set-up runs with the flag already in
            // place.
            core->isHalfTime = true;
            core->SetupGameAfterHalf();
            MatchEndFlow::Show(core->referee, true);
        } else {
            Log::Warning("RoundUpMenuListener: no match to resume");
        }
        // The screen closes and the HUD returns even when there was no match to resume, so the
        // user is not left on a summary that leads nowhere.
        GameObject::Destroy(gameObject());
        MatchEndFlow::ShowHud(true);
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
            sfx->stopMenuBackgroundSound();
            sfx->playMatchBackgroundSound();
            sfx->playWhislteSound();
        }
        return;
    }

    // The next screen depends on the mode, the winner and the result together, and it is asked for
    // while this summary still exists.
    MatchEndFlow::Open(MatchEndFlow::AfterSummary(GameModeManager::mode, GameConstants::winner,
                                                  GameConstants::matchWin),
                       "RoundUpMenuListener");
    MatchEndFlow::OfferRating();
    GameObject::Destroy(gameObject());
}

}  // namespace tl
