// ScorerTimeHUD: the match clock.
#include "match/ScorerTimeHUD.h"

#include <cstdio>
#include <string>

#include "competitions/CoreLevels.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

// Keeps the match clock as a float of clock seconds and derives the displayed time from it. Start
// may load a career level's situation and then fixes the speed; Update advances the clock during
// play; both end in Show, which publishes the minute to CoreGame and refreshes the label and bar.
// Other code reaches the component through the shared pointer, held from Awake to OnDestroy.
void ScorerTimeHUD::Awake() {
    share = this;
}

void ScorerTimeHUD::OnDestroy() {
    if (share == this) share = nullptr;
}

void ScorerTimeHUD::Start() {
    if (!inGame) inGame = CoreGame::inGame;
    if (!thisText) thisText = GetComponent<UiText>();
    if (GameModeManager::mode == GameModeManager::GameMode::WORLDMAP) {
        // A career level goes on from its scripted situation: its clock, score and period.
        // As the table defines it: an earlier attempt's marks (a won level's period) stay out.
        if (const auto level = CoreLevels::Definition(ControllerScript::team2)) {
            timeMatch = level->timePassed;
            GameStatsScript::ownTempTeamGoals = level->ownGoals;
            GameStatsScript::otherTempTeamGoals = level->opponentGoals;
            if (inGame) {
                inGame->score_local = level->ownGoals;
                inGame->score_visiting = level->opponentGoals;
                inGame->bFirstHalf = level->isHalf;
                inGame->isHalfTime = level->isHalfTime;
            }
        } else {
            Log::WarningOnce("ScorerTimeHUD.map", "ScorerTimeHUD: no career level " +
                                                      std::to_string(ControllerScript::team2));
        }
    }
    // A higher setting means a slower clock and a longer match. Setting 1 gives 11, or 55 clock
    // seconds per real second at the default TRANSFORM_TIME; setting 4 gives 5, or 25.
    timeFactor = 13 - 2 * ControllerScript::getGamePlayTimeFactor();
    Show();
}

void ScorerTimeHUD::Update() {
    // The clock stands still during stoppages, since any state but PLAYING skips the step.
    if (inGame && inGame->shouldKickOffNow && inGame->state == InGameState::PLAYING) {
        timeMatch += Time::deltaTime() * TRANSFORM_TIME * static_cast<float>(timeFactor);
    }
    Show();
}

void ScorerTimeHUD::Show() {
    // Works in whole hundredths: 754.5 s becomes 75450, giving minute 12 and, from the remaining
    // 3450, second 34.
    const int t = static_cast<int>(timeMatch * 100.0f);
    minutes = t / 6000;
    seconds = (t % 6000) / 100;
    // Uses the whole minute, so the bar moves in steps of 1/90; minute 45 fills half.
    if (timeSlider) timeSlider->fillAmount = static_cast<float>(minutes) / 90.0f;
    CoreGame::gameTime = minutes;
    // The shown values start at -1, so the first call writes the label even at 00:00.
    if (thisText && (minutes != shownMinutes_ || seconds != shownSeconds_)) {
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
        std::snprintf(label_, sizeof(label_), "%02d:%02d", minutes, seconds);
        thisText->text.assign(label_);
    }
}

void ScorerTimeHUD::win() {
    if (!inGame) return;
    inGame->score_local = 9;
    inGame->score_visiting = 2;
    // Equals 89:20, which leaves 40 clock seconds to the 90th minute.
    timeMatch = 5360.2f;
    inGame->bFirstHalf = 2;
}

void ScorerTimeHUD::loose() {
    if (!inGame) return;
    inGame->score_local = 9;
    inGame->score_visiting = 12;
    timeMatch = 5360.2f;
    inGame->bFirstHalf = 2;
}

}  // namespace tl
