// SummaryMenuManager: the short summary screen.
#include "menus/SummaryMenuManager.h"

#include <string>

#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;
using M = InstantiateMenuManager;

// Shows both teams and the score, then leads on according to how the match stands. Build creates
// the labels and flags empty, Start fills them from the match's static data and may put up the
// rating prompt, and continueButtonClicked picks the way out. isHalfTime must be set by the opener
// before continue is pressed, because it is tested ahead of the game mode.
constexpr glm::vec2 kFlagSize{120.0f, 80.0f};

}  // namespace

void SummaryMenuManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 360.0f});
    auto* self = root.AddComponent<SummaryMenuManager>();

    self->title = MatchScreens::Label(panel, "Title", "", 44.0f, {0.0f, -55.0f}, {560.0f, 56.0f});
    self->title->fontStyle = FontStyle::BOLD;
    self->team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-200.0f, -125.0f}, kFlagSize);
    self->team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {200.0f, -125.0f}, kFlagSize);
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 22.0f, {-200.0f, -212.0f}, {200.0f, 30.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 22.0f, {200.0f, -212.0f}, {200.0f, 30.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 44.0f, {0.0f, -137.0f}, {200.0f, 56.0f});
    self->goalLabel->fontStyle = FontStyle::BOLD;
    self->content = MatchScreens::Label(panel, "Content", "Enjoying the match? Rate us!", 20.0f,
                                        {0.0f, -248.0f}, {560.0f, 28.0f})
                        ->gameObject();
    // Hidden from the start; Start shows it only around the rating prompt.
    self->content->SetActive(false);

    MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {0.0f, 35.0f},
                         [self] { self->continueButtonClicked(); });
}

void SummaryMenuManager::Start() {
    const std::string own = ControllerScript::team1Name;
    const std::string opponent = MatchEndFlow::OpponentName();
    if (team1Name) team1Name->SetText(own);
    if (team2Name) team2Name->SetText(opponent);
    if (team1flag) {
        team1flag->gameObject()->setName(own);
        MatchEndFlow::SetFlag(team1flag, own);
    }
    if (team2flag) {
        team2flag->gameObject()->setName(opponent);
        MatchEndFlow::SetFlag(team2flag, opponent);
    }
    if (goalLabel) goalLabel->SetText(MatchEndFlow::GoalsText(" - "));

    // Shown and hidden again within this one call, so the invitation is down when Start returns,
    // whether or not a prompt was created.
    MatchEndFlow::Show(content, true);
    // Only an odd number of wins asks for a rating: totals of 1, 3 or 5 do, 0, 2 or 4 do not. The
    // running total counts here, not the result of this match. Where no prompt is registered,
    // nothing is created.
    if (ControllerScript::totalNumberOfMatchesWon() % 2 == 1 &&
        Resources::Exists(kStoreRatingPrompt)) {
        GameObject::Instantiate(kStoreRatingPrompt);
    }
    MatchEndFlow::Show(content, false);
    if (title) title->SetText("SUMMARY");
}

void SummaryMenuManager::continueButtonClicked() {
    // A break only needs time running again and the screen gone. Testing it first keeps a
    // tournament match at its break from opening the tournament's end screen.
    if (isHalfTime) {
        Time::setTimeScale(1.0f);
    } else if (GameModeManager::mode == GameMode::TOURNAMENT) {
        // Instantiate is tried only when the path exists. A missing template and a failed creation
        // both end in the main menu, so the player is not left without a screen.
        if (!Resources::Exists(kTournamentEnd) || !GameObject::Instantiate(kTournamentEnd)) {
            Log::Warning("SummaryMenuManager: no tournament end screen; back to the main menu");
            MatchScreens::LoadMainMenuScene();
        }
    } else {
        // A quick match has its end screen; a match of any other mode has nothing to follow
        // this screen and goes back to the menu.
        MatchEndFlow::Open(GameModeManager::mode == GameMode::QUICK_MATCH
                               ? MatchEndFlow::Next{&M::matchendQuick, "matchendQuick"}
                               : MatchEndFlow::Next{},
                           "SummaryMenuManager");
    }
    // Every path closes this screen, including the fallback to the main menu.
    GameObject::Destroy(gameObject());
}

}  // namespace tl
