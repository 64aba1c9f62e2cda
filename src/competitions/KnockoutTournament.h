// The knockout tournament: a four-stage ladder ("Qualifying", "First Round", "Semi Final",
// "Final") against opponents drawn from the top international teams, its end-of-match
// screen and the opponent drawing component. The stage bookkeeping lives in
// GameModeManager. No menu of the game leads here yet: the screens open from their
// templates ("Menus/TournamentLevels", "SubMenus/MatchEndMenu_Tournament").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiButton;
class UiRect;
class UiText;

// The ladder.
class TorunamentLevelsMenuManager : public Component {
public:
    static constexpr const char* kPath = "Menus/TournamentLevels";
    static constexpr const char* kQuitQuestion = "are you sure you want to quit tournament ?";
    static constexpr float kArrowShift = 0.28f;  // left of the current row's marker, in rows' units

    UiText* matchTitleLabel = nullptr;
    UiRect* tournamentTeamContainer = nullptr;  // one row a stage
    UiRect* arrowPointingCurrentMatch = nullptr;

    static void Build(GameObject& root);

    void nextButtonClicked();
    void backButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void QuitTournament();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t handler_ = 0;
};

// The end of a tournament match.
class TournamentMatchEndMenuManager : public Component {
public:
    static constexpr const char* kPath = "SubMenus/MatchEndMenu_Tournament";
    static constexpr const char* kQuitQuestion = "Are you sure you want to quit Tournament?";

    UiText* menuTitleLabel = nullptr;
    GameObject* nextMatchButton = nullptr;
    UiText* team1Label = nullptr;
    UiText* team2Label = nullptr;
    UiText* goalsLabel = nullptr;
    bool isPlayerWonMatch = false;  // nothing sets it: the ladder never moves on by itself

    static void Build(GameObject& root);

    void restartButtonClicked();
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void QuitTournament();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t handler_ = 0;
};

// Draws one tournament opponent when the tournament flag is up; otherwise it goes at once.
class TorunametManagerScript : public Component {
public:
    static inline TorunametManagerScript* mInstance = nullptr;
    static inline int depthOfTournament = 3;

    std::vector<std::string> arrayOfTeams;
    int tournamentProgressStatus = 1;

    static TorunametManagerScript* instance();
    // Adds one opponent not drawn before (and not the user's team) and points team2 at it;
    // false when no such team is left.
    bool selectRandomTeamsForTournament();

    void Awake() override;
    void OnDestroy() override;
};

void RegisterTournamentScreens();

}  // namespace tl
