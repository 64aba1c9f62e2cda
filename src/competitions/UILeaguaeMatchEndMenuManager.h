// UILeaguaeMatchEndMenuManager: the league's end-of-match screen (`UILeagueSummary`),
// opened after every league match. It pays the match (15 / 5 / 0 coins), shows the score,
// and writes the match into the table: the user's result and a simulated match day of the
// other eight teams, then the table sorted again. The result of matches 1 to 8 is written
// once, when the user leaves the screen (next or quit; a restart replays the match instead);
// the ninth match is written as the screen opens, saved, and the title decided.
#pragma once

#include <string>
#include <vector>

#include "competitions/leaguaeTeam.h"
#include "menus/HomeScreens.h"
#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;
enum class Winner : int;
enum class MenuState : int;

class UILeaguaeMatchEndMenuManager : public Component {
public:
    static constexpr const char* kFinalDialogPath = "SubMenus/leaguaeFinalDialog";
    static constexpr const char* kRestartQuestion = " coins will be deduct ";

    // The last league finished in this run: its final table and champion, kept for the
    // report after the league itself has been reset. Empty until a league ends.
    static inline std::vector<leaguaeTeam> finishedTable;
    static inline std::string champion;
    static inline int NewLeagueMatchNumber = 0;  // league matches ended; nothing reads it

    UiText* coinsEarn = nullptr;
    UiText* resultLabel = nullptr;
    UiText* team1Label = nullptr;
    UiText* team2Label = nullptr;
    UiText* scoreLabel = nullptr;
    UiText* matchLabel = nullptr;
    UiImage* team1Flag = nullptr;
    UiImage* team2Flag = nullptr;

    static void Build(GameObject& root);

    // ---- the table (GameConstants::leaguaePlayingTeams) ----------------------------------
    // The user's match: the user's record (matchNumber 10) and the scheduled opponent's.
    static void assignleaguaePoints(Winner winner);
    // The other eight play in pairs of consecutive records, a draw or a win of the second
    // of the pair (the higher placed), drawn with the game's random generator; then the
    // table is sorted fewest points first.
    static void assignleaguaePointsToOtherTeams();
    static void sortPlayerStatsSpeed(std::vector<leaguaeTeam>& table);
    // The leaders: every record on the most points. True when the user's record is one.
    static bool FindWinner(std::vector<const leaguaeTeam*>* leaguaeWinnersF = nullptr);
    // The scheduled opponent's record (by the row the table screen scheduled, else the first
    // played record of that name that is not the user's), -1 for none.
    static int OpponentRow();

    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void AlertDialogCancelButtonClicked();
    void AlertDialogDeductCoinsConfirmButonClicked();

    void Start() override;
    void OnDestroy() override;

private:
    // Writes the match into the table, once.
    void WriteResults();
    // The match written and saved, then the menu scene with the screen `next`.
    void LeaveCounted(MenuState next);
    void YouWon();
    void YouLose();

    bool resultPending_ = false;  // this match is still to be written into the table
    HomeScreens::Question restartQuestion_;
};

}  // namespace tl
