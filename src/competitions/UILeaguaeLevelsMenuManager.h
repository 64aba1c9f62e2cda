// UILeaguaeLevelsMenuManager: the league table screen (`UILeaguaeLevelsMenu`, menu state
// LEAGUAE_MENU). It loads the running league, draws a new table when there is none (the
// user's team and the first nine teams of the league list other than it), shows the ten
// rows leader first, and its next button schedules the user's next opponent: the first
// record in table order (fewest points first) not yet played, so the user always meets the
// lowest-placed team left.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class UILeaguaeLevelsMenuManager : public Component {
public:
    static constexpr int kRows = 10;  // teams in the league

    // One row of the table: five texts (won, lost, drawn, points, name), the position and
    // the flag.
    struct Row {
        GameObject* root = nullptr;
        UiText* won = nullptr;
        UiText* lost = nullptr;
        UiText* drawn = nullptr;
        UiText* points = nullptr;
        UiText* name = nullptr;
        UiText* position = nullptr;
        UiImage* flag = nullptr;
        GameObject* highlight = nullptr;  // the user's own row
    };

    // The table record scheduled by the last next button (an index into
    // GameConstants::leaguaePlayingTeams), -1 for none. Kept across the scene loads of the
    // match so that its result reaches that record even when two records share a name.
    static inline int scheduledRow = -1;

    UiText* matchTitleLabel = nullptr;  // the league matches played, as a bare number
    UiText* nextOpponentLabel = nullptr;
    std::array<Row, kRows> leaguaeTeamsRankingArray{};

    static void Build(GameObject& root);

    // A new table when the league has none: the user's record (`team1Name`, matchNumber 10)
    // then nine opponents, matchNumber 0..8, from the league list without the user's team.
    static void CreateTableIfNeeded();
    // The index of the user's record (matchNumber 10), -1 when the table has none.
    static int UserRow();
    // The first record in table order that is neither played nor the user's, -1 for none.
    static int NextOpponentRow();
    // Schedules that record: marks it played, names it the opponent (`leaguaeOppenentTeam`,
    // `OpponentTeamName`, `team2Name`) and resolves `team2` in the league list, with the
    // mode LEAGUE set first. False (nothing changed) when no opponent is left.
    static bool ScheduleNextOpponent();

    void nextButtonClicked();
    void backButtonClicked();
    // A shuffle of `names` (each entry swapped with one at a random index at or after it),
    // kept for the older screens' draw.
    static void reshuffle(std::vector<std::string>& names);

    void Start() override;
    void Update() override;

private:
    void FillRows();
};

}  // namespace tl
